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
    av_free(staging);
}

bool ReelTexture::Prepare(const AVFrame *frame, std::string *reason)
{
    const bool nv12 = IsEightBit420(frame);
    const DXGI_FORMAT wanted = nv12 ? DXGI_FORMAT_NV12 : DXGI_FORMAT_R8G8B8A8_UNORM;
    const AVPixelFormat target = nv12 ? AV_PIX_FMT_NV12 : AV_PIX_FMT_RGBA;
    if (wanted != format || frame->width != width || frame->height != height) {
        format = wanted;
        width = frame->width;
        height = frame->height;
        pitch = AlignedPitch(nv12 ? width : width * 4);
        texture.Reset();
    }
    const int bytes = nv12 ? pitch * height * 3 / 2 : pitch * height;
    if (bytes > stagingBytes) {
        av_free(staging);
        staging = static_cast<unsigned char *>(av_malloc(bytes));
        stagingBytes = staging ? bytes : 0;
    }
    scaler = sws_getCachedContext(scaler, width, height, static_cast<AVPixelFormat>(frame->format), width, height,
                                  target, nv12 ? SWS_POINT : SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!staging || !scaler) {
        *reason = "no converter from " + std::string(av_get_pix_fmt_name(static_cast<AVPixelFormat>(frame->format)));
        return false;
    }
    const bool full = IsFullRange(frame);
    const int *coefficients = sws_getCoefficients(frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
    // NV12 keeps the picture's range (the shader expands it); RGBA is full range.
    sws_setColorspaceDetails(scaler, coefficients, full, coefficients, nv12 ? full : 1, 0, 1 << 16, 1 << 16);
    limitedRange = nv12 && !full;
    uint8_t *planes[4] = {staging, nv12 ? staging + pitch * height : nullptr, nullptr, nullptr};
    const int pitches[4] = {pitch, nv12 ? pitch : 0, 0, 0};
    if (sws_scale(scaler, frame->data, frame->linesize, 0, height, planes, pitches) != height) {
        *reason = "picture conversion failed";
        return false;
    }
    return true;
}

bool ReelTexture::Upload(std::string *reason)
{
    if (!staging || !width)
        return false;
    if (!texture && !MakeTexture(reason))
        return false;
    context->UpdateSubresource(texture.Get(), 0, nullptr, staging, pitch, 0);
    return true;
}

bool ReelTexture::MakeTexture(std::string *reason)
{
    if (!device
        && FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                    device.GetAddressOf(), nullptr, context.GetAddressOf()))) {
        *reason = "no Direct3D device";
        return false;
    }
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = UINT(width);
    desc.Height = UINT(height);
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = format;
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
        *reason = "shared texture of " + std::to_string(width) + "x" + std::to_string(height) + " failed ("
                  + std::to_string(result) + ")";
        texture.Reset();
        return false;
    }
    handle.format = format == DXGI_FORMAT_NV12 ? Lumo::TextureYuvTwoPlane : Lumo::TextureRgba8888;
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
