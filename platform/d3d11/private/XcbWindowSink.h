#pragma once

#include "PresentSink.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct xcb_connection_t;

namespace D3D11Soft {

// Paints frames into an X11 window through a connection of its own. present()
// only copies the frame; a sender thread puts it into the window and waits
// until the server has taken it. A frame that arrives while the previous one
// is still on its way replaces the one waiting, so a slow server drops frames
// instead of stalling the render thread.
class XcbWindowSink final : public PresentSink
{
public:
    // Null when the application does not run on X11, the server cannot be
    // reached or the window is gone.
    static std::shared_ptr<XcbWindowSink> Create(HWND window);
    ~XcbWindowSink() override;

    void present(const TextureStorage &frame) override;
    // Whether the server has taken the last frame presented; false before the first.
    bool showsLastFrame() const;
    // The live sink painting into the window, if any.
    static std::shared_ptr<XcbWindowSink> ForWindow(HWND window);

private:
    struct Frame {
        std::vector<std::uint8_t> bytes; // rows of width * 4 bytes, no padding
        int width = 0;
        int height = 0;
        std::uint64_t number = 0; // counts the frames presented
    };

    XcbWindowSink(xcb_connection_t *connection, std::uint32_t window, std::uint32_t gc);
    void sendLoop();
    void send(const Frame &frame);

    xcb_connection_t *connection_;
    std::uint32_t window_;
    std::uint32_t gc_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    Frame waiting_;
    bool frameWaiting_ = false;
    std::uint64_t presented_ = 0;
    std::uint64_t shown_ = 0;
    bool stopping_ = false;
    std::thread sender_;
};

} // namespace D3D11Soft
