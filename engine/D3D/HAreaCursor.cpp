/*
 * Turns a pointer image to an angle and packs it into one-bit masks, or picks a ready Qt shape
 * instead. BuildMasks rotates the image and reduces its pixels to transparent, black or white;
 * BuildRotatedCursor converts that AND/XOR pair into the two bitmaps Qt expects. Angles are
 * normalised first, so callers may pass negative ones or full turns.
 */
#include "HAreaCursor.h"

#include <QBitmap>
#include <QTransform>

#include <cmath>

namespace Lumo {

namespace {

// The masks' 128 bytes are 32 * 32 / 8 and Bitmap copies 4 bytes a row, so a new side must change
// both.
constexpr int kSide = 32;
constexpr int kHotspot = 16;
// The cursor images point this way.
constexpr float kImageAngle = 45.0f;

void SetBit(std::array<std::uint8_t, 128> &mask, int row, int column, bool on)
{
    // Row 1, column 10 is byte (32 + 10) / 8 = 5, bit 7 - 2 = 5.
    const int bit = 7 - column % 8;
    std::uint8_t &byte = mask[std::size_t((row * kSide + column) / 8)];
    byte = on ? std::uint8_t(byte | (1 << bit)) : std::uint8_t(byte & ~(1 << bit));
}

bool Bit(const std::array<std::uint8_t, 128> &mask, int index)
{
    return (mask[std::size_t(index / 8)] >> (7 - index % 8)) & 1;
}

// Qt's monochrome cursor: bitmap 1 is black, mask 0 transparent.
QBitmap Bitmap(const std::array<std::uint8_t, 128> &bits)
{
    QImage image(kSide, kSide, QImage::Format_Mono);
    image.setColorCount(2);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    for (int row = 0; row < kSide; ++row)
        std::copy_n(bits.begin() + row * 4, 4, image.scanLine(row));
    return QBitmap::fromImage(image);
}

} // namespace

float HAreaCursor::NormalisedAngle(float angle)
{
    // fmod keeps the sign: -30 stays -30 and becomes 330 below.
    const float a = std::fmod(angle, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

Qt::CursorShape HAreaCursor::SystemShape(int mode, float angle)
{
    switch (mode) {
    case Move:
        return Qt::SizeAllCursor;
    case Rotate:
        return Qt::PointingHandCursor;
    case Resize: {
        static const Qt::CursorShape sectors[] = {Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
                                                  Qt::SizeFDiagCursor};
        const float a = NormalisedAngle(angle);
        if (a >= 337.5f)
            return Qt::SizeHorCursor;
        // Sectors are 45 degrees wide and centred on their direction; opposite ones share a shape.
        // 100 gives 122.5 / 45 -> 2, vertical; 225 gives 247.5 / 45 -> 5, and 5 % 4 = 1.
        return sectors[int((a + 22.5f) / 45.0f) % 4];
    }
    default:
        return Qt::ArrowCursor;
    }
}

HAreaCursor::Masks HAreaCursor::BuildMasks(const QImage &image, float angle)
{
    QImage turned = image;
    // Angle 90 gives 360 - (90 - 45) = 315; angle 45 gives 360, normalised to 0, and needs no
    // turn.
    const float r = NormalisedAngle(360.0f - (NormalisedAngle(angle) - kImageAngle));
    if (r != 0.0f)
        turned = turned.transformed(QTransform().rotate(r));
    if (!turned.hasAlphaChannel())
        turned = turned.createAlphaMask();
    turned = turned.convertToFormat(QImage::Format_RGBA8888);
    Masks masks;
    // Starts fully transparent, so pixels a smaller image does not cover stay so.
    masks.andMask.fill(0xff);
    masks.xorMask.fill(0x00);
    for (int row = 0; row < std::min(turned.height(), kSide); ++row) {
        const uchar *pixel = turned.constScanLine(row);
        for (int column = 0; column < std::min(turned.width(), kSide); ++column, pixel += 4) {
            if (pixel[3] < 128)
                continue;
            SetBit(masks.andMask, row, column, false);
            // The weights add up to 65536, so the shift brings the sum back to 0..255.
            const int luminance = (pixel[0] * 19595 + pixel[1] * 38469 + pixel[2] * 7472) >> 16;
            SetBit(masks.xorMask, row, column, luminance >= 128);
        }
    }
    return masks;
}

QCursor HAreaCursor::BuildRotatedCursor(const QImage &image, float angle)
{
    const Masks masks = BuildMasks(image, angle);
    std::array<std::uint8_t, 128> black{}, shown{};
    for (int index = 0; index < kSide * kSide; ++index) {
        const bool opaque = !Bit(masks.andMask, index);
        SetBit(shown, index / kSide, index % kSide, opaque);
        // Black is set only on opaque pixels: a black bit outside the mask would ask Qt for an
        // inverting pixel.
        SetBit(black, index / kSide, index % kSide, opaque && !Bit(masks.xorMask, index));
    }
    return QCursor(Bitmap(black), Bitmap(shown), kHotspot, kHotspot);
}

} // namespace Lumo
