/*
 * Lays out and holds the texels of a texture, either in private memory or in a segment shared
 * between processes. The constructor computes the plane layout, and both Create and OpenShared
 * then point bytes_ at memory of at least that size. Writes go from writeRegion, which splits a
 * region into planes, to writeRect, which copies rows. Neither checks bounds, so callers must.
 */
#include "TextureStorage.h"

#include "SharedHandles.h"
#include "SharedSegment.h"

#include <cstring>
#include <new>

namespace D3D11Soft {

namespace {

// Rows start on 16-byte boundaries so span loops can use wide loads.
constexpr int kRowAlignment = 16;

// Rounds up to the next multiple: 40 bytes become 55 / 16 * 16 = 48, while 48 stay 48.
int AlignedPitch(int bytes) { return (bytes + kRowAlignment - 1) / kRowAlignment * kRowAlignment; }

} // namespace

TextureStorage::TextureStorage(const D3D11_TEXTURE2D_DESC &desc, const FormatInfo &format)
    : desc_(desc), format_(format)
{
    std::size_t offset = 0;
    // Each plane starts where the one before it ends. With a 1-byte 100x50 plane and a 2-byte
    // plane halved both ways, both pitches are 112, the second offset is 112 * 50 = 5600, and a
    // slice takes 5600 + 112 * 25 = 8400 bytes.
    for (int p = 0; p < format.planeCount; ++p) {
        const PlaneFormat &pf = format.planes[p];
        PlaneLayout &plane = planes_[p];
        plane.width = static_cast<int>(desc.Width) / pf.widthDivisor;
        plane.height = static_cast<int>(desc.Height) / pf.heightDivisor;
        plane.bytesPerTexel = pf.bytesPerTexel;
        plane.rowPitch = AlignedPitch(plane.width * pf.bytesPerTexel);
        plane.offset = offset;
        offset += std::size_t(plane.rowPitch) * plane.height;
    }
    sliceBytes_ = offset;
}

std::shared_ptr<TextureStorage> TextureStorage::Create(const D3D11_TEXTURE2D_DESC &desc, const FormatInfo &format,
                                                      std::string *failure)
{
    std::shared_ptr<TextureStorage> storage(new TextureStorage(desc, format));
    if (!(desc.MiscFlags & D3D11_RESOURCE_MISC_SHARED)) {
        // The trailing parentheses zero the memory, so a texture made without data starts out as
        // zeros.
        storage->ownBytes_.reset(new (std::nothrow) std::uint8_t[storage->totalBytes()]());
        storage->bytes_ = storage->ownBytes_.get();
        if (!storage->bytes_)
            *failure = "no memory";
        return storage->bytes_ ? storage : nullptr;
    }
    storage->segment_ = SharedSegment::Create(desc, storage->planes_[0].rowPitch, storage->totalBytes(), failure);
    if (!storage->segment_)
        return nullptr;
    storage->bytes_ = storage->segment_->pixels();
    storage->handle_ = storage->segment_->handle();
    // Tells the destructor to take the handle out of the table. Storage from OpenShared leaves
    // this false, as it registered nothing.
    storage->madeHere_ = true;
    SharedHandles::Register(storage->handle_, storage);
    return storage;
}

std::shared_ptr<TextureStorage> TextureStorage::OpenShared(HANDLE handle, std::string *failure)
{
    std::unique_ptr<SharedSegment> segment = SharedSegment::Open(handle, failure);
    if (!segment)
        return nullptr;
    const SharedSegmentHeader &header = segment->header();
    // The description is rebuilt from the header that the segment's maker wrote, so its values are
    // checked below before use.
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = header.width;
    desc.Height = header.height;
    desc.MipLevels = 1;
    desc.ArraySize = header.arraySize;
    desc.Format = DXGI_FORMAT(header.format);
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = header.bindFlags;
    desc.MiscFlags = header.miscFlags;
    const FormatInfo *format = FindTextureFormat(desc.Format);
    // The sizes are bounded before the layout multiplies them.
    constexpr std::uint32_t kMaxEdge = 16384;
    // At 16384 x 16384 x 2048 with 4-byte texels the total is 2^43 bytes, which still fits a
    // 64-bit size.
    constexpr std::uint32_t kMaxSlices = 2048;
    if (!format || desc.Width == 0 || desc.Height == 0 || desc.Width > kMaxEdge || desc.Height > kMaxEdge
        || desc.ArraySize == 0 || desc.ArraySize > kMaxSlices) {
        *failure = "the segment's header describes no texture";
        return nullptr;
    }
    std::shared_ptr<TextureStorage> storage(new TextureStorage(desc, *format));
    // Rows are addressed with the pitch computed here, so it must equal the one the maker wrote
    // with; otherwise rows would be read from the wrong places.
    if (std::uint32_t(storage->planes_[0].rowPitch) != header.rowPitch
        || segment->pixelBytes() < storage->totalBytes()) {
        *failure = "the segment is smaller than its header says";
        return nullptr;
    }
    // Taken before the move below, which leaves the local pointer null.
    storage->bytes_ = segment->pixels();
    storage->segment_ = std::move(segment);
    storage->handle_ = handle;
    return storage;
}

TextureStorage::~TextureStorage()
{
    if (madeHere_)
        SharedHandles::Forget(handle_);
}

void TextureStorage::writeRect(int slice, int plane, int x, int y, int width, int height, const void *source,
                               std::size_t sourcePitch)
{
    const int bytes = planes_[plane].bytesPerTexel;
    const auto *from = static_cast<const std::uint8_t *>(source);
    for (int r = 0; r < height; ++r)
        std::memcpy(row(slice, plane, y + r) + x * bytes, from + r * sourcePitch, std::size_t(width) * bytes);
}

void TextureStorage::writeRegion(int slice, int x, int y, int width, int height, const void *source,
                                 std::size_t sourcePitch)
{
    const auto *from = static_cast<const std::uint8_t *>(source);
    const PlaneFormat &luma = format_.planes[0];
    for (int p = 0; p < format_.planeCount; ++p) {
        const PlaneFormat &pf = format_.planes[p];
        // Multiplying before dividing keeps the result exact. For a 1-byte first plane with pitch
        // 128, a half-width 1-byte plane gets 64 and a half-width 2-byte plane gets 128.
        const std::size_t pitch = sourcePitch * pf.bytesPerTexel / (luma.bytesPerTexel * pf.widthDivisor);
        const int rows = height / pf.heightDivisor;
        writeRect(slice, p, x / pf.widthDivisor, y / pf.heightDivisor, width / pf.widthDivisor, rows, from, pitch);
        // The next plane's data begins right after this one's rows, counted by the region's height
        // and not the texture's.
        from += pitch * rows;
    }
}

} // namespace D3D11Soft
