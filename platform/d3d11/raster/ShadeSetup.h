#pragma once

#include "RasterTypes.h"
#include "SpanStages.h"

#include <cstdint>

namespace D3D11Soft::Raster {

// Which texel reader a content draw uses.
enum class FetchKind { Bgra, Rgba, BgraTiled, RgbaTiled, Yuv420, Nv12, P016, Count };

// An affine map: value = c[0] u + c[1] v + c[2] s + c[3] t + c[4].
struct AffineAttribute {
    double c[5] = {0, 0, 0, 0, 0};
    double at(double u, double v, double s, double t) const { return c[0] * u + c[1] * v + c[2] * s + c[3] * t + c[4]; }
};

// Per-pixel effects that need the quad coordinate; off in the common case.
struct EdgeEffects {
    float areaWidth = 1, areaHeight = 1;
    float featherBand = 0;      // area pixels; 0 = no feather
    int dazzle = 0;             // 0 off, 1 pulse, 2 running dashes
    float dazzleBand = 0;
    float dazzleGlow = 0;       // pulse strength of mode 1
    float now = 0;              // ms
    bool window = false;        // natural size: draw only inside [sMin, sMax) x [tMin, tMax)
    float sMin = 0, sMax = 1, tMin = 0, tMax = 1;
};

// Everything the default "PS" needs for one draw, decided once from the
// constant blocks and the bound views.
struct ShadeSetup {
    enum class Kind { Nothing, Fill, Content };
    Kind kind = Kind::Nothing;
    uint32_t fillColor = 0; // ARGB, straight alpha

    FetchKind fetch = FetchKind::Bgra;
    Plane planes[3];
    int contentWidth = 0, contentHeight = 0; // texels of the whole content
    int tileColumns = 1;
    uint32_t alphaOr = 0;    // 0xFF000000 when the format has no alpha
    int opacity = 256;       // opacity x fade, 0..256
    bool adjust = false;
    Stages::ColourAdjustment colour;
    Stages::YuvCoefficients yuv;
    AffineAttribute texelU, texelV; // content pixel coordinates from (u, v, s, t)
    bool edges = false;
    EdgeEffects edge;

    // The result never needs the destination: no alpha below one anywhere.
    bool writesOpaque() const { return alphaOr != 0 && opacity == 256 && !edges; }
};

} // namespace D3D11Soft::Raster
