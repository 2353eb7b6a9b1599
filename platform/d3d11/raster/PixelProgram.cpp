/*
 * Turns the bound constant blocks and texture views into one ShadeSetup, so that decisions that
 * hold for a whole draw are made once. Line and background draws end early as a plain fill colour.
 * A content draw first picks a fetch kind from the format code and the views, which also fixes the
 * content size. Colour conversion, adjustments, the affine map from vertex inputs to texels and
 * the edge effects follow. The texel map needs the content size, and the edge step needs the
 * window flag that the texel map sets, so that order must stay.
 */
#include "PixelProgram.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace D3D11Soft::Raster {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Milliseconds from then to now on a clock that wraps each week. With then = 604799000 and now =
// 1000 the remainder is -604798000, and adding a week gives 2000. The subtraction is done in 64
// bits so that it cannot overflow.
int32_t Since(int32_t now, int32_t then)
{
    int64_t d = (int64_t(now) - then) % WeekMilliseconds;
    return int32_t(d < 0 ? d + WeekMilliseconds : d);
}

// The argument order matters: a NaN fails the comparison in max and comes out as 0.
double Clamp01(double x) { return std::min(1.0, std::max(0.0, x)); }

uint32_t ToByte(double x) { return uint32_t(std::lround(Clamp01(x) * 255.0)); }

uint32_t ToArgb(const float c[4], double alphaScale)
{
    return ToByte(c[3] * alphaScale) << 24 | ToByte(c[0]) << 16 | ToByte(c[1]) << 8 | ToByte(c[2]);
}

// The sign of fadeTime gives the direction: positive rises from 0 to 1, negative falls from 1 to
// 0. With fadeTime -500, 125 ms after the start, x is 0.25 and the factor 0.75. A fadeStart of 0
// means the fade counts from beginTime.
double FadeFactor(const AreaConstants &area, int32_t now)
{
    if (area.fadeTime == 0)
        return 1;
    const int32_t start = area.fadeStart != 0 ? area.fadeStart : area.beginTime;
    const double length = std::abs(double(area.fadeTime));
    const double x = Clamp01(Since(now, start) / length);
    return area.fadeTime > 0 ? x : 1 - x;
}

// Multiplied with FadeFactor by the caller, so both fades can act at once. Here a negative length
// means no fade, not a direction.
double FadeOutFactor(const AreaConstants &area, int32_t now)
{
    if (area.fadeOutTime <= 0)
        return 1;
    return 1 - Clamp01(Since(now, area.fadeOutStart) / double(area.fadeOutTime));
}

// The alpha field works as transparency: 0 is fully opaque, 1 invisible.
double Opacity(const AreaConstants &area) { return 1 - Clamp01(area.alpha); }

// The shift of the moving effect as a fraction of the texture, in [0, 1). While playing it follows
// the clock: with a period of 4000, 5000 ms after beginTime gives 0.25. When paused or holding,
// the stored progress is used instead.
double MovingOffset(const AreaConstants &area, int32_t now)
{
    switch (area.playPhase) {
    case PhasePlaying:
        return area.period > 0 ? double(Since(now, area.beginTime) % area.period) / area.period : 0;
    case PhasePaused:
    case PhaseHoldingLastFrame:
        // Subtracting the floor also brings negative progress into range: -0.25 becomes 0.75.
        return area.progress - std::floor(double(area.progress));
    default:
        return 0;
    }
}

bool PagesVertical(const AreaConstants &area) { return area.effect == EffectUp || area.effect == EffectDown; }

// The current page along one axis: start and length in texture coordinates.
struct Window {
    double start = 0, length = 1;
};

// Only the axis the pages run along has a window; the other one gets the full range 0 to 1. With
// effects other than up and down, including none, that axis is the horizontal one. A 1920 page in
// a 3840 wide texture has length 0.5.
Window PageWindow(const AreaConstants &area, bool vertical)
{
    if (PagesVertical(area) != vertical)
        return {};
    const int page = vertical ? area.pageHeight : area.pageWidth;
    const int content = vertical ? area.textureHeight : area.textureWidth;
    if (page <= 0 || content <= 0)
        return {};
    return {area.pageOffset, std::min(1.0, double(page) / content)};
}

// Natural size along one axis: c = (s A - (A - P) / 2) / P, then into the page window.
void ApplyNaturalSize(AffineAttribute &coord, int quadInput, const Window &window, double areaSize, double pageSize,
                      float &visibleMin, float &visibleMax)
{
    const double margin = (areaSize - pageSize) / 2;
    coord = AffineAttribute();
    // Inputs 2 and 3 are s and t, and c[4] is the constant term. For an area of 1920, a page of
    // 960 and a full window, the scale is 2 and the constant -0.5, so s from 0.25 to 0.75 covers
    // the texture. That range is also the visible one.
    coord.c[quadInput] = window.length * areaSize / pageSize;
    coord.c[4] = window.start - window.length * margin / pageSize;
    visibleMin = float(margin / areaSize);
    visibleMax = float((margin + pageSize) / areaSize);
}

// coord = offset + scale * coord
void Remap(AffineAttribute &coord, double scale, double offset)
{
    // The constant term is scaled along with the weights, before the offset is added.
    for (double &c : coord.c)
        c *= scale;
    coord.c[4] += offset;
}

void ApplyClip(AffineAttribute &coord, const AreaConstants &area, const Window &window, int inset0, int inset1,
               int contentSize)
{
    if (contentSize <= 0 || inset0 < 0 || inset1 < 0 || inset0 + inset1 >= contentSize)
        return;
    const double lead = double(inset0) / contentSize, cut = double(inset0 + inset1) / contentSize;
    if (area.alignment == 0) {
        const double scale = 1 - cut;
        Remap(coord, scale, window.start + window.length * lead - window.start * scale);
    } else if (area.alignment == 5 && window.length - cut > 0) {
        const double scale = (window.length - cut) / window.length;
        Remap(coord, scale, window.start + lead - window.start * scale);
    }
}

void PrepareTexelMap(ShadeSetup &setup, const AreaConstants &area, int32_t now)
{
    // Start from the vertex's own texture coordinate; u and v are normalised until the last step.
    AffineAttribute u, v;
    u.c[0] = 1;
    v.c[1] = 1;
    const Window windowU = PageWindow(area, false), windowV = PageWindow(area, true);
    if (area.disableStretch == 1 && area.areaWidth > 0 && area.areaHeight > 0) {
        const int pageW = area.pageWidth > 0 ? area.pageWidth : area.textureWidth;
        const int pageH = area.pageHeight > 0 ? area.pageHeight : area.textureHeight;
        if (pageW > 0 && pageH > 0) {
            EdgeEffects &e = setup.edge;
            // This replaces the whole map, so it must run before the moving offset, clip and
            // mirroring are added.
            ApplyNaturalSize(u, 2, windowU, area.areaWidth, pageW, e.sMin, e.sMax);
            ApplyNaturalSize(v, 3, windowV, area.areaHeight, pageH, e.tMin, e.tMax);
            e.window = true;
        }
    }
    const double tau = MovingOffset(area, now);
    switch (area.effect) {
    case EffectLeft: u.c[4] += tau; break;
    case EffectRight: u.c[4] -= tau; break;
    case EffectUp: v.c[4] += tau; break;
    case EffectDown: v.c[4] -= tau; break;
    default: break;
    }
    ApplyClip(u, area, windowU, area.clip[0], area.clip[2], area.textureWidth);
    ApplyClip(v, area, windowV, area.clip[1], area.clip[3], area.textureHeight);
    // Mirroring is 1 - coord over the whole texture, not over the page window.
    if (area.textureMode == TextureMirrorU || area.textureMode == TextureMirrorUV)
        Remap(u, -1, 1);
    if (area.textureMode == TextureMirrorV || area.textureMode == TextureMirrorUV)
        Remap(v, -1, 1);
    // Scaling to texels comes last, since the steps above work in normalised coordinates.
    Remap(u, setup.contentWidth, 0);
    Remap(v, setup.contentHeight, 0);
    setup.texelU = u;
    setup.texelV = v;
}

bool Is(const PixelInputs &in, int slot, PlaneFormat format)
{
    return slot < in.planeCount && in.planes[slot].format == format && in.planes[slot].pixels
           && in.planes[slot].width > 0 && in.planes[slot].height > 0;
}

// The view formats decide along with the code: an R8 view followed by an R8G8 view is taken as two
// planes under each of the three YUV codes. The content size is that of the Y plane, and alpha is
// forced to one.
bool ChooseYuvFetch(ShadeSetup &setup, const PixelInputs &in, int code)
{
    if (code == TextureYuvThreePlane && Is(in, 0, PlaneFormat::R8) && Is(in, 1, PlaneFormat::R8) && Is(in, 2, PlaneFormat::R8))
        setup.fetch = FetchKind::Yuv420;
    else if (Is(in, 0, PlaneFormat::R8) && Is(in, 1, PlaneFormat::R8G8))
        setup.fetch = FetchKind::Nv12;
    else if (code == TextureYuvTwoPlane && Is(in, 0, PlaneFormat::R16) && Is(in, 1, PlaneFormat::R16G16))
        setup.fetch = FetchKind::P016;
    else
        return false;
    std::copy(in.planes, in.planes + (code == TextureYuvThreePlane ? 3 : 2), setup.planes);
    setup.contentWidth = in.planes[0].width;
    setup.contentHeight = in.planes[0].height;
    setup.alphaOr = 0xFF000000u;
    return true;
}

void PrepareTiles(ShadeSetup &setup, const AreaConstants &area, bool swapped)
{
    const Plane &plane = setup.planes[0];
    setup.contentWidth = plane.width;
    setup.contentHeight = plane.height;
    setup.fetch = swapped ? FetchKind::Rgba : FetchKind::Bgra;
    // The slices count as tiles only if the texture size covers one slice and exceeds it in at
    // least one direction. Otherwise slice size is the content size.
    const bool tiled = plane.arraySize > 1 && area.textureWidth >= plane.width && area.textureHeight >= plane.height
                       && (area.textureWidth > plane.width || area.textureHeight > plane.height);
    if (!tiled)
        return;
    setup.contentWidth = area.textureWidth;
    setup.contentHeight = area.textureHeight;
    // Rounds up: a width of 5000 with slices of 2048 needs 3 columns.
    setup.tileColumns = (area.textureWidth - 1) / plane.width + 1;
    setup.fetch = swapped ? FetchKind::RgbaTiled : FetchKind::BgraTiled;
}

bool ChooseFetch(ShadeSetup &setup, const PixelInputs &in, const AreaConstants &area)
{
    const int code = area.textureFormat;
    if (code >= TextureYuvThreePlane && code <= TextureYuvTwoPlaneRaw)
        return ChooseYuvFetch(setup, in, code);
    if (code < TextureRgba8888 || code > TextureProducerLast)
        return false;
    const bool noAlpha = Is(in, 0, PlaneFormat::B8G8R8X8);
    // The channel order comes from the view's format; among these codes the number only affects
    // whether alpha is forced to one.
    const bool bgra = noAlpha || Is(in, 0, PlaneFormat::B8G8R8A8), rgba = Is(in, 0, PlaneFormat::R8G8B8A8);
    if (!bgra && !rgba)
        return false;
    setup.planes[0] = in.planes[0];
    PrepareTiles(setup, area, rgba);
    setup.alphaOr = (code == TextureRgbx8888 || code == TextureRgb32 || noAlpha) ? 0xFF000000u : 0;
    return true;
}

void PrepareYuv(ShadeSetup &setup, bool limited)
{
    const double yScale = limited ? 255.0 / 219.0 : 1.0;
    const double cScale = limited ? 255.0 / 224.0 : 1.0;
    const double one = 1 << 14;
    Stages::YuvCoefficients &k = setup.yuv;
    k.yOffset = limited ? 16 * 256 : 0;
    k.yScale = int32_t(std::lround(yScale * one));
    k.crToR = int32_t(std::lround(1.5748 * cScale * one));
    k.cbToG = int32_t(std::lround(0.1873 * cScale * one));
    k.crToG = int32_t(std::lround(0.4681 * cScale * one));
    k.cbToB = int32_t(std::lround(1.8556 * cScale * one));
}

void PrepareAdjustments(ShadeSetup &setup, const AreaConstants &area)
{
    Stages::ColourAdjustment &k = setup.colour;
    // (c x luminance - 0.5) x contrast + 0.5 is one affine map per channel.
    k.scale = int32_t(std::lround(double(area.luminance) * area.contrast * 4096));
    // Pivots contrast around mid-grey on the 0 to 255 scale, with 12 fraction bits. At contrast 2
    // and luminance 1, 127.5 doubles to 255, and the offset of -127.5 brings it back.
    k.offset = int32_t(std::lround(127.5 * (1 - double(area.contrast)) * 4096));
    k.reverse = area.colorReverse != 0;
    k.saturate = area.saturation != 1.0f;
    setup.adjust = area.luminance != 1.0f || area.contrast != 1.0f || k.reverse || k.saturate;
    const double luma[3] = {0.2126, 0.7152, 0.0722};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Blends between luma and identity. Each row sums to 1 before rounding, so greys keep
            // their value; at saturation 0 all three rows are the luma weights.
            const double m = (1 - area.saturation) * luma[column] + (row == column ? area.saturation : 0);
            k.matrix[row * 3 + column] = int32_t(std::lround(m * 4096));
        }
}

void PrepareEdges(ShadeSetup &setup, const AreaConstants &area, int32_t now)
{
    EdgeEffects &e = setup.edge;
    e.areaWidth = float(std::max(1, area.areaWidth));
    e.areaHeight = float(std::max(1, area.areaHeight));
    const float shorter = std::min(e.areaWidth, e.areaHeight);
    // The feather is a share of half the shorter side: 0.2 on 1920 x 1080 gives 108 pixels.
    e.featherBand = area.feather > 0 ? area.feather * shorter / 2 : 0;
    e.dazzle = area.dazzle == 0 ? 0 : (area.dazzle == 2 ? 2 : 1);
    e.dazzleBand = std::max(2.0f, 0.04f * shorter);
    // One sine cycle per second: 1 at 250 ms, 0 at 750 ms. A week is a whole number of seconds, so
    // the glow does not jump when the clock wraps.
    e.dazzleGlow = float(0.5 + 0.5 * std::sin(2 * Pi * (now % 1000) / 1000.0));
    e.now = float(now);
    setup.edges = e.window || e.featherBand > 0 || e.dazzle != 0;
}

} // namespace

ShadeSetup PrepareDefaultPixelProgram(const PixelInputs &in)
{
    // The struct's own defaults are not zero (luminance 1, areaWidth 1920), hence the memset. Zero
    // means content mode with format code 0, which ChooseFetch refuses.
    static const AreaConstants zeroArea = [] {
        AreaConstants a;
        std::memset(static_cast<void *>(&a), 0, sizeof a); // an unbound buffer reads as zero
        return a;
    }();
    const AreaConstants &area = in.area ? *in.area : zeroArea;
    const int32_t now = in.time ? in.time->time : 0;
    ShadeSetup setup;
    const bool cleared = area.playPhase == PhaseCleared;
    const double fade = FadeFactor(area, now) * FadeOutFactor(area, now);
    switch (area.renderMode) {
    case RenderModeLine:
        setup.kind = ShadeSetup::Kind::Fill;
        // Lines ignore opacity, fades and the cleared phase; only the colour's own alpha counts.
        setup.fillColor = ToArgb(area.color, 1);
        return setup;
    case RenderModeBackground:
        setup.kind = cleared ? ShadeSetup::Kind::Nothing : ShadeSetup::Kind::Fill;
        setup.fillColor = ToArgb(area.color, Opacity(area) * fade);
        return setup;
    default:
        break;
    }
    if (cleared || !ChooseFetch(setup, in, area))
        return setup;
    setup.kind = ShadeSetup::Kind::Content;
    // Opacity runs from 0 to 256, with 256 fully opaque; half opacity at half fade gives 64.
    setup.opacity = int(std::lround(Opacity(area) * fade * 256));
    PrepareYuv(setup, area.limitedRange != 0);
    PrepareAdjustments(setup, area);
    PrepareTexelMap(setup, area, now);
    PrepareEdges(setup, area, now);
    return setup;
}

} // namespace D3D11Soft::Raster
