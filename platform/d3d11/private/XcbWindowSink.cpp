#include "XcbWindowSink.h"

#include "HLoggedThread.h"
#include "TextureStorage.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace D3D11Soft {

namespace {

// The sinks by window, for tests that wait until a window shows its frame.
struct SinkRegistry {
    std::mutex mutex;
    std::map<HWND, std::weak_ptr<XcbWindowSink>> sinks;
};

SinkRegistry &Sinks()
{
    static SinkRegistry registry;
    return registry;
}

// Whether the program made the window as a top-level one rather than inside
// one of its own windows: its parent then belongs to another client, the
// server (the root) or a window manager that has put it into a frame, before
// or after this question. The server gives each client its own id base, so
// the bits outside the resource id mask tell whose a window is. (A manager's
// WM_STATE may come only after its frame; Qt's windows may not be asked from
// the render thread that makes the sink.)
bool IsTopLevel(xcb_connection_t *connection, std::uint32_t window, std::uint32_t &root)
{
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!tree)
        return false;
    root = tree->root;
    const std::uint32_t clientBits = ~xcb_get_setup(connection)->resource_id_mask;
    const bool topLevel = tree->parent == tree->root || (tree->parent & clientBits) != (window & clientBits);
    std::free(tree);
    return topLevel;
}

// A top-level window that frames are painted into (an output window) gets a
// colormap of its own. Sharing the program's colormap with the operator's
// windows lets an X server without a compositor black those windows out while
// a 32-bit (translucent) popup, such as a menu or a tool tip, is shown over them.
// A child window keeps its top-level's colormap, the one installed for both.
// The colormap lives as long as the sink's connection.
void GiveTopLevelItsOwnColormap(xcb_connection_t *connection, std::uint32_t window)
{
    std::uint32_t root = 0;
    if (!IsTopLevel(connection, window, root))
        return;
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes)
        return;
    const std::uint32_t colormap = xcb_generate_id(connection);
    xcb_create_colormap(connection, XCB_COLORMAP_ALLOC_NONE, colormap, root, attributes->visual);
    std::free(attributes);
    const std::uint32_t values[] = {colormap};
    xcb_change_window_attributes(connection, window, XCB_CW_COLORMAP, values);
}

} // namespace

XcbWindowSink::XcbWindowSink(xcb_connection_t *connection, std::uint32_t window, std::uint32_t gc)
    : connection_(connection), window_(window), gc_(gc)
{
}

std::shared_ptr<XcbWindowSink> XcbWindowSink::Create(HWND window)
{
    const bool onX11 = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                       && QGuiApplication::platformName() == QLatin1String("xcb");
    if (!window || !onX11)
        return nullptr;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const auto id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    // The frame's rows are 32-bit BGRX, which only a depth-24 or -32 window takes as they are.
    const bool usable = geometry && geometry->depth >= 24;
    std::free(geometry);
    if (!usable) {
        xcb_disconnect(connection);
        return nullptr;
    }
    GiveTopLevelItsOwnColormap(connection, id);
    const std::uint32_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, id, 0, nullptr);
    std::shared_ptr<XcbWindowSink> sink(new XcbWindowSink(connection, id, gc));
    // Without its sender the window shows nothing, as off X11.
    if (!StartLoggedThread(sink->sender_, "the window sender", [raw = sink.get()] { raw->sendLoop(); }))
        return nullptr;
    std::lock_guard<std::mutex> guard(Sinks().mutex);
    Sinks().sinks[window] = sink;
    return sink;
}

std::shared_ptr<XcbWindowSink> XcbWindowSink::ForWindow(HWND window)
{
    std::lock_guard<std::mutex> guard(Sinks().mutex);
    const auto found = Sinks().sinks.find(window);
    return found == Sinks().sinks.end() ? nullptr : found->second.lock();
}

bool XcbWindowSink::showsLastFrame() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return presented_ > 0 && shown_ == presented_;
}

XcbWindowSink::~XcbWindowSink()
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (sender_.joinable())
        sender_.join();
    {
        std::lock_guard<std::mutex> guard(Sinks().mutex);
        const auto found = Sinks().sinks.find(reinterpret_cast<HWND>(std::uintptr_t(window_)));
        if (found != Sinks().sinks.end() && found->second.expired())
            Sinks().sinks.erase(found);
    }
    xcb_free_gc(connection_, gc_);
    xcb_disconnect(connection_);
}

void XcbWindowSink::present(const TextureStorage &frame)
{
    const PlaneLayout &plane = frame.plane(0);
    const std::size_t rowBytes = std::size_t(plane.width) * 4;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        waiting_.bytes.resize(rowBytes * plane.height);
        waiting_.width = plane.width;
        waiting_.height = plane.height;
        waiting_.number = ++presented_;
        for (int y = 0; y < plane.height; ++y)
            std::memcpy(waiting_.bytes.data() + y * rowBytes, frame.row(0, 0, y), rowBytes);
        // X takes B, G, R bytes.
        if (frame.desc().Format == DXGI_FORMAT_R8G8B8A8_UNORM) {
            for (std::size_t i = 0; i < waiting_.bytes.size(); i += 4)
                std::swap(waiting_.bytes[i], waiting_.bytes[i + 2]);
        }
        frameWaiting_ = true;
    }
    wake_.notify_one();
}

void XcbWindowSink::sendLoop()
{
    Frame sending;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || frameWaiting_; });
        if (stopping_)
            return;
        std::swap(sending, waiting_);
        frameWaiting_ = false;
        lock.unlock();
        send(sending);
        lock.lock();
        shown_ = sending.number;
    }
}

void XcbWindowSink::send(const Frame &frame)
{
    const std::size_t rowBytes = std::size_t(frame.width) * 4;
    // Requests are limited in size (in 4-byte units); send the frame in bands of rows.
    const std::size_t maxBytes = std::size_t(xcb_get_maximum_request_length(connection_)) * 4 - 64;
    const int bandRows = std::max<int>(1, static_cast<int>(maxBytes / rowBytes));
    for (int top = 0; top < frame.height; top += bandRows) {
        const int rows = std::min(bandRows, frame.height - top);
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, frame.width, rows, 0, top, 0, 24,
                      static_cast<std::uint32_t>(rowBytes * rows), frame.bytes.data() + top * rowBytes);
    }
    // A round trip: the next frame goes out only after the server took this one.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

} // namespace D3D11Soft
