/*
 * Turns decoded frames into pictures ready to upload and writes them, one at a time, into a single
 * shared texture. Prepare converts a frame with swscale into the ring slot behind the waiting
 * ones, turning it afterwards if asked; Upload takes the oldest slot and copies it to the texture,
 * which MakeTexture replaces when size or format differ. The ring position and count, the cached
 * converter and the scratch buffer carry over between calls without a lock here, so one caller at
 * a time must use an object.
 */
#include "ReelTexture.h"

#include <dxgi.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace Reelcore {

namespace {

// The matrix the picture's colours were made with, as swscale names it. An
// untagged picture is taken by its size, as players do: HD as BT.709, smaller
// ones as BT.601.
int ColourMatrix(const AVFrame *frame)
{
    switch (frame->colorspace) {
    case AVCOL_SPC_BT709: return SWS_CS_ITU709;
    // Both tags stand for the same BT.601 coefficients, so they share one swscale table.
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M: return SWS_CS_ITU601;
    case AVCOL_SPC_FCC: return SWS_CS_FCC;
    case AVCOL_SPC_SMPTE240M: return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL: return SWS_CS_BT2020;
    // Either side over the limit is enough: 1280x720 gives BT.709, while 720x576 and even 1024x576
    // give BT.601.
    default: return frame->width > 1024 || frame->height > 576 ? SWS_CS_ITU709 : SWS_CS_ITU601;
    }
}

// Pictures the device shows as NV12: it converts them as BT.709.
bool IsEightBit420(const AVFrame *frame)
{
    // The descriptor is null for a format number FFmpeg does not know; such a frame is not treated
    // as NV12.
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    // Three components rule out grey and alpha formats, and a chroma shift of 1 both ways means
    // half width and half height. The even size matters because Prepare and TurnPlane halve the
    // sides for the chroma plane.
    return desc && !(desc->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL)) && desc->nb_components == 3
           && desc->log2_chroma_w == 1 && desc->log2_chroma_h == 1 && desc->comp[0].depth == 8
           && frame->width % 2 == 0 && frame->height % 2 == 0 && ColourMatrix(frame) == SWS_CS_ITU709;
}

// Must be given the original frame: PlainFormat drops the range that the old format name implies,
// so SetUpConverter reads it here and hands it over separately.
bool IsFullRange(const AVFrame *frame)
{
    const AVPixelFormat pixels = static_cast<AVPixelFormat>(frame->format);
    return frame->color_range == AVCOL_RANGE_JPEG || pixels == AV_PIX_FMT_YUVJ420P;
}

// The deprecated full-range formats as their plain twins: with the range given
// apart, swscale keeps it as it is asked to; given the old format, it changed the
// range of an NV12 picture on its own, differently from build to build.
AVPixelFormat PlainFormat(AVPixelFormat format)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    default: return format;
    }
}

// Rounds a row up to a multiple of 64 bytes by adding 63 and clearing the low six bits: 1080
// becomes 1088, 1920 stays 1920.
int AlignedPitch(int bytes)
{
    return (bytes + 63) & ~63;
}

// Copies a plane of width x height elements of type T turned clockwise by
// quarterTurns (1 to 3), tile by tile so that neither side leaves the cache.
template <typename T>
void TurnPlane(const unsigned char *from, int fromPitch, int width, int height, unsigned char *to, int toPitch,
               int quarterTurns)
{
    constexpr int Tile = 32;
    // Offsets are kept in a signed pointer-sized type because the steps below can be negative.
    const ptrdiff_t element = sizeof(T), pitch = toPitch;
    ptrdiff_t origin = 0, stepX = 0, stepY = 0; // where the element (x, y) goes: origin + x stepX + y stepY
    // For one clockwise turn the first source row becomes the last column. With 4x2 one-byte
    // elements and a pitch of 64, origin is 1, stepX 64 and stepY -1: element (0,0) lands at byte
    // 1 and (3,1) at 1 + 192 - 1 = 192, row 3, column 0.
    if (quarterTurns == 1)
        origin = (height - 1) * element, stepX = pitch, stepY = -element;
    else if (quarterTurns == 2)
        origin = (height - 1) * pitch + (width - 1) * element, stepX = -element, stepY = -pitch;
    else
        origin = (width - 1) * pitch, stepX = -pitch, stepY = element;
    for (int top = 0; top < height; top += Tile) {
        for (int left = 0; left < width; left += Tile) {
            // The bounds cut the last tiles short: with height 1080 the tile starting at 1056
            // covers 24 rows.
            for (int y = top; y < std::min(top + Tile, height); ++y) {
                const T *row = reinterpret_cast<const T *>(from + ptrdiff_t(y) * fromPitch);
                unsigned char *const line = to + origin + y * stepY;
                for (int x = left; x < std::min(left + Tile, width); ++x)
                    std::memcpy(line + x * stepX, row + x, sizeof(T));
            }
        }
    }
}

} // namespace

ReelTexture::ReelTexture() = default;

ReelTexture::~ReelTexture()
{
    // Both libraries' free functions accept null, so slots and a converter never used need no
    // check.
    sws_freeContext(scaler);
    for (Picture &picture : pictures)
        av_free(picture.bytes);
    av_free(scratch);
}

bool ReelTexture::Prepare(const AVFrame *frame, int quarterTurns, std::string *reason)
{
    // The free slot lies behind the waiting ones: first 3 and waiting 2 give slot 5 % 4 = 1. With
    // a full ring this would be the oldest waiting picture, hence the caller's IsFull check.
    Picture &picture = pictures[(first + waiting) % Depth];
    const bool nv12 = IsEightBit420(frame);
    const bool sideways = quarterTurns % 2 == 1;
    picture.format = nv12 ? DXGI_FORMAT_NV12 : DXGI_FORMAT_R8G8B8A8_UNORM;
    picture.width = sideways ? frame->height : frame->width;
    picture.height = sideways ? frame->width : frame->height;
    picture.pitch = AlignedPitch(nv12 ? picture.width : picture.width * 4);
    picture.limitedRange = nv12 && !IsFullRange(frame);
    // NV12 adds a half-height chroma plane of the same pitch. A 1920x1080 frame turned sideways is
    // 1080 wide with pitch 1088, so it takes 1088 * 1920 * 3 / 2 = 3133440 bytes.
    const int size = nv12 ? picture.pitch * picture.height * 3 / 2 : picture.pitch * picture.height;
    // Slots only grow, so a steady stream allocates nothing after the first round; a failed
    // allocation records size 0 so that the next frame tries again.
    if (size > picture.size) {
        av_free(picture.bytes);
        picture.bytes = static_cast<unsigned char *>(av_malloc(size));
        picture.size = picture.bytes ? size : 0;
    }
    if (!picture.bytes || !SetUpConverter(frame, nv12, reason))
        return false;
    // A turned frame is converted as it is stored, then turned into the picture.
    const int pitch = quarterTurns == 0 ? picture.pitch : AlignedPitch(nv12 ? frame->width : frame->width * 4);
    const int unturnedSize = nv12 ? pitch * frame->height * 3 / 2 : pitch * frame->height;
    unsigned char *const converted = quarterTurns == 0 ? picture.bytes : Scratch(unturnedSize);
    if (!converted) {
        *reason = "no memory to turn the picture";
        return false;
    }
    // The chroma plane follows the luma plane directly, at pitch times the stored height, which is
    // the layout Upload hands to the texture.
    uint8_t *planes[4] = {converted, nv12 ? converted + pitch * frame->height : nullptr, nullptr, nullptr};
    const int pitches[4] = {pitch, nv12 ? pitch : 0, 0, 0};
    if (sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches) != frame->height) {
        *reason = "picture conversion failed";
        return false;
    }
    if (quarterTurns != 0 && nv12) {
        TurnPlane<uint8_t>(converted, pitch, frame->width, frame->height, picture.bytes, picture.pitch, quarterTurns);
        // U and V bytes are moved as one 16-bit element, since turning them singly would separate
        // the pairs. The plane has half as many elements in each direction.
        TurnPlane<uint16_t>(planes[1], pitch, frame->width / 2, frame->height / 2,
                            picture.bytes + picture.pitch * picture.height, picture.pitch, quarterTurns);
    } else if (quarterTurns != 0) {
        TurnPlane<uint32_t>(converted, pitch, frame->width, frame->height, picture.bytes, picture.pitch, quarterTurns);
    }
    // Counted only after everything succeeded, so a failed conversion leaves the slot free and
    // Upload does not see it.
    ++waiting;
    return true;
}

unsigned char *ReelTexture::Scratch(int size)
{
    // The contents are not kept when the buffer grows; Prepare overwrites it for each turned
    // frame.
    if (size > scratchSize) {
        av_free(scratch);
        scratch = static_cast<unsigned char *>(av_malloc(size));
        scratchSize = scratch ? size : 0;
    }
    return scratch;
}

bool ReelTexture::SetUpConverter(const AVFrame *frame, bool nv12, std::string *reason)
{
    SwsContext *const previous = scaler;
    const AVPixelFormat source = PlainFormat(static_cast<AVPixelFormat>(frame->format));
    // The call returns the same context while size, formats and flags match, and otherwise frees
    // it and builds another, so the old pointer must not be used afterwards. Point sampling
    // suffices for NV12, where no plane changes size; RGBA needs its chroma enlarged.
    scaler = sws_getCachedContext(scaler, frame->width, frame->height, source, frame->width, frame->height,
                                  nv12 ? AV_PIX_FMT_NV12 : AV_PIX_FMT_RGBA, nv12 ? SWS_POINT : SWS_BILINEAR, nullptr,
                                  nullptr, nullptr);
    if (!scaler) {
        *reason = "no converter from " + std::string(av_get_pix_fmt_name(source));
        return false;
    }
    const bool full = IsFullRange(frame);
    const int colorspace = ColourMatrix(frame);
    // The cached context is not matched by range or matrix, so a change in either has to be
    // applied here.
    if (scaler != previous || full != fullRange || colorspace != scalerColorspace) {
        // NV12 keeps the picture's range (the shader expands it); RGBA is full range.
        const int *coefficients = sws_getCoefficients(colorspace);
        // Brightness 0 with contrast and saturation of 1 << 16, which is 1.0 in 16.16 fixed point,
        // leaves the colours unadjusted.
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
    // The reference stays good after the slot is given back, because only a later Prepare writes
    // to it.
    const Picture &picture = pictures[first];
    first = (first + 1) % Depth;
    --waiting;
    const bool sameTexture = texture && textureDesc.Width == UINT(picture.width)
                             && textureDesc.Height == UINT(picture.height) && textureDesc.Format == picture.format;
    // The picture has already left the ring, so a failure here drops it instead of trying it
    // again.
    if (!sameTexture && !MakeTexture(picture, reason))
        return false;
    context->UpdateSubresource(texture.Get(), 0, nullptr, picture.bytes, picture.pitch, 0);
    // Taken from the picture now shown, not from the newest one prepared, which may differ in
    // range.
    limitedRange = picture.limitedRange;
    return true;
}

bool ReelTexture::MakeTexture(const Picture &picture, std::string *reason)
{
    // Made on first need and kept for later textures.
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
    // Sharing has to be asked for at creation, or GetSharedHandle below fails.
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
    // Recorded only on success, because Upload compares the next picture with it.
    textureDesc = desc;
    handle.format = picture.format == DXGI_FORMAT_NV12 ? Lumo::TextureYuvTwoPlane : Lumo::TextureRgba8888;
    handle.flag = 0;
    handle.handles[0] = sharedHandle;
    // Stays set until TakeNewTexture reads it, so uploads in between do not lose the notice.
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
