// The area units fill Lumo::CBItemFrame; the device reads the same bytes as
// D3D11Soft::Raster::AreaConstants. Both sides name the codes of the block in
// their own header (neither may include the other's), so this file holds them
// together: every field at one offset, every code with one value.

#include "CBItemFrame.h"
#include "ConstantBlocks.h"

#include <cstddef>

namespace {

using Unit = Lumo::CBItemFrame;
using Device = D3D11Soft::Raster::AreaConstants;
namespace R = D3D11Soft::Raster;

static_assert(sizeof(Unit) == sizeof(Device), "one block size");

#define SAME_FIELD(unitField, deviceField) \
    static_assert(offsetof(Unit, unitField) == offsetof(Device, deviceField) \
                      && sizeof(Unit::unitField) == sizeof(Device::deviceField), \
                  "field " #unitField " differs")

SAME_FIELD(renderMode, renderMode);
SAME_FIELD(playPhase, playPhase);
SAME_FIELD(textureFormat, textureFormat);
SAME_FIELD(progress, progress);
SAME_FIELD(beginTime, beginTime);
SAME_FIELD(period, period);
SAME_FIELD(alpha, alpha);
SAME_FIELD(luminance, luminance);
SAME_FIELD(saturation, saturation);
SAME_FIELD(contrast, contrast);
SAME_FIELD(feather, feather);
SAME_FIELD(colorReverse, colorReverse);
SAME_FIELD(dazzle, dazzle);
SAME_FIELD(fadeTime, fadeTime);
SAME_FIELD(fadeStart, fadeStart);
SAME_FIELD(color, color);
SAME_FIELD(pageOffset, pageOffset);
SAME_FIELD(pageIndex, pageIndex);
SAME_FIELD(limitedRange, limitedRange);
SAME_FIELD(clip, clip);
SAME_FIELD(textureMode, textureMode);
SAME_FIELD(alignment, alignment);
SAME_FIELD(disableStretch, disableStretch);
SAME_FIELD(effect, effect);
SAME_FIELD(areaWidth, areaWidth);
SAME_FIELD(areaHeight, areaHeight);
SAME_FIELD(textureWidth, textureWidth);
SAME_FIELD(textureHeight, textureHeight);
SAME_FIELD(tileWidth, tileWidth);
SAME_FIELD(tileHeight, tileHeight);
SAME_FIELD(pageWidth, pageWidth);
SAME_FIELD(pageHeight, pageHeight);
SAME_FIELD(keepAspectRatio, keepAspectRatio);

#define SAME_CODE(name) static_assert(int(Lumo::name) == int(R::name), "code " #name " differs")

SAME_CODE(RenderModeContent);
SAME_CODE(RenderModeBackground);
SAME_CODE(RenderModeLine);

SAME_CODE(PhaseNotStarted);
SAME_CODE(PhasePlaying);
SAME_CODE(PhasePaused);
SAME_CODE(PhaseRestarting);
SAME_CODE(PhaseHoldingLastFrame);
SAME_CODE(PhaseCleared);

SAME_CODE(TextureYuvThreePlane);
SAME_CODE(TextureYuvTwoPlane);
SAME_CODE(TextureYuvTwoPlaneRaw);
SAME_CODE(TextureRgba8888);
SAME_CODE(TextureArgb32);
SAME_CODE(TextureRgbx8888);
SAME_CODE(TextureRgb32);
SAME_CODE(TextureArgb32List);
SAME_CODE(TextureProducerFirst);
SAME_CODE(TextureProducerLast);

SAME_CODE(EffectNone);
SAME_CODE(EffectLeft);
SAME_CODE(EffectRight);
SAME_CODE(EffectUp);
SAME_CODE(EffectDown);

SAME_CODE(TextureUnmirrored);
SAME_CODE(TextureMirrorU);
SAME_CODE(TextureMirrorV);
SAME_CODE(TextureMirrorUV);

// A new block of either side starts from the same values.
static_assert(Unit().renderMode == Device().renderMode && Unit().playPhase == Device().playPhase
                  && Unit().textureMode == Device().textureMode && Unit().effect == Device().effect,
              "the blocks start alike");

} // namespace
