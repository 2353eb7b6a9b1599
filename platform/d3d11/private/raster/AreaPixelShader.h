#pragma once

#include "PixelSetup.h"

namespace D3D11Soft {

// The span program of the default effect: fetch texels (or the solid colour),
// adjust colour, scale alpha, then write or blend into the target. Each stage
// is chosen once per draw, so the loops carry no tests for features that are off.
class AreaPixelShader final : public SpanShader
{
public:
    explicit AreaPixelShader(const PixelSetup &setup);

    void shade(int y, int x0, int x1, const Attributes &start, const Attributes &step,
               std::uint8_t *targetRow) const override;

    using FetchStage = void (*)(const PixelSetup &, const Attributes &, const Attributes &, int, std::uint32_t *);
    using StoreStage = void (*)(const std::uint32_t *, int, std::uint8_t *);

private:
    PixelSetup setup_;
    FetchStage fetch_;
    StoreStage store_;
    bool adjustsColour_;
    bool scalesAlpha_;
    bool hasEdges_;
};

} // namespace D3D11Soft
