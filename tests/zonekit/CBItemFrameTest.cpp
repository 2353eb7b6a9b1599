/*
 * Pins the memory layout of CBItemFrame, a block whose bytes are read by position rather than by
 * field name. Two helpers copy an int or a float out of the raw bytes, and the tests compare those
 * copies with field values, starting from a new block or after assigning fields. Moving, resizing
 * or reordering a field therefore fails here even if code using the names still compiles.
 */
#include "CBItemFrame.h"

#include <gtest/gtest.h>

#include <cstring>

using Lumo::CBItemFrame;

namespace {

// Copying with memcpy avoids reading the object through a pointer of another type, which the
// language does not allow. The caller must keep offset + 4 within the block, as nothing checks it.
int IntAt(const CBItemFrame &frame, size_t offset)
{
    int value;
    std::memcpy(&value, reinterpret_cast<const char *>(&frame) + offset, sizeof value);
    return value;
}

float FloatAt(const CBItemFrame &frame, size_t offset)
{
    float value;
    std::memcpy(&value, reinterpret_cast<const char *>(&frame) + offset, sizeof value);
    return value;
}

} // namespace

TEST(CBItemFrameTest, IsTheShadersBlockSize)
{
    EXPECT_EQ(sizeof(CBItemFrame), 192u);
}

TEST(CBItemFrameTest, NewBlockHoldsTheInitialValuesAtTheirOffsets)
{
    const CBItemFrame frame;
    struct IntCase {
        const char *name;
        size_t offset;
        int want;
    };
    // Offsets count bytes, so neighbouring ints lie 4 apart, as areaWidth at 144 and areaHeight at
    // 148.
    const IntCase ints[] = {
        {"renderMode", 0, 0},      {"playPhase", 4, -1},       {"reserved", 24, 1},      {"fadeTime", 56, 0},
        {"textureMode", 128, 0},   {"areaWidth", 144, 1920},   {"areaHeight", 148, 1080}, {"textureWidth", 152, 1920},
        {"textureHeight", 156, 1080}, {"tileWidth", 160, 1920}, {"tileHeight", 164, 1080}, {"pageWidth", 168, 0},
        {"pageHeight", 172, 0},    {"keepAspectRatio", 176, 0},
    };
    for (const IntCase &c : ints) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntAt(frame, c.offset), c.want);
    }
    struct FloatCase {
        const char *name;
        size_t offset;
        float want;
    };
    const FloatCase floats[] = {
        {"alpha", 28, 0.0f}, {"luminance", 32, 1.0f}, {"saturation", 36, 1.0f}, {"contrast", 40, 1.0f},
        {"feather", 44, 0.0f}, {"pageOffset", 96, 0.0f},
    };
    for (const FloatCase &c : floats) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatAt(frame, c.offset), c.want);
    }
}

TEST(CBItemFrameTest, FieldsLandAtTheirByteOffsets)
{
    CBItemFrame frame;
    frame.fadeTime = 200;
    frame.fadeStart = 7;
    frame.clip[0] = 11;
    // The last element proves the array's length as well as its start: 112 + 3 * 4 = 124.
    frame.clip[3] = 14;
    frame.effect = 3;
    frame.color[2] = 0.5f;
    EXPECT_EQ(IntAt(frame, 56), 200);
    EXPECT_EQ(IntAt(frame, 60), 7);
    EXPECT_EQ(IntAt(frame, 112), 11);
    EXPECT_EQ(IntAt(frame, 124), 14);
    EXPECT_EQ(IntAt(frame, 140), 3);
    EXPECT_EQ(FloatAt(frame, 88), 0.5f);
}

TEST(CBItemFrameTest, EqualityComparesTheWholeBlock)
{
    CBItemFrame a;
    CBItemFrame b;
    EXPECT_TRUE(a == b);
    // Reserved fields take part in the comparison too, so two blocks that differ only there count
    // as different.
    b.reserved3[2] = 1.0f;
    EXPECT_TRUE(a != b);
    a = b;
    EXPECT_TRUE(a == b);
}
