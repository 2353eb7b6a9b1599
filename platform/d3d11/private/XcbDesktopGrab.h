#pragma once

#include "DuplicationSource.h"

#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace D3D11Soft {

// Duplicates an output of the X display: each poll grabs the output's
// rectangle of the root window (through a shared-memory segment where the
// server offers MIT-SHM, else a plain get-image), compares it tile by tile with
// the previous grab and reports the changed tiles as dirty rectangles. X moves
// nothing and never rotates, so there are no move rectangles.
class XcbDesktopGrab final : public DuplicationSource
{
public:
    // Null, with the reason in *failure, when the display cannot be opened or
    // its root is not a 32-bit-per-pixel true-colour window.
    static std::unique_ptr<XcbDesktopGrab> Create(const RECT &output, HRESULT *failure);
    ~XcbDesktopGrab() override;

    HRESULT next(unsigned timeoutMs, TextureStorage &image, DuplicationRects *rects) override;

    // Tests switch MIT-SHM off to see the plain get-image at work.
    static void SetSharedMemoryAllowed(bool allowed);

private:
    XcbDesktopGrab(xcb_connection_t *connection, std::uint32_t root, const RECT &output);
    bool attachSharedMemory();
    bool grab(std::vector<std::uint8_t> *pixels);
    std::vector<RECT> changedTiles() const;
    void copyTiles(const std::vector<RECT> &tiles, TextureStorage &image) const;

    xcb_connection_t *connection_;
    std::uint32_t root_;
    RECT output_;
    int width_;
    int height_;
    // The MIT-SHM segment; -1 without one.
    int shmId_ = -1;
    std::uint8_t *shmBytes_ = nullptr;
    std::uint32_t shmSegment_ = 0;
    std::vector<std::uint8_t> current_; // BGRX rows of width_ * 4 bytes
    std::vector<std::uint8_t> previous_; // empty before the first grab
};

} // namespace D3D11Soft
