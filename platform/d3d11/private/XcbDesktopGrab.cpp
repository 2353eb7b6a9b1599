/*
 * Captures a rectangle of the X root window and reports which parts changed, for desktop
 * duplication. Create connects, clips the rectangle to the screen and sets up a shared memory
 * segment, or leaves plain get-image to do the work. Each call of next grabs into current_,
 * compares it with previous_, the last frame delivered, and copies just the changed tiles into the
 * caller's image. With no change it polls until the timeout. Rectangles are relative to the top
 * left of the clipped area.
 */
#include "XcbDesktopGrab.h"

#include "DeviceLog.h"
#include "TextureStorage.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace D3D11Soft {

namespace {

// Edge of the comparison squares, in pixels. A smaller value gives tighter dirty rectangles but
// more comparisons.
constexpr int kTile = 64;
// How often a wait for a change grabs the screen.
constexpr std::chrono::milliseconds kPollInterval(20);

// Atomic, as a test may change it while another thread creates a grab.
std::atomic<bool> g_sharedMemoryAllowed{true};

// Whether the root's depth is stored as 32 bits a pixel, the B, G, R, X rows
// the desktop image takes.
bool HasFourByteRoot(const xcb_setup_t *setup, const xcb_screen_t *screen)
{
    if (screen->root_depth != 24 && screen->root_depth != 32)
        return false;
    // Depth and storage size are separate in X: a depth of 24 may be stored in 24 or 32 bits, so
    // the server's format list has to decide.
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == screen->root_depth)
            return it.data->bits_per_pixel == 32;
    }
    return false;
}

void LogPlainGetImageOnce()
{
    static std::atomic<bool> logged{false};
    // The exchange lets exactly one caller see false, even when several threads arrive together.
    if (logged.exchange(true))
        return;
    HLogger::Instance()->log(HLogLevel::Warning,
                             "XcbDesktopGrab: the X server offers no MIT-SHM; the desktop is grabbed through get-image");
    HLogger::Instance()->flush();
}

} // namespace

void XcbDesktopGrab::SetSharedMemoryAllowed(bool allowed)
{
    g_sharedMemoryAllowed = allowed;
}

XcbDesktopGrab::XcbDesktopGrab(xcb_connection_t *connection, std::uint32_t root, const RECT &output)
    : connection_(connection), root_(root), output_(output), width_(output.right - output.left),
      height_(output.bottom - output.top)
{
}

std::unique_ptr<XcbDesktopGrab> XcbDesktopGrab::Create(const RECT &output, HRESULT *failure)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        // A failed connection is still an object that xcb requires to be released.
        xcb_disconnect(connection);
        const char *display = std::getenv("DISPLAY");
        *failure = LogFailure(DXGI_ERROR_UNSUPPORTED, "DuplicateOutput: the X display \"{}\" cannot be opened",
                              display ? display : "");
        return nullptr;
    }
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
    // The X server refuses a get-image request that reaches outside the root window, so the
    // rectangle is cut to the screen first.
    const RECT clipped = {std::max<LONG>(output.left, 0), std::max<LONG>(output.top, 0),
                          std::min<LONG>(output.right, screen->width_in_pixels),
                          std::min<LONG>(output.bottom, screen->height_in_pixels)};
    if (!HasFourByteRoot(setup, screen) || clipped.left >= clipped.right || clipped.top >= clipped.bottom) {
        xcb_disconnect(connection);
        *failure = LogFailure(DXGI_ERROR_UNSUPPORTED,
                              "DuplicateOutput: the X screen (depth {}, {}x{}) cannot show ({}, {}, {}, {}) as "
                              "32-bit pixels",
                              int(screen->root_depth), screen->width_in_pixels, screen->height_in_pixels,
                              output.left, output.top, output.right, output.bottom);
        return nullptr;
    }
    // From here the grab owns the connection, and its destructor closes it.
    std::unique_ptr<XcbDesktopGrab> grab(new XcbDesktopGrab(connection, screen->root, clipped));
    if (!grab->attachSharedMemory())
        LogPlainGetImageOnce();
    // grab writes into this buffer without sizing it. previous_ stays empty, which marks the first
    // frame.
    grab->current_.resize(std::size_t(grab->width_) * grab->height_ * 4);
    return grab;
}

XcbDesktopGrab::~XcbDesktopGrab()
{
    // Set only when both sides attached. The server is told to detach before this process unmaps,
    // and the flush sends that request out.
    if (shmBytes_) {
        xcb_shm_detach(connection_, shmSegment_);
        xcb_flush(connection_);
        shmdt(shmBytes_);
    }
    xcb_disconnect(connection_);
}

bool XcbDesktopGrab::attachSharedMemory()
{
    if (!g_sharedMemoryAllowed)
        return false;
    xcb_shm_query_version_reply_t *version =
        xcb_shm_query_version_reply(connection_, xcb_shm_query_version(connection_), nullptr);
    if (!version)
        return false;
    std::free(version);
    shmId_ = shmget(IPC_PRIVATE, std::size_t(width_) * height_ * 4, IPC_CREAT | 0600);
    if (shmId_ < 0)
        return false;
    void *bytes = shmat(shmId_, nullptr, 0);
    shmSegment_ = xcb_generate_id(connection_);
    // The checked request waits for the server's answer, so the attachment is settled before the
    // segment is marked for removal below. A server that cannot reach this machine's memory
    // answers with an error. If shmat itself failed, nothing is sent.
    xcb_generic_error_t *error =
        bytes == reinterpret_cast<void *>(-1)
            ? nullptr
            : xcb_request_check(connection_, xcb_shm_attach_checked(connection_, shmSegment_, shmId_, 0));
    // Marked for removal now: it goes once both sides have detached, even after a crash.
    shmctl(shmId_, IPC_RMID, nullptr);
    // Undoes whatever succeeded. shmBytes_ stays null, and that is what makes grab use plain
    // get-image.
    if (bytes == reinterpret_cast<void *>(-1) || error) {
        std::free(error);
        if (bytes != reinterpret_cast<void *>(-1))
            shmdt(bytes);
        shmId_ = -1;
        return false;
    }
    shmBytes_ = static_cast<std::uint8_t *>(bytes);
    return true;
}

// Fills the buffer with tightly packed rows of 4 bytes a pixel. The buffer must already have width
// * height * 4 bytes.
bool XcbDesktopGrab::grab(std::vector<std::uint8_t> *pixels)
{
    const std::size_t bytes = std::size_t(width_) * height_ * 4;
    const auto x = std::int16_t(output_.left);
    const auto y = std::int16_t(output_.top);
    const auto w = std::uint16_t(width_);
    const auto h = std::uint16_t(height_);
    if (shmBytes_) {
        // The reply arrives after the server has written the image, so the segment may be read
        // only once it is here.
        xcb_shm_get_image_reply_t *reply = xcb_shm_get_image_reply(
            connection_,
            xcb_shm_get_image(connection_, root_, x, y, w, h, ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, shmSegment_, 0),
            nullptr);
        if (!reply)
            return false;
        std::free(reply);
        std::memcpy(pixels->data(), shmBytes_, bytes);
        return true;
    }
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        connection_, xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, x, y, w, h, ~0u), nullptr);
    // An answer shorter than the full rectangle counts as a failure, as copying it would read past
    // its end.
    const bool whole = reply && std::size_t(xcb_get_image_data_length(reply)) >= bytes;
    if (whole)
        std::memcpy(pixels->data(), xcb_get_image_data(reply), bytes);
    std::free(reply);
    return whole;
}

std::vector<RECT> XcbDesktopGrab::changedTiles() const
{
    // With no earlier frame to compare, the whole area counts as changed.
    if (previous_.empty())
        return {RECT{0, 0, width_, height_}};
    std::vector<RECT> tiles;
    const std::size_t pitch = std::size_t(width_) * 4;
    for (int top = 0; top < height_; top += kTile) {
        const int bottom = std::min(top + kTile, height_);
        // Changed tiles side by side in one band become one rectangle.
        for (int left = 0; left < width_; left += kTile) {
            // Tiles at the edges are cut short: a width of 150 gives columns 0 to 64, 64 to 128
            // and 128 to 150.
            const int right = std::min(left + kTile, width_);
            bool changed = false;
            // Stops at the first differing row, so changed tiles are usually cheaper than
            // unchanged ones.
            for (int row = top; row < bottom && !changed; ++row) {
                const std::size_t at = row * pitch + std::size_t(left) * 4;
                changed = std::memcmp(current_.data() + at, previous_.data() + at, std::size_t(right - left) * 4) != 0;
            }
            if (!changed)
                continue;
            // Extends the last rectangle when it is in this band and ends where this tile starts.
            // Changed tiles at 0 and 64 give one rectangle from 0 to 128; with a gap between them
            // they stay two.
            if (!tiles.empty() && tiles.back().top == top && tiles.back().right == left)
                tiles.back().right = right;
            else
                tiles.push_back({left, top, right, bottom});
        }
    }
    return tiles;
}

// X leaves the fourth byte undefined; the desktop image is opaque.
void XcbDesktopGrab::copyTiles(const std::vector<RECT> &tiles, TextureStorage &image) const
{
    // Texels outside the tiles are left alone, so the image is a complete desktop only if it still
    // holds the earlier frames. Tiles are also clamped to the image, which may be smaller than the
    // grabbed area.
    const PlaneLayout &plane = image.plane(0);
    for (const RECT &tile : tiles) {
        const int right = std::min<int>(tile.right, plane.width);
        for (int row = tile.top; row < tile.bottom && row < plane.height; ++row) {
            const std::uint8_t *from = current_.data() + (std::size_t(row) * width_ + tile.left) * 4;
            std::uint8_t *to = image.row(0, 0, row) + std::size_t(tile.left) * 4;
            for (int x = tile.left; x < right; ++x, from += 4, to += 4) {
                std::uint32_t pixel;
                std::memcpy(&pixel, from, 4);
                // On a little-endian machine the top byte is the fourth in memory, so bytes 10 20
                // 30 00 become 10 20 30 FF.
                pixel |= 0xFF000000u;
                std::memcpy(to, &pixel, 4);
            }
        }
    }
}

HRESULT XcbDesktopGrab::next(unsigned timeoutMs, TextureStorage &image, DuplicationRects *rects)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (!grab(&current_))
            return LogFailure(DXGI_ERROR_ACCESS_LOST, "AcquireNextFrame: the X server gave no image of ({}, {}, {}, {})",
                              output_.left, output_.top, output_.right, output_.bottom);
        std::vector<RECT> tiles = changedTiles();
        if (!tiles.empty()) {
            copyTiles(tiles, image);
            // The delivered frame becomes the reference for the next comparison, without a copy.
            // After the first frame current_ receives the empty vector, hence the resize.
            std::swap(previous_, current_);
            current_.resize(previous_.size());
            // Moves are not detected; a dragged window shows up as dirty tiles.
            rects->moves.clear();
            rects->dirty = std::move(tiles);
            return S_OK;
        }
        // Gives up when another sleep would reach the deadline. A timeout of 50 ms grabs at about
        // 0, 20 and 40 ms and then returns, and a timeout of 0 grabs once. previous_ is untouched,
        // so later calls still compare with the last delivered frame.
        if (std::chrono::steady_clock::now() + kPollInterval >= deadline)
            return DXGI_ERROR_WAIT_TIMEOUT;
        std::this_thread::sleep_for(kPollInterval);
    }
}

} // namespace D3D11Soft
