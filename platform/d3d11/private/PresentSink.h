#pragma once

#include "windows.h"

#include <memory>

namespace D3D11Soft {

class TextureStorage;

// Where a swap chain's finished frames go. present() runs on the thread that
// presents, with the device lock held: it must not wait for the GUI thread.
class PresentSink
{
public:
    virtual ~PresentSink() = default;
    virtual void present(const TextureStorage &frame) = 0;
};

// Sinks registered for windows; they take the place of painting into the window.
namespace PresentSinks {
void Register(HWND window, std::shared_ptr<PresentSink> sink);
void Unregister(HWND window);
std::shared_ptr<PresentSink> Registered(HWND window);
}

} // namespace D3D11Soft
