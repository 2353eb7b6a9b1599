/*
 * Supplies vector and matrix arithmetic as inline functions over plain float arrays. The XMFLOAT
 * types are for storage: the load functions widen them into the four-lane XMVECTOR or the four-row
 * XMMATRIX, the arithmetic returns new values of those types, and the store functions copy the
 * result back. Each transform ends in XMVector4Transform; the wrappers around it differ in the z
 * and w they put in and in whether they divide by the resulting w. No function keeps state between
 * calls.
 */
#pragma once

// The subset of DirectXMath the system uses, in plain single-precision C++.
// Conventions as the original library: row vectors multiplied by matrices on the
// right (v' = v × M), so M1 × M2 applies M1 first; angles in radians.

#include <cmath>

namespace DirectX {

constexpr float XM_PI = 3.1415927f;
constexpr float XM_2PI = 6.2831853f;
constexpr float XM_PIDIV2 = 1.5707963f;

// The factor in parentheses is computed first, so 90 degrees gives about 1.5708, the value of
// XM_PIDIV2.
constexpr float XMConvertToRadians(float degrees) { return degrees * (XM_PI / 180.0f); }
constexpr float XMConvertToDegrees(float radians) { return radians * (180.0f / XM_PI); }

struct XMFLOAT2 {
    float x = 0, y = 0;
    XMFLOAT2() = default;
    constexpr XMFLOAT2(float x_, float y_) : x(x_), y(y_) {}
};

struct XMFLOAT3 {
    float x = 0, y = 0, z = 0;
    XMFLOAT3() = default;
    constexpr XMFLOAT3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

struct XMFLOAT4 {
    float x = 0, y = 0, z = 0, w = 0;
    XMFLOAT4() = default;
    constexpr XMFLOAT4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

struct XMFLOAT4X4 {
    // Two views of the same sixteen floats, stored row after row. The named fields count from 1
    // and the array from 0, so _41, the x translation, is m[3][0].
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[4][4];
    };
    // A default matrix is all zeros, not the identity; transforming with it gives zero in each
    // lane, w included.
    XMFLOAT4X4() : m{} {}
    constexpr XMFLOAT4X4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                         float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : _11(m00), _12(m01), _13(m02), _14(m03), _21(m10), _22(m11), _23(m12), _24(m13), _31(m20), _32(m21),
          _33(m22), _34(m23), _41(m30), _42(m31), _43(m32), _44(m33)
    {
    }
    float operator()(int row, int column) const { return m[row][column]; }
    float &operator()(int row, int column) { return m[row][column]; }
};

// Lanes 0 to 3 hold x, y, z and w. The index operators do not check their range.
struct XMVECTOR {
    float v[4] = {0, 0, 0, 0};
    float operator[](int i) const { return v[i]; }
    float &operator[](int i) { return v[i]; }
};

// Each r[i] is a row, so r[3] holds the translation under the row-vector convention.
struct XMMATRIX {
    XMVECTOR r[4];
};

using FXMVECTOR = const XMVECTOR &;
using FXMMATRIX = const XMMATRIX &;
using CXMMATRIX = const XMMATRIX &;

// --- vectors ---------------------------------------------------------------

inline XMVECTOR XMVectorSet(float x, float y, float z, float w) { return XMVECTOR{{x, y, z, w}}; }
inline XMVECTOR XMVectorZero() { return XMVECTOR{}; }
inline float XMVectorGetX(FXMVECTOR v) { return v.v[0]; }
inline float XMVectorGetY(FXMVECTOR v) { return v.v[1]; }
inline float XMVectorGetZ(FXMVECTOR v) { return v.v[2]; }
inline float XMVectorGetW(FXMVECTOR v) { return v.v[3]; }

inline XMVECTOR XMVectorAdd(FXMVECTOR a, FXMVECTOR b)
{
    return XMVectorSet(a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]);
}
inline XMVECTOR XMVectorSubtract(FXMVECTOR a, FXMVECTOR b)
{
    return XMVectorSet(a[0] - b[0], a[1] - b[1], a[2] - b[2], a[3] - b[3]);
}
inline XMVECTOR XMVectorScale(FXMVECTOR a, float s) { return XMVectorSet(a[0] * s, a[1] * s, a[2] * s, a[3] * s); }
// All four lanes change sign, w included.
inline XMVECTOR XMVectorNegate(FXMVECTOR a) { return XMVectorScale(a, -1.0f); }
inline XMVECTOR operator+(FXMVECTOR a, FXMVECTOR b) { return XMVectorAdd(a, b); }
inline XMVECTOR operator-(FXMVECTOR a, FXMVECTOR b) { return XMVectorSubtract(a, b); }
inline XMVECTOR operator*(FXMVECTOR a, float s) { return XMVectorScale(a, s); }

// The dot products and lengths are replicated into every lane, as in the original.
inline XMVECTOR XMVectorReplicate(float s) { return XMVectorSet(s, s, s, s); }
// Lanes 2 and 3 take no part, so leftover values in z and w do no harm here.
inline XMVECTOR XMVector2Dot(FXMVECTOR a, FXMVECTOR b) { return XMVectorReplicate(a[0] * b[0] + a[1] * b[1]); }
inline XMVECTOR XMVector3Dot(FXMVECTOR a, FXMVECTOR b)
{
    return XMVectorReplicate(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
}
// The z of the 3D cross product of (a.x, a.y, 0) and (b.x, b.y, 0).
inline XMVECTOR XMVector2Cross(FXMVECTOR a, FXMVECTOR b) { return XMVectorReplicate(a[0] * b[1] - a[1] * b[0]); }
// The w of both inputs is ignored and the result's w is 0, which makes it a direction. The order
// of the operands matters: x × y, (1,0,0) and (0,1,0), gives (0,0,1), and swapping them flips the
// sign.
inline XMVECTOR XMVector3Cross(FXMVECTOR a, FXMVECTOR b)
{
    return XMVectorSet(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0], 0.0f);
}
inline XMVECTOR XMVector2Length(FXMVECTOR a) { return XMVectorReplicate(std::sqrt(XMVectorGetX(XMVector2Dot(a, a)))); }
inline XMVECTOR XMVector3Length(FXMVECTOR a) { return XMVectorReplicate(std::sqrt(XMVectorGetX(XMVector3Dot(a, a)))); }
inline XMVECTOR XMVector2Normalize(FXMVECTOR a)
{
    const float length = XMVectorGetX(XMVector2Length(a));
    // A zero vector comes back unchanged, which avoids dividing by zero. The length counts only x
    // and y, but all four lanes are scaled: (3, 4, 10, 0) has length 5 and becomes (0.6, 0.8, 2,
    // 0).
    return length > 0.0f ? XMVectorScale(a, 1.0f / length) : a;
}
inline XMVECTOR XMVector3Normalize(FXMVECTOR a)
{
    const float length = XMVectorGetX(XMVector3Length(a));
    // As in the 2D case, a zero length returns the input as it is, and w is scaled along with the
    // rest although it does not count towards the length.
    return length > 0.0f ? XMVectorScale(a, 1.0f / length) : a;
}

// --- loads and stores --------------------------------------------------------

inline XMVECTOR XMLoadFloat2(const XMFLOAT2 *p) { return XMVectorSet(p->x, p->y, 0.0f, 0.0f); }
// The w lane is 0, so passing the result straight to XMVector4Transform would drop the
// translation. XMVector3Transform puts in w = 1 itself.
inline XMVECTOR XMLoadFloat3(const XMFLOAT3 *p) { return XMVectorSet(p->x, p->y, p->z, 0.0f); }
inline XMVECTOR XMLoadFloat4(const XMFLOAT4 *p) { return XMVectorSet(p->x, p->y, p->z, p->w); }
// Lanes the target has no field for are dropped.
inline void XMStoreFloat2(XMFLOAT2 *p, FXMVECTOR v) { *p = XMFLOAT2(v[0], v[1]); }
inline void XMStoreFloat3(XMFLOAT3 *p, FXMVECTOR v) { *p = XMFLOAT3(v[0], v[1], v[2]); }
inline void XMStoreFloat4(XMFLOAT4 *p, FXMVECTOR v) { *p = XMFLOAT4(v[0], v[1], v[2], v[3]); }

inline XMMATRIX XMLoadFloat4x4(const XMFLOAT4X4 *p)
{
    XMMATRIX m;
    for (int row = 0; row < 4; ++row)
        m.r[row] = XMVectorSet(p->m[row][0], p->m[row][1], p->m[row][2], p->m[row][3]);
    return m;
}
inline void XMStoreFloat4x4(XMFLOAT4X4 *p, FXMMATRIX m)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            p->m[row][column] = m.r[row][column];
}

// --- matrices ---------------------------------------------------------------

inline XMMATRIX XMMatrixSet(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                            float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
{
    return XMMATRIX{{XMVectorSet(m00, m01, m02, m03), XMVectorSet(m10, m11, m12, m13),
                     XMVectorSet(m20, m21, m22, m23), XMVectorSet(m30, m31, m32, m33)}};
}
inline XMMATRIX XMMatrixIdentity() { return XMMatrixSet(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1); }
inline XMMATRIX XMMatrixTranslation(float x, float y, float z)
{
    // The offset sits in the fourth row, which is multiplied by the vector's w. The point (1, 2,
    // 3, 1) moved by x = 10 gets x = 1 + 10 = 11, while a vector with w = 0 stays where it is.
    return XMMatrixSet(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
}
inline XMMATRIX XMMatrixScaling(float x, float y, float z)
{
    return XMMatrixSet(x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1);
}
// A positive angle turns +y towards +z: a quarter turn takes (0, 1, 0) to (0, 0, 1), the second
// row with c = 0 and s = 1.
inline XMMATRIX XMMatrixRotationX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return XMMatrixSet(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
}
// A positive angle turns +z towards +x, which is why the minus sign is in the first row here and
// not below the diagonal as in the other two rotations.
inline XMMATRIX XMMatrixRotationY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return XMMatrixSet(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
}
// A positive angle turns +x towards +y: a quarter turn takes (1, 0, 0) to (0, 1, 0).
inline XMMATRIX XMMatrixRotationZ(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return XMMatrixSet(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

// Each element is a row of a times a column of b. The order matters: scaling by 2 and then moving
// x by 10 takes x = 1 to 12, while moving first and then scaling takes it to 22.
inline XMMATRIX XMMatrixMultiply(FXMMATRIX a, CXMMATRIX b)
{
    XMMATRIX out;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out.r[row][column] = a.r[row][0] * b.r[0][column] + a.r[row][1] * b.r[1][column] +
                                 a.r[row][2] * b.r[2][column] + a.r[row][3] * b.r[3][column];
    return out;
}
inline XMMATRIX operator*(FXMMATRIX a, CXMMATRIX b) { return XMMatrixMultiply(a, b); }

inline XMMATRIX XMMatrixTranspose(FXMMATRIX m)
{
    // Built in a separate matrix because m is a reference; swapping in place would overwrite
    // elements still to be read.
    XMMATRIX out;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out.r[row][column] = m.r[column][row];
    return out;
}

// --- transforms -------------------------------------------------------------

// (x, y, z, w) × M.
inline XMVECTOR XMVector4Transform(FXMVECTOR v, CXMMATRIX m)
{
    XMVECTOR out;
    for (int column = 0; column < 4; ++column)
        out[column] = v[0] * m.r[0][column] + v[1] * m.r[1][column] + v[2] * m.r[2][column] + v[3] * m.r[3][column];
    return out;
}
// (x, y, z, 1) × M, without the divide by w.
inline XMVECTOR XMVector3Transform(FXMVECTOR v, CXMMATRIX m)
{
    return XMVector4Transform(XMVectorSet(v[0], v[1], v[2], 1.0f), m);
}
// (x, y, z, 1) × M, divided by the resulting w.
inline XMVECTOR XMVector3TransformCoord(FXMVECTOR v, CXMMATRIX m)
{
    const XMVECTOR t = XMVector3Transform(v, m);
    // The divide needs a nonzero w and leaves 1 in that lane: (2, 4, 6, 2) becomes (1, 2, 3, 1).
    // With only rotation, scaling and translation in the matrix, w is already 1 and nothing
    // changes.
    return XMVectorScale(t, 1.0f / t[3]);
}
// (x, y, 0, 1) × M, divided by the resulting w.
inline XMVECTOR XMVector2TransformCoord(FXMVECTOR v, CXMMATRIX m)
{
    // The last 0 is not used as w, since XMVector3Transform replaces it with 1; translation
    // therefore applies.
    return XMVector3TransformCoord(XMVectorSet(v[0], v[1], 0.0f, 0.0f), m);
}
// (x, y, 0, 1) × M, without the divide.
inline XMVECTOR XMVector2Transform(FXMVECTOR v, CXMMATRIX m)
{
    return XMVector3Transform(XMVectorSet(v[0], v[1], 0.0f, 0.0f), m);
}
// (x, y, z, 0) × M: directions ignore translation.
inline XMVECTOR XMVector3TransformNormal(FXMVECTOR v, CXMMATRIX m)
{
    // The result is not normalized again, so a matrix that scales by 2 also doubles a direction's
    // length.
    return XMVector4Transform(XMVectorSet(v[0], v[1], v[2], 0.0f), m);
}

} // namespace DirectX
