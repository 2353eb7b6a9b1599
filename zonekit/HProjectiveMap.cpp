/*
 * Finds the eight coefficients that carry a quad's corners to the unit square, then applies them
 * to points. FromQuad writes two linear equations per corner into one system, Solve reduces it in
 * place and fills the coefficients, and Map divides by the weight w at each point.
 */
#include "HProjectiveMap.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace Lumo {

namespace {

constexpr float kPivotEpsilon = 1e-6f;
constexpr float kWeightEpsilon = 1e-6f;

// Row 2i holds the u equation of corner i, row 2i + 1 its v equation:
// a x + b y + c - g x u - h y u = u and d x + e y + f - g x v - h y v = v.
void FillCornerRows(HProjectiveMap::System &system, int corner, POINTF q, float u, float v)
{
    float *uRow = system[2 * corner];
    float *vRow = system[2 * corner + 1];
    const float uEquation[9] = {q.x, q.y, 1, 0, 0, 0, -q.x * u, -q.y * u, u};
    const float vEquation[9] = {0, 0, 0, q.x, q.y, 1, -q.x * v, -q.y * v, v};
    for (int column = 0; column < 9; ++column) {
        uRow[column] = uEquation[column];
        vRow[column] = vEquation[column];
    }
}

int PivotRow(const HProjectiveMap::System &system, int column)
{
    int best = column;
    // Rows above the diagonal are already reduced, so they must not be picked again.
    for (int row = column + 1; row < 8; ++row) {
        if (std::fabs(system[row][column]) > std::fabs(system[best][column]))
            best = row;
    }
    return best;
}

} // namespace

HProjectiveMap HProjectiveMap::FromQuad(const POINTF (&quad)[4])
{
    static const float targets[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float system[8][9];
    for (int corner = 0; corner < 4; ++corner)
        FillCornerRows(system, corner, quad[corner], targets[corner][0], targets[corner][1]);
    HProjectiveMap map;
    if (!Solve(system, map.coefficients))
        throw std::runtime_error("无法求解投影矩阵");
    return map;
}

bool HProjectiveMap::Solve(System &system, float (&unknowns)[8])
{
    for (int i = 0; i < 8; ++i) {
        const int pivot = PivotRow(system, i);
        if (std::fabs(system[pivot][i]) < kPivotEpsilon)
            return false;
        // Columns left of i are already zero in both rows, so the swap can start at i.
        for (int column = i; column < 9; ++column)
            std::swap(system[pivot][column], system[i][column]);
        const float divisor = system[i][i];
        for (int column = i; column < 9; ++column)
            system[i][column] /= divisor;
        for (int row = i + 1; row < 8; ++row) {
            // Kept in a local because the first pass of the inner loop overwrites this element
            // with zero.
            const float factor = system[row][i];
            for (int column = i; column < 9; ++column)
                system[row][column] -= factor * system[i][column];
        }
    }
    // Runs upwards because row i needs the unknowns after it. Its diagonal is already 1, so no
    // division is left.
    for (int i = 7; i >= 0; --i) {
        float value = system[i][8];
        for (int k = i + 1; k < 8; ++k)
            value -= system[i][k] * unknowns[k];
        unknowns[i] = value;
    }
    return true;
}

POINTF HProjectiveMap::Map(POINTF point) const
{
    const float *m = coefficients;
    const float w = m[6] * point.x + m[7] * point.y + 1.0f;
    // The quotient has no finite value where w vanishes, so such points give (0, 0), the same
    // result as corner 0.
    if (std::fabs(w) < kWeightEpsilon)
        return POINTF{0.0f, 0.0f};
    return POINTF{(m[0] * point.x + m[1] * point.y + m[2]) / w, (m[3] * point.x + m[4] * point.y + m[5]) / w};
}

} // namespace Lumo
