#include "IHD3DAreaUnit.h"

#include "IHAreaStateModel.h"

using namespace DirectX;

namespace Lumo {

namespace {

const XMFLOAT4 kFrameColor(27.0f / 255.0f, 225.0f / 255.0f, 1.0f, 1.0f);
const XMFLOAT4 kHandleColor(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

IHD3DAreaUnit::IHD3DAreaUnit(int id, const char *lmprPath, IHResourceFile *resourceFile)
    : IHD3DAreaUnitBase(id, lmprPath, resourceFile)
{
}

IHD3DAreaUnit::~IHD3DAreaUnit() = default;

bool IHD3DAreaUnit::Init(std::shared_ptr<HSysConfigInfo> config, int canvasWidth, int canvasHeight,
                         ID3D11Device *device, ID3D11DeviceContext *context, std::shared_ptr<HRWLock> lock,
                         int fadeMilliseconds)
{
    const bool result =
        IHD3DAreaUnitBase::Init(config, canvasWidth, canvasHeight, device, context, lock, fadeMilliseconds);
    const auto initFrameElement = [&](IHD3DAreaUnitBase &element, const XMFLOAT4 &color) {
        element.Init(config, canvasWidth, canvasHeight, device, context, lock, fadeMilliseconds);
        // Hidden until the area is selected: a finished pass that clears the area draws nothing.
        element.GetState()->playFinished = true;
        element.GetState()->playFinishMode = 2;
        element.UpdateBackColor(color);
        element.EnabledBackgrounp(true);
        element.EnabledDrawLine(true);
    };
    for (IHD3DAreaUnitBase &strip : borderUnits)
        initFrameElement(strip, kFrameColor);
    for (IHD3DAreaUnitBase &handle : handleUnits)
        initFrameElement(handle, kHandleColor);
    UpdateLineColor(kFrameColor, kFrameColor);
    return result;
}

} // namespace Lumo
