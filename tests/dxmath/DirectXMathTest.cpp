/*
 * Checks the matrix and vector functions of DirectXMath.h against results worked out by hand.
 * Vectors are rows placed to the left of the matrix, so a translation sits in the last row and a
 * product applies its left factor first. Rotated unit vectors, both orders of a product and single
 * stored elements pin this convention down from different sides.
 */
#include "DirectXMath.h"

#include <gtest/gtest.h>

using namespace DirectX;

namespace {

// Compares with an absolute tolerance because the cosine of a rounded right angle is a tiny number
// and not 0, and a relative comparison with 0 would fail on it.
void ExpectVector(FXMVECTOR v, float x, float y, float z, float w)
{
    EXPECT_NEAR(v[0], x, 1e-5f);
    EXPECT_NEAR(v[1], y, 1e-5f);
    EXPECT_NEAR(v[2], z, 1e-5f);
    EXPECT_NEAR(v[3], w, 1e-5f);
}

} // namespace

// The inputs have w = 0 but the results are expected with w = 1: XMVector3Transform ignores the
// given w and takes it as 1.
TEST(DirectXMath, RotationsTurnUnitVectorsAsRowVectors)
{
    struct Case { const char *name; XMMATRIX m; XMVECTOR in; float x, y, z; };
    const Case cases[] = {
        {"x about z by 90", XMMatrixRotationZ(XM_PI / 2), XMVectorSet(1, 0, 0, 0), 0, 1, 0},
        {"y about z by 90", XMMatrixRotationZ(XM_PI / 2), XMVectorSet(0, 1, 0, 0), -1, 0, 0},
        {"y about x by 90", XMMatrixRotationX(XM_PI / 2), XMVectorSet(0, 1, 0, 0), 0, 0, 1},
        {"z about y by 90", XMMatrixRotationY(XM_PI / 2), XMVectorSet(0, 0, 1, 0), 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectVector(XMVector3Transform(c.in, c.m), c.x, c.y, c.z, 1);
    }
}

TEST(DirectXMath, ProductAppliesTheLeftMatrixFirst)
{
    // Translate (1,0,0) by (1,0,0) to (2,0,0), then rotate 90° about z: (0,2,0).
    const XMMATRIX translateThenRotate = XMMatrixTranslation(1, 0, 0) * XMMatrixRotationZ(XM_PI / 2);
    ExpectVector(XMVector3Transform(XMVectorSet(1, 0, 0, 0), translateThenRotate), 0, 2, 0, 1);
    // The other order rotates to (0,1,0) first, then moves to (1,1,0).
    const XMMATRIX rotateThenTranslate = XMMatrixRotationZ(XM_PI / 2) * XMMatrixTranslation(1, 0, 0);
    ExpectVector(XMVector3Transform(XMVectorSet(1, 0, 0, 0), rotateThenTranslate), 1, 1, 0, 1);
}

TEST(DirectXMath, TransformCoordDividesByW)
{
    XMMATRIX m = XMMatrixScaling(2, 4, 1);
    m.r[0][3] = 1.0f; // w = x + 1
    // (3, 1, 0, 1) → (6, 4, 0, 4) → (1.5, 1, 0, 1)
    ExpectVector(XMVector3TransformCoord(XMVectorSet(3, 1, 0, 0), m), 1.5f, 1, 0, 1);
    // The 2D form ignores the input's z. If the 7 were used, z would come out as 7 / 4 = 1.75 and
    // not 0.
    ExpectVector(XMVector2TransformCoord(XMVectorSet(3, 1, 7, 0), m), 1.5f, 1, 0, 1);
}

TEST(DirectXMath, StoreLoadTransposeAndScaling)
{
    const XMMATRIX m = XMMatrixTranslation(5, 6, 7) * XMMatrixScaling(2, 3, 4);
    XMFLOAT4X4 stored;
    XMStoreFloat4x4(&stored, m);
    // The translation is scaled because it comes first: 5 * 2, 6 * 3 and 7 * 4. The member names
    // count rows and columns from 1, while stored(3, 3) counts from 0 and means _44.
    EXPECT_FLOAT_EQ(stored._41, 10);
    EXPECT_FLOAT_EQ(stored._42, 18);
    EXPECT_FLOAT_EQ(stored._43, 28);
    EXPECT_FLOAT_EQ(stored(3, 3), 1);
    const XMMATRIX transposed = XMMatrixTranspose(XMLoadFloat4x4(&stored));
    EXPECT_FLOAT_EQ(transposed.r[0][3], 10);
    EXPECT_FLOAT_EQ(transposed.r[3][0], 0);
    EXPECT_FLOAT_EQ(XM_PI, 3.1415927f);
}

TEST(DirectXMath, VectorHelpers)
{
    const XMVECTOR a = XMVectorSet(3, 4, 0, 0);
    EXPECT_FLOAT_EQ(XMVectorGetX(XMVector2Length(a)), 5);
    ExpectVector(XMVector2Normalize(a), 0.6f, 0.8f, 0, 0);
    EXPECT_FLOAT_EQ(XMVectorGetX(XMVector2Cross(XMVectorSet(1, 0, 0, 0), XMVectorSet(0, 1, 0, 0))), 1);
    ExpectVector(XMVector3Cross(XMVectorSet(1, 0, 0, 0), XMVectorSet(0, 1, 0, 0)), 0, 0, 1, 0);
    // A normal is a direction, so the translation row must have no effect on it.
    ExpectVector(XMVector3TransformNormal(XMVectorSet(1, 0, 0, 0), XMMatrixTranslation(9, 9, 9)), 1, 0, 0, 0);
}
