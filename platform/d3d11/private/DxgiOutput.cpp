/*
 * Answers queries about one display output from the description stored at construction, so its
 * size and position stay as they were then, while the refresh rate is looked up anew for a filled
 * mode entry. Duplication starts here too: DuplicateOutput checks the device, then hands it and
 * the same description to OutputDuplication::Create. Out pointers of the interface calls are
 * cleared before anything can fail, so a failed call leaves null there.
 */
#include "DxgiOutput.h"

#include "Device.h"
#include "DeviceLog.h"
#include "HookState.h"
#include "OutputDuplication.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace D3D11Soft {

HRESULT DxgiOutput::GetParent(REFIID, void **parent)
{
    if (parent)
        *parent = nullptr;
    return E_NOINTERFACE;
}

HRESULT DxgiOutput::GetDesc(DXGI_OUTPUT_DESC *desc)
{
    if (!desc)
        return E_INVALIDARG;
    *desc = desc_;
    return S_OK;
}

namespace {

// The refresh rate of the screen behind the monitor handle, 60 Hz for a
// declared output that no screen stands behind.
DXGI_RATIONAL RefreshRateOf(HMONITOR monitor)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        for (QScreen *screen : QGuiApplication::screens()) {
            // The handle is only compared as an address, so one that matches no screen falls
            // through to the default. A rate of 59.94 Hz becomes 59940/1000, which keeps three
            // decimals.
            if (reinterpret_cast<HMONITOR>(screen) == monitor && screen->refreshRate() > 0)
                return {UINT(std::lround(screen->refreshRate() * 1000)), 1000};
        }
    }
    return {60, 1};
}

bool IsDesktopFormat(DXGI_FORMAT format)
{
    return format == DXGI_FORMAT_R8G8B8A8_UNORM || format == DXGI_FORMAT_B8G8R8A8_UNORM;
}

} // namespace

HRESULT DxgiOutput::GetDisplayModeList(DXGI_FORMAT format, UINT, UINT *numModes, DXGI_MODE_DESC *desc)
{
    if (!numModes)
        return E_INVALIDARG;
    const UINT available = IsDesktopFormat(format) ? 1 : 0;
    // A null desc asks only for the count, so that the caller can size its array before a second
    // call.
    if (!desc) {
        *numModes = available;
        return S_OK;
    }
    const UINT filled = std::min(*numModes, available);
    for (UINT i = 0; i < filled; ++i) {
        const RECT &rect = desc_.DesktopCoordinates;
        desc[i] = {UINT(rect.right - rect.left), UINT(rect.bottom - rect.top), RefreshRateOf(desc_.Monitor),
                   format, DXGI_MODE_SCANLINE_ORDER_PROGRESSIVE, DXGI_MODE_SCALING_UNSPECIFIED};
    }
    // This has to be worked out before *numModes is overwritten: room for 0 modes with 1 available
    // gives DXGI_ERROR_MORE_DATA and a count of 0.
    const bool shortList = *numModes < available;
    *numModes = filled;
    return shortList ? DXGI_ERROR_MORE_DATA : S_OK;
}

HRESULT DxgiOutput::DuplicateOutput(IUnknown *device, IDXGIOutputDuplication **outputDuplication)
{
    if (!outputDuplication)
        return E_INVALIDARG;
    *outputDuplication = nullptr;
    ID3D11Device *api = nullptr;
    if (!device || FAILED(device->QueryInterface(__uuidof(ID3D11Device), reinterpret_cast<void **>(&api))))
        return LogFailure(E_INVALIDARG, "DuplicateOutput: no device of the software adapter");
    // QueryInterface has already added a reference; held takes it over without adding another and
    // drops it on every return below.
    ComRef<ID3D11Device> held(api, false);
    auto *own = dynamic_cast<Device *>(api);
    if (!own)
        return LogFailure(E_INVALIDARG, "DuplicateOutput: no device of the software adapter");
    // A planned failure is used up only by a call whose arguments passed the checks above.
    HRESULT hr = HookState::TakeFailure("DuplicateOutput");
    if (FAILED(hr))
        return hr;
    *outputDuplication = OutputDuplication::Create(own, desc_, &hr);
    return hr;
}

void *DxgiOutput::findInterface(REFIID iid)
{
    return IsOneOf<IUnknown, IDXGIObject, IDXGIOutput, IDXGIOutput1>(iid) ? static_cast<IDXGIOutput1 *>(this)
                                                                         : nullptr;
}

} // namespace D3D11Soft
