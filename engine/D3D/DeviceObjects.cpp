/*
 * Releases a window's device objects in dependency order and exchanges whole sets, profile strings
 * and feature level included.
 */
#include "DeviceObjects.h"

#include <wrl/client.h>

#include <utility>

namespace Lumo {

DeviceObjects::~DeviceObjects()
{
    SafeRelease(inputLayout);
    SafeRelease(vertexShader);
    SafeRelease(pixelShader);
    SafeRelease(sampler);
    SafeRelease(blendState);
    SafeRelease(indexBuffers);
    SafeRelease(frameConstantBuffer);
    SafeRelease(timeConstantBuffer);
    // The context keeps bound objects alive until its state is cleared. It is null if creation
    // failed early.
    if (context)
        context->ClearState();
    SafeRelease(renderTargetView);
    SafeRelease(context);
    SafeRelease(swapChain);
    SafeRelease(device);
}

void DeviceObjects::Swap(DeviceObjects &other) noexcept
{
    // Swaps the plain base part, since the derived type cannot be copied.
    std::swap(static_cast<DeviceObjectFields &>(*this), static_cast<DeviceObjectFields &>(other));
}

} // namespace Lumo
