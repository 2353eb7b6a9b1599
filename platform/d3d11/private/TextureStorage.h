#pragma once

#include "FormatTable.h"
#include "d3d11.h"

#include <cstdint>
#include <memory>
#include <string>

namespace D3D11Soft {

class SharedSegment;

// Where one plane of a slice lies in the storage. Rows keep the texture's own
// format; rowPitch may exceed width * bytesPerTexel.
struct PlaneLayout {
    int width = 0;
    int height = 0;
    int bytesPerTexel = 0;
    int rowPitch = 0;
    std::size_t offset = 0; // from the start of the slice
};

// The texels of a 2D texture: every slice holds its planes one after another.
// Several texture objects (on several devices) share one storage through a
// shared handle, so it is reference-counted apart from them. A texture made
// shared keeps its texels in a segment that other processes can map.
class TextureStorage
{
public:
    // Null, with the reason in `failure`, when the memory cannot be had.
    static std::shared_ptr<TextureStorage> Create(const D3D11_TEXTURE2D_DESC &desc, const FormatInfo &format,
                                                  std::string *failure);
    // The storage of another process's shared texture; null, with the reason,
    // when the handle names none or its segment does not hold what its header says.
    static std::shared_ptr<TextureStorage> OpenShared(HANDLE handle, std::string *failure);
    ~TextureStorage();

    const D3D11_TEXTURE2D_DESC &desc() const { return desc_; }
    const FormatInfo &format() const { return format_; }
    int planeCount() const { return format_.planeCount; }
    const PlaneLayout &plane(int index) const { return planes_[index]; }
    int sliceCount() const { return static_cast<int>(desc_.ArraySize); }

    std::uint8_t *row(int slice, int plane, int y)
    {
        return bytes_ + slice * sliceBytes_ + planes_[plane].offset
               + std::size_t(y) * planes_[plane].rowPitch;
    }
    const std::uint8_t *row(int slice, int plane, int y) const
    {
        return const_cast<TextureStorage *>(this)->row(slice, plane, y);
    }

    // Copies rows of width x height texels from source to (x, y) of a plane.
    void writeRect(int slice, int plane, int x, int y, int width, int height, const void *source,
                   std::size_t sourcePitch);
    // Copies a region of a slice given in texels of the first plane, from upload
    // data laid out as the API lays it out: the planes' rows follow each other,
    // each plane's rows as much shorter as the plane is narrower. A planar
    // format's region must start and end on even texels.
    void writeRegion(int slice, int x, int y, int width, int height, const void *source, std::size_t sourcePitch);

    // The handle other devices and processes open it by; null unless made shared.
    HANDLE sharedHandle() const { return handle_; }

private:
    TextureStorage(const D3D11_TEXTURE2D_DESC &desc, const FormatInfo &format);
    std::size_t totalBytes() const { return sliceBytes_ * desc_.ArraySize; }

    D3D11_TEXTURE2D_DESC desc_;
    FormatInfo format_;
    PlaneLayout planes_[3];
    std::size_t sliceBytes_ = 0;
    std::uint8_t *bytes_ = nullptr;
    std::unique_ptr<std::uint8_t[]> ownBytes_;
    std::unique_ptr<SharedSegment> segment_;
    HANDLE handle_ = nullptr;
    bool madeHere_ = false; // in this process's handle table
};

} // namespace D3D11Soft
