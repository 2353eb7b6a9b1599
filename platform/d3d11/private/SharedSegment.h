#pragma once

#include "d3d11.h"

#include <cstdint>
#include <memory>
#include <string>

namespace D3D11Soft {

// What a segment tells about its texture; the pixels follow it.
struct SharedSegmentHeader {
    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format;
    std::uint32_t rowPitch;
    std::uint32_t bindFlags;
    std::uint32_t miscFlags;
    std::int32_t ownerPid;
    std::uint32_t arraySize;
    std::uint8_t reserved[24];
};
static_assert(sizeof(SharedSegmentHeader) == 64, "the pixels start 64 bytes in, so their rows stay aligned");

// The memory of a texture that other processes open by its legacy shared
// handle: a POSIX shared-memory segment, readable and writable by its user
// only, named after the handle. The process that made it unlinks it when the
// texture goes and at exit; whoever mapped it keeps the mapping, so a reader
// keeps the last picture.
class SharedSegment
{
public:
    // A new segment for `pixelBytes` of pixels under a new handle; null, with
    // the reason in `failure`, when none can be made (nothing is left behind).
    static std::unique_ptr<SharedSegment> Create(const D3D11_TEXTURE2D_DESC &desc, std::uint32_t rowPitch,
                                                 std::size_t pixelBytes, std::string *failure);
    // Maps the segment another process made; null, with the reason, when the
    // handle names none or its header does not fit in it.
    static std::unique_ptr<SharedSegment> Open(HANDLE handle, std::string *failure);
    // How many segments this process has made.
    static int MadeSoFar();
    ~SharedSegment();

    HANDLE handle() const;
    const SharedSegmentHeader &header() const { return *static_cast<const SharedSegmentHeader *>(mapping_); }
    std::uint8_t *pixels() { return static_cast<std::uint8_t *>(mapping_) + sizeof(SharedSegmentHeader); }
    std::size_t pixelBytes() const { return size_ - sizeof(SharedSegmentHeader); }

    // The name of the segment behind a handle.
    static std::string Name(HANDLE handle);
    // Unlinks the segments whose making process is gone; each process does it
    // once when it makes its first device.
    static void RemoveOrphans();

private:
    SharedSegment(std::uint32_t handle, void *mapping, std::size_t size, bool owner);

    std::uint32_t handle_;
    void *mapping_;
    std::size_t size_;
    bool owner_;
};

} // namespace D3D11Soft
