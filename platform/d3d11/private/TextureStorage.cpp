#include "TextureStorage.h"

#include "SharedHandles.h"

#include <cstring>
#include <new>

namespace D3D11Soft {

namespace {

// Rows start on 16-byte boundaries so span loops can use wide loads.
constexpr int kRowAlignment = 16;

int AlignedPitch(int bytes) { return (bytes + kRowAlignment - 1) / kRowAlignment * kRowAlignment; }

} // namespace

TextureStorage::TextureStorage(const D3D11_TEXTURE2D_DESC &desc, const FormatInfo &format)
    : desc_(desc), format_(format)
{
    std::size_t offset = 0;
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

std::shared_ptr<TextureStorage> TextureStorage::Create(const D3D11_TEXTURE2D_DESC &desc, const FormatInfo &format)
{
    std::shared_ptr<TextureStorage> storage(new TextureStorage(desc, format));
    const std::size_t total = storage->sliceBytes_ * desc.ArraySize;
    storage->bytes_.reset(new (std::nothrow) std::uint8_t[total]());
    return storage->bytes_ ? storage : nullptr;
}

TextureStorage::~TextureStorage()
{
    if (handle_)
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
        const std::size_t pitch = sourcePitch * pf.bytesPerTexel / (luma.bytesPerTexel * pf.widthDivisor);
        const int rows = height / pf.heightDivisor;
        writeRect(slice, p, x / pf.widthDivisor, y / pf.heightDivisor, width / pf.widthDivisor, rows, from, pitch);
        from += pitch * rows;
    }
}

HANDLE TextureStorage::sharedHandle()
{
    std::call_once(handleOnce_, [this] { handle_ = SharedHandles::Register(shared_from_this()); });
    return handle_;
}

} // namespace D3D11Soft
