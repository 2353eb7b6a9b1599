// Textures from image files and back, through Qt's image readers and writers.

#include "Blob.h"
#include "DeviceContext.h"
#include "DeviceLog.h"
#include "Texture2D.h"
#include "TextureImage.h"
#include "d3dx11.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <mutex>

using namespace D3D11Soft;

namespace {

// Zero counts as unset, so a zero-filled load info selects the same defaults as the two named
// constants.
bool FromFile(UINT value) { return value == 0 || value == D3DX11_DEFAULT || value == D3DX11_FROM_FILE; }

// Size comes from the image, which must therefore already be scaled. There is one mip level
// whatever the load info asks for, matching the single block of pixel data that LoadTexture
// supplies.
D3D11_TEXTURE2D_DESC TextureDescFor(const QImage &image, DXGI_FORMAT format, const D3DX11_IMAGE_LOAD_INFO *info)
{
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = static_cast<UINT>(image.width());
    desc.Height = static_cast<UINT>(image.height());
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = format;
    desc.SampleDesc = {1, 0};
    desc.Usage = info ? info->Usage : D3D11_USAGE_DEFAULT;
    desc.BindFlags = info && !FromFile(info->BindFlags) ? info->BindFlags : UINT(D3D11_BIND_SHADER_RESOURCE);
    desc.MiscFlags = info && !FromFile(info->MiscFlags) ? info->MiscFlags : 0;
    return desc;
}

HRESULT LoadTexture(ID3D11Device *device, const QString &path, D3DX11_IMAGE_LOAD_INFO *info,
                    ID3D11Resource **texture)
{
    const DXGI_FORMAT format = !info || FromFile(info->Format) ? DXGI_FORMAT_R8G8B8A8_UNORM : info->Format;
    // Checked before the file is opened, so an unsupported format fails without any disk access.
    const std::optional<QImage::Format> imageFormat = ImageFormatOf(format);
    if (!imageFormat)
        return LogFailure(E_INVALIDARG, "D3DX11CreateTextureFromFile: format {} is not supported", int(format));
    QImageReader reader(path);
    // The content decides, not the file name: a PNG named .jpg still loads.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return LogFailure(QFileInfo::exists(path) ? E_FAIL : D3D11_ERROR_FILE_NOT_FOUND,
                          "D3DX11CreateTextureFromFile: cannot read {}: {}", path.toStdString(),
                          reader.errorString().toStdString());
    // Scaling needs both sizes; if only one is given, the file's own size is kept. The aspect
    // ratio is not preserved, so a 200x100 image asked for as 64x64 is squeezed.
    if (info && !FromFile(info->Width) && !FromFile(info->Height))
        image = image.scaled(int(info->Width), int(info->Height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Conversion comes last because scaling may change the pixel format, and the bytes handed over
    // below must match the texture's format.
    image = image.convertToFormat(*imageFormat);
    const D3D11_TEXTURE2D_DESC desc = TextureDescFor(image, format, info);
    // This points into image, which must stay alive and unchanged until CreateTexture2D returns.
    // QImage may pad its rows, so the pitch is bytesPerLine and not width times texel size.
    const D3D11_SUBRESOURCE_DATA data = {image.constBits(), static_cast<UINT>(image.bytesPerLine()), 0};
    ID3D11Texture2D *made = nullptr;
    const HRESULT hr = device->CreateTexture2D(&desc, &data, &made);
    *texture = made;
    return hr;
}

// Null means the format cannot be written; both save functions turn that into E_INVALIDARG before
// they read the texture.
const char *WriterFormat(D3DX11_IMAGE_FILE_FORMAT format)
{
    switch (format) {
    case D3DX11_IFF_BMP:
        return "BMP";
    case D3DX11_IFF_JPG:
        return "JPG";
    case D3DX11_IFF_PNG:
        return "PNG";
    }
    return nullptr;
}

} // namespace

// The load runs to its end within this call and the thread pump is ignored. When given, result
// receives the same code as the return value, except when the arguments are refused, where it is
// left untouched.
HRESULT D3DX11CreateTextureFromFileW(ID3D11Device *device, LPCWSTR srcFile, D3DX11_IMAGE_LOAD_INFO *loadInfo,
                                     ID3DX11ThreadPump *, ID3D11Resource **texture, HRESULT *result)
{
    if (!device || !srcFile || !texture)
        return E_INVALIDARG;
    *texture = nullptr;
    const HRESULT hr = LoadTexture(device, QString::fromWCharArray(srcFile), loadInfo, texture);
    if (result)
        *result = hr;
    return hr;
}

namespace {

// The first slice of the texture as an image, read under the device's lock; null
// for a format that cannot be saved.
HRESULT ReadSavedImage(ID3D11DeviceContext *context, ID3D11Resource *srcTexture, QImage &image)
{
    auto *ownContext = dynamic_cast<DeviceContext *>(context);
    auto *texture = dynamic_cast<Texture2D *>(srcTexture);
    // The casts give null for a null pointer as well as for an object of another implementation,
    // so both end here.
    if (!ownContext || !texture)
        return E_INVALIDARG;
    {
        // The lock covers only the reading of the slice; encoding and writing happen after it is
        // released and do not hold up drawing.
        std::lock_guard<std::recursive_mutex> guard(ownContext->device().contextLock());
        image = SliceImage(texture->storage(), 0);
    }
    if (image.isNull())
        return LogFailure(E_INVALIDARG, "D3DX11SaveTexture: format {} cannot be saved", int(texture->desc().Format));
    return S_OK;
}

} // namespace

HRESULT D3DX11SaveTextureToFileW(ID3D11DeviceContext *context, ID3D11Resource *srcTexture,
                                 D3DX11_IMAGE_FILE_FORMAT format, LPCWSTR destFile)
{
    const char *writerFormat = WriterFormat(format);
    if (!destFile || !writerFormat)
        return E_INVALIDARG;
    QImage image;
    const HRESULT hr = ReadSavedImage(context, srcTexture, image);
    if (FAILED(hr))
        return hr;
    const QString path = QString::fromWCharArray(destFile);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile file(path);
    // The order matters: commit runs only once the whole image has been encoded without error.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, writerFormat) || !file.commit())
        return LogFailure(E_FAIL, "D3DX11SaveTextureToFile: cannot write {}: {}", path.toStdString(),
                          file.errorString().toStdString());
    return S_OK;
}

HRESULT D3DX11SaveTextureToMemory(ID3D11DeviceContext *context, ID3D11Resource *srcTexture,
                                  D3DX11_IMAGE_FILE_FORMAT format, ID3D10Blob **destBuf, UINT flags)
{
    const char *writerFormat = WriterFormat(format);
    // No flags are supported, so a value other than 0 is refused rather than ignored.
    if (!destBuf || !writerFormat || flags != 0)
        return E_INVALIDARG;
    *destBuf = nullptr;
    QImage image;
    const HRESULT hr = ReadSavedImage(context, srcTexture, image);
    if (FAILED(hr))
        return hr;
    QByteArray bytes;
    // The buffer writes into bytes, which is declared first so that it outlives it.
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, writerFormat))
        return LogFailure(E_FAIL, "D3DX11SaveTextureToMemory: the image cannot be encoded");
    *destBuf = Blob::Create(bytes);
    return *destBuf ? S_OK : E_OUTOFMEMORY;
}
