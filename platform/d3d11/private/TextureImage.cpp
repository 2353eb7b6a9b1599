/*
 * Copies a texture slice into a QImage for the two 4-byte formats that have a QImage counterpart.
 */
#include "TextureImage.h"

#include "TextureStorage.h"

#include <cstring>

namespace D3D11Soft {

std::optional<QImage::Format> ImageFormatOf(DXGI_FORMAT format)
{
    switch (format) {
    case DXGI_FORMAT_B8G8R8A8_UNORM:
        return QImage::Format_ARGB32;
    case DXGI_FORMAT_R8G8B8A8_UNORM:
        return QImage::Format_RGBA8888;
    default:
        return std::nullopt;
    }
}

QImage SliceImage(const TextureStorage &storage, int slice)
{
    const std::optional<QImage::Format> format = ImageFormatOf(storage.desc().Format);
    if (!format)
        return QImage();
    const PlaneLayout &plane = storage.plane(0);
    QImage image(plane.width, plane.height, *format);
    // Copying by row bridges the two pitches, as storage rows are padded to 16 bytes. A failed
    // image allocation leaves a null image, which ends the loop before scanLine is used.
    for (int y = 0; y < plane.height && !image.isNull(); ++y)
        std::memcpy(image.scanLine(y), storage.row(slice, 0, y), std::size_t(plane.width) * 4);
    return image;
}

} // namespace D3D11Soft
