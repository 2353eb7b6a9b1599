/*
 * Turns the pipeline state of a draw into a ready span shader for the default effect.
 * PrepareDefaultPixelProgram() reads the area and time constants and, with the bound views, fills
 * a PixelSetup: source planes, coordinate maps, colour table, alpha and edge effects.
 * AreaPixelShader works from its own copy of that setup, so the clock is read once per draw. A
 * null result means there is nothing to shade: the area is cleared, a needed view is missing or
 * unsuitable, or the picture or its crop is empty.
 */
#include "DefaultPixelProgram.h"

#include "AreaPixelShader.h"
#include "PipelineState.h"
#include "PixelMath.h"
#include "ShaderConstants.h"

#include <algorithm>
#include <cmath>

namespace D3D11Soft {

namespace {

constexpr std::int64_t kWeekMs = 604800000;

// These numbers are compared with integers from the constant buffer, so they must match what the
// program writes there.
enum RenderMode { Content = 0, Background = 1, Line = 2 };
enum PlayPhase { Playing = 0, Paused = 1, Held = 2, Finished = 3, Cleared = 4 };

std::uint8_t UnitToByte(float v)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Milliseconds from `from` to `to` on the week-long clock.
std::int64_t Elapsed(std::int32_t from, std::int32_t to)
{
    // The second modulo handles the clock's wrap: from 604799000 to 500 the difference is
    // -604798500, which becomes 1500.
    return ((std::int64_t(to) - from) % kWeekMs + kWeekMs) % kWeekMs;
}

// How far the content has moved: a fraction of one effect period.
float EffectShift(const AreaConstants &area, const TimeConstants &time)
{
    // A period of 4000 ms with 9000 ms elapsed gives 0.25. Paused and finished areas use the
    // stored progress, so the clock no longer moves them; held and other phases show the content
    // unshifted.
    switch (area.playPhase) {
    case Playing:
        return area.period > 0 ? float(Elapsed(area.beginTime, time.milliseconds) % area.period) / area.period : 0.0f;
    case Paused:
    case Finished:
        return area.progress - std::floor(area.progress);
    default:
        return 0.0f;
    }
}

// The visible share of a fade: rises from 0 to 1 over fadeTime ms (fading in)
// or falls from 1 to 0 (fading out, negative fadeTime), from fadeStart, or
// from the pass's begin time when no immediate fade was started.
float FadeFactor(const AreaConstants &area, const TimeConstants &time)
{
    // Zero means no fade and would otherwise be a divisor below. A fadeTime of -2000 with 500 ms
    // elapsed gives 0.75.
    if (area.fadeTime == 0)
        return 1.0f;
    const std::int32_t start = area.fadeStart != 0 ? area.fadeStart : area.beginTime;
    const float k = std::min(1.0f, float(Elapsed(start, time.milliseconds)) / std::abs(area.fadeTime));
    return area.fadeTime > 0 ? k : 1.0f - k;
}

std::uint32_t ColourOf(const float rgba[4])
{
    return Pack(UnitToByte(rgba[2]), UnitToByte(rgba[1]), UnitToByte(rgba[0]), UnitToByte(rgba[3]));
}

YuvMatrix Bt709(bool limited)
{
    // Limited range has 219 luma steps and 224 chroma steps, stretched here to 255; the luma
    // factor becomes 76309. The green terms are stored positive because YuvToPixel() subtracts
    // them.
    const double lumaScale = limited ? 255.0 / 219.0 : 1.0;
    const double chromaScale = limited ? 255.0 / 224.0 : 1.0;
    auto fixed = [](double v) { return int(std::lround(v * 65536.0)); };
    YuvMatrix m;
    m.lumaOffset = limited ? 16 : 0;
    m.luma = fixed(lumaScale);
    m.crToR = fixed(1.5748 * chromaScale);
    m.cbToG = fixed(0.1873 * chromaScale);
    m.crToG = fixed(0.4681 * chromaScale);
    m.cbToB = fixed(1.8556 * chromaScale);
    return m;
}

// Brightness, then contrast around mid-grey, then colour reverse, per channel.
void BuildColourTable(const AreaConstants &area, PixelSetup *s)
{
    s->saturate = area.saturation != 1.0f;
    s->saturation256 = int(std::lround(std::max(0.0f, area.saturation) * 256.0f));
    s->useTable = area.luminance != 1.0f || area.contrast != 1.0f || area.colorReverse != 0;
    if (!s->useTable)
        return;
    for (int i = 0; i < 256; ++i) {
        // Luminance is added while contrast multiplies: with luminance 1.2 and contrast 1, entry
        // 100 becomes 151, or 104 when reversed.
        const float c = ((i / 255.0f - 0.5f) * area.contrast + 0.5f) + (area.luminance - 1.0f);
        const int v = UnitToByte(c);
        s->table[i] = static_cast<std::uint8_t>(area.colorReverse ? 255 - v : v);
    }
}

// The moving effect, the mirroring and the crop, as a map per axis; false
// when the crop leaves nothing.
bool BuildCoordinateMaps(const AreaConstants &area, const TimeConstants &time, int width, int height, PixelSetup *s)
{
    const int clipLeft = std::max(0, area.clip[0]), clipTop = std::max(0, area.clip[1]);
    const int visibleWidth = width - clipLeft - std::max(0, area.clip[2]);
    const int visibleHeight = height - clipTop - std::max(0, area.clip[3]);
    const float shift = EffectShift(area, time);
    const bool mirrorU = area.textureMode == 1 || area.textureMode == 3;
    const bool mirrorV = area.textureMode == 2 || area.textureMode == 3;
    s->wrap = area.effect >= 1 && area.effect <= 4;
    // The offset is added before the mirroring, so an effect keeps its direction in a mirrored
    // picture.
    s->mapU.offset = area.effect == 1 ? shift : (area.effect == 2 ? -shift : 0.0f);
    s->mapV.offset = area.effect == 3 ? shift : (area.effect == 4 ? -shift : 0.0f);
    // Mirroring starts at the far edge and runs backwards. A width of 100 with crops of 10 and 20
    // leaves 70 texels: base 10 and scale 70, or mirrored, base 80 and scale -70.
    s->mapU.base = float(mirrorU ? clipLeft + visibleWidth : clipLeft);
    s->mapU.scale = float(mirrorU ? -visibleWidth : visibleWidth);
    s->mapV.base = float(mirrorV ? clipTop + visibleHeight : clipTop);
    s->mapV.scale = float(mirrorV ? -visibleHeight : visibleHeight);
    return visibleWidth > 0 && visibleHeight > 0;
}

bool IsRgbaOrder(DXGI_FORMAT format)
{
    return format == DXGI_FORMAT_R8G8B8A8_UNORM;
}

// Picks the planes the format code reads; false when a view it needs is missing.
bool BuildSource(const PipelineState &state, const AreaConstants &area, PixelSetup *s)
{
    const ShaderResourceView *views[3] = {state.pixelViews[0].get(), state.pixelViews[1].get(),
                                          state.pixelViews[2].get()};
    switch (area.textureFormat) {
    case 1:
        if (!views[0] || !views[1] || !views[2])
            return false;
        s->source = PixelSource::ThreePlaneYuv;
        break;
    case 2:
    case 3:
        if (!views[0] || !views[1])
            return false;
        s->source = PixelSource::TwoPlaneYuv;
        s->yuv16 = views[0]->layout().bytesPerTexel == 2;
        break;
    default:
        // FetchRgb() reads four bytes per texel, so another size is refused.
        if (!views[0] || views[0]->layout().bytesPerTexel != 4)
            return false;
        s->source = PixelSource::Rgb;
        s->sourceIsRgba = IsRgbaOrder(views[0]->desc().Format);
        // RGBX and RGB32 pictures carry no alpha.
        s->opaque = area.textureFormat == 6 || area.textureFormat == 7
                    || views[0]->desc().Format == DXGI_FORMAT_B8G8R8X8_UNORM;
        break;
    }
    if (s->source == PixelSource::Rgb) {
        s->planes[0] = TexelSource::Of(*views[0], area.textureWidth, area.textureHeight);
    } else {
        const int planes = s->source == PixelSource::ThreePlaneYuv ? 3 : 2;
        for (int p = 0; p < planes; ++p)
            s->planes[p] = TexelSource::Of(*views[p]);
        s->yuv = Bt709(area.limitedRange != 0);
    }
    // FetchRgb() takes a modulo by the height and FetchYuv() divides by both sizes, so neither may
    // be zero.
    return s->planes[0].contentWidth > 0 && s->planes[0].contentHeight > 0;
}

bool BlendOn(const PipelineState &state)
{
    return state.blend && state.blend->desc().RenderTarget[0].BlendEnable;
}

} // namespace

std::unique_ptr<SpanShader> PrepareDefaultPixelProgram(const PipelineState &state, DXGI_FORMAT targetFormat)
{
    const AreaConstants area = ReadConstants<AreaConstants>(state.pixelConstants[1].get());
    const TimeConstants time = ReadConstants<TimeConstants>(state.pixelConstants[2].get());
    PixelSetup s;
    s.blend = BlendOn(state);
    s.targetIsRgba = IsRgbaOrder(targetFormat);
    // Lines return before the phase, alpha and fade are looked at, so they are drawn even in a
    // cleared area.
    if (area.renderMode == Line) {
        s.solidColour = ColourOf(area.color);
        return std::make_unique<AreaPixelShader>(s);
    }
    if (area.playPhase == Cleared)
        return nullptr;
    // area.alpha is a transparency: 0.25 halfway through a fade gives 0.75 * 0.5 = 0.375, an alpha
    // factor of 96.
    const float visible = std::clamp(1.0f - area.alpha, 0.0f, 1.0f) * FadeFactor(area, time);
    s.alphaFactor = UnitToByte(visible);
    if (area.renderMode == Background) {
        s.solidColour = ColourOf(area.color);
        return std::make_unique<AreaPixelShader>(s);
    }
    if (!BuildSource(state, area, &s))
        return nullptr;
    const TexelSource &picture = s.planes[0];
    if (!BuildCoordinateMaps(area, time, picture.contentWidth, picture.contentHeight, &s))
        return nullptr;
    BuildColourTable(area, &s);
    // Edge distances reach at most 0.5, so a full feather of 1 fades right up to the centre.
    s.feather = std::clamp(area.feather, 0.0f, 1.0f) * 0.5f;
    // Pulses once a second between 1 and 255, so an active dazzle does not reach 0, which means
    // off.
    s.dazzle = area.dazzle ? int(std::lround(128 + 127 * std::sin(2 * M_PI * (time.milliseconds % 1000) / 1000.0)))
                           : 0;
    return std::make_unique<AreaPixelShader>(s);
}

} // namespace D3D11Soft
