#pragma once

#include <functional>
#include <memory>

namespace Lumo {

// The desktop duplication capture a desktop area runs instead of a player when
// its resource asks for "D3D". It hands the area one frame record per start
// through the callback and then keeps that frame's texture up to date.
class IHDesktopCapture
{
public:
    using FrameCallbackProc = void (*)(void *user, void *frame, bool reopen, bool hardwareDecoded);
    using Factory = std::function<std::unique_ptr<IHDesktopCapture>()>;

    virtual ~IHDesktopCapture() = default;

    virtual void SetFrameCallback(FrameCallbackProc callback, void *user) = 0;
    virtual int Start(int output) = 0;
    virtual void RequestStop() = 0;
    virtual void WaitForThreads() = 0;
};

} // namespace Lumo
