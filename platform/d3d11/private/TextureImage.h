#pragma once

#include "dxgi.h"

#include <QImage>

#include <optional>

namespace D3D11Soft {

class TextureStorage;

// The image format with the byte order of a 4-byte texture format: Format_ARGB32
// is B, G, R, A in memory, Format_RGBA8888 is R, G, B, A.
std::optional<QImage::Format> ImageFormatOf(DXGI_FORMAT format);

// A copy of one slice of a 4-byte texture, in the image format with the same
// byte order (B8G8R8A8 as Format_ARGB32, R8G8B8A8 as Format_RGBA8888); a null
// image for other formats.
QImage SliceImage(const TextureStorage &storage, int slice);

} // namespace D3D11Soft
