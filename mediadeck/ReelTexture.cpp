#include "ReelTexture.h"

#include <dxgi.h>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace Reelcore {

namespace {

// Pictures the device shows as NV12 without a colour conversion.
bool IsEightBit420(const AVFrame *frame)
{
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    return desc && !(desc->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL)) && desc->nb_components == 3
           && desc->log2_chroma_w == 1 && desc->log2_chroma_h == 1 && desc->comp[0].depth == 8
           && frame->width % 2 == 0 && frame->height % 2 == 0;
}

bool IsFullRange(const AVFrame *frame)
{
    const AVPixelFormat pixels = static_cast<AVPixelFormat>(frame->format);
    return frame->color_range == AVCOL_RANGE_JPEG || pixels == AV_PIX_FMT_YUVJ420P;
}

int AlignedPitch(int bytes)
{
    return (bytes + 63) & ~63;
}

} // namespace

ReelTexture::ReelTexture() = default;

ReelTexture::~ReelTexture()
{
    sws_freeContext(scaler);
    for (Picture &picture : pictures)
        av_free(picture.bytes);
}

bool ReelTexture::Prepare(const AVFrame *frame, std::string *reason)
{
    Picture &picture = pictures[(first + waiting) % Depth];
    const bool nv12 = IsEightBit420(frame);
    picture.format = nv12 ? DXGI_FORMAT_NV12 : DXGI_FORMAT_R8G8B8A8_UNORM;
    picture.width = frame->width;
    picture.height = frame->height;
    picture.pitch = AlignedPitch(nv12 ? frame->width : frame->width * 4);
    picture.limitedRange = nv12 && !IsFullRange(frame);
    const int size = nv12 ? picture.pitch * picture.height * 3 / 2 : picture.pitch * picture.height;
    if (size > picture.size) {
        av_free(picture.bytes);
        picture.bytes = static_cast<unsigned char *>(av_malloc(size));
        picture.size = picture.bytes ? size : 0;
    }
    if (!picture.bytes || !SetUpConverter(frame, nv12, reason))
        return false;
    uint8_t *planes[4] = {picture.bytes, nv12 ? picture.bytes + picture.pitch * picture.height : nullptr, nullptr,
                          nullptr};
    const int pitches[4] = {picture.pitch, nv12 ? picture.pitch : 0, 0, 0};
    if (sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches) != frame->height) {
        *reason = "picture conversion failed";
        return false;
    }
    ++waiting;
    return true;
}

bool ReelTexture::SetUpConverter(const AVFrame *frame, bool nv12, std::string *reason)
{
    SwsContext *const previous = scaler;
    const AVPixelFormat source = static_cast<AVPixelFormat>(frame->format);
    scaler = sws_getCachedContext(scaler, frame->width, frame->height, source, frame->width, frame->height,
                                  nv12 ? AV_PIX_FMT_NV12 : AV_PIX_FMT_RGBA, nv12 ? SWS_POINT : SWS_BILINEAR, nullptr,
                                  nullptr, nullptr);
    if (!scaler) {
        *reason = "no converter from " + std::string(av_get_pix_fmt_name(source));
        return false;
    }
    const bool full = IsFullRange(frame);
    const int colorspace = frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
    if (scaler != previous || full != fullRange || colorspace != scalerColorspace) {
        // NV12 keeps the picture's range (the shader expands it); RGBA is full range.
        const int *coefficients = sws_getCoefficients(colorspace);
        sws_setColorspaceDetails(scaler, coefficients, full, coefficients, nv12 ? full : 1, 0, 1 << 16, 1 << 16);
        fullRange = full;
        scalerColorspace = colorspace;
    }
    return true;
}

bool ReelTexture::Upload(std::string *reason)
{
    if (waiting == 0)
        return false;
    const Picture &picture = pictures[first];
    first = (first + 1) % Depth;
    --waiting;
    const bool sameTexture = texture && textureDesc.Width == UINT(picture.width)
                             && textureDesc.Height == UINT(picture.height) && textureDesc.Format == picture.format;
    if (!sameTexture && !MakeTexture(picture, reason))
        return false;
    context->UpdateSubresource(texture.Get(), 0, nullptr, picture.bytes, picture.pitch, 0);
    limitedRange = picture.limitedRange;
    return true;
}

bool ReelTexture::MakeTexture(const Picture &picture, std::string *reason)
{
    if (!device
        && FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                    device.GetAddressOf(), nullptr, context.GetAddressOf()))) {
        *reason = "no Direct3D device";
        return false;
    }
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = UINT(picture.width);
    desc.Height = UINT(picture.height);
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = picture.format;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    desc.MiscFlags = D3D11_RESOURCE_MISC_SHARED;
    Microsoft::WRL::ComPtr<IDXGIResource> shared;
    HANDLE sharedHandle = nullptr;
    HRESULT result = device->CreateTexture2D(&desc, nullptr, texture.ReleaseAndGetAddressOf());
    if (SUCCEEDED(result))
        result = texture.As(&shared);
    if (SUCCEEDED(result))
        result = shared->GetSharedHandle(&sharedHandle);
    if (FAILED(result)) {
        *reason = "shared texture of " + std::to_string(picture.width) + "x" + std::to_string(picture.height)
                  + " failed (" + std::to_string(result) + ")";
        texture.Reset();
        return false;
    }
    textureDesc = desc;
    handle.format = picture.format == DXGI_FORMAT_NV12 ? Lumo::TextureYuvTwoPlane : Lumo::TextureRgba8888;
    handle.flag = 0;
    handle.handles[0] = sharedHandle;
    newTexture = true;
    return true;
}

bool ReelTexture::TakeNewTexture()
{
    const bool taken = newTexture;
    newTexture = false;
    return taken;
}

} // namespace Reelcore
