#pragma once

#include "PresentSink.h"

#include <memory>

struct xcb_connection_t;

namespace D3D11Soft {

// Paints frames into an X11 window through a connection of its own, so that a
// render thread presents without the GUI thread.
class XcbWindowSink final : public PresentSink
{
public:
    // Null when the application does not run on X11, the server cannot be
    // reached or the window is gone.
    static std::shared_ptr<XcbWindowSink> Create(HWND window);
    ~XcbWindowSink() override;

    void present(const TextureStorage &frame) override;

private:
    XcbWindowSink(xcb_connection_t *connection, std::uint32_t window, std::uint32_t gc);

    xcb_connection_t *connection_;
    std::uint32_t window_;
    std::uint32_t gc_;
};

} // namespace D3D11Soft
