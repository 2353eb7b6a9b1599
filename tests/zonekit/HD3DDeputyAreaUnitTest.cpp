/*
 * Checks a deputy area unit by handing it pictures and geometry, rendering it and looking at the
 * result. Most tests set up a device bench, give the deputy corners, an output rectangle, a
 * constant block and a picture (as views, shared handles or raw bytes), then read pixels back from
 * the canvas. The two threading tests at the end render through a context that only records
 * constant blocks, while a second thread changes the deputy, and sort each recorded block by the
 * state it shows. Corners are given in a space shifted by a fixed margin, which the expected pixel
 * positions leave out.
 */
#include "AreaRenderFixtures.h"
#include "AreaUnitFixtures.h"
#include "TestPatience.h"

#include "area/HD3DDeputyAreaUnit.h"
#include "area/IHD3DAreaUnitBase.h"

#include <D3D11TestHooks.h>
#include <HSimulativeArea.h>
#include <HSysConfigInfo.h>
#include <HUpdateTextureHandle.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace AreaRenderFixtures;
using Lumo::HD3DDeputyAreaUnit;

namespace {

const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255), kBlack(0, 0, 0);
// Added to unit corners and to the output rectangle alike, so it cancels out in canvas pixels: a
// unit corner at 310 against an output starting at 300 lands on pixel 10.
constexpr float kMargin = 300.0f;

// A deputy on the bench's device mirroring a unit at the given output
// rectangle (the unit's corners carry the canvas margin).
struct Mirror {
    // Takes canvas pixels and adds the margin itself; callers that set corners directly on the
    // deputy must add it by hand. The output rectangle is 2000 x 2000, the size given to Init, so
    // one unit of corner space is one canvas pixel. A left greater than right gives a mirrored
    // unit.
    Mirror(Bench &bench, float left, float top, float right, float bottom, int pages = 0) : deputy(7)
    {
        deputy.Init(2000, 2000, bench.canvas.device(), pages);
        DirectX::XMFLOAT4X4 corners = Corners(left + kMargin, top + kMargin, right + kMargin, bottom + kMargin);
        deputy.UpdateAreaSize(&corners);
        deputy.SetD3DVertex(Corners(kMargin, kMargin, kMargin + 2000, kMargin + 2000));
    }
    // The unit's block for a picture of one B8G8R8A8 view.
    void ShowPicture(Bench &bench, const QImage &picture, Lumo::CBItemFrame block = {})
    {
        // Format and sizes are overwritten from the picture, so a caller can pass a block that
        // sets only other fields, such as clip or alignment, and keep those.
        block.textureFormat = 5;
        block.textureWidth = picture.width();
        block.textureHeight = picture.height();
        deputy.SyncCBItemFrame(&block);
        ID3D11ShaderResourceView *view = bench.View(picture);
        deputy.SyncTextureResourceViews(5, picture.width(), picture.height(), &view, 1, 0, 0);
    }
    HD3DDeputyAreaUnit deputy;
};

// The -1 start values match no real format code or view count, so a callback that never ran fails
// the comparisons.
struct Handed {
    int textureFormat = -1;
    int count = -1;
};

// Has the signature the deputy's callback needs. State travels through `user`, which must point to
// a Handed that is still alive whenever the deputy calls.
void RecordViews(void *user, int, int textureFormat, int, int, ID3D11ShaderResourceView **, int count, int, int)
{
    auto *handed = static_cast<Handed *>(user);
    handed->textureFormat = textureFormat;
    handed->count = count;
}

// A simulated area at (x, y) in simulated-screen pixels, unrotated.
Lumo::HSimulativeArea Region(int x, int y, int width, int height)
{
    // The rectangle is stored twice, as corner matrix and as x, y, width and height. Both must
    // describe the same pixels, so change them together.
    Lumo::HSimulativeArea area;
    area.vertex.matrix = Corners(float(x), float(y), float(x + width), float(y + height));
    area.x = x;
    area.y = y;
    area.width = width;
    area.height = height;
    return area;
}

// A context that keeps a copy of every constant block uploaded through it and
// draws nothing, so that a render's uploads can be read back on its thread.
class BlockRecorder final : public ID3D11DeviceContext {
public:
    // In upload order. The vector has no lock: only the thread that renders may touch it.
    std::vector<Lumo::CBItemFrame> blocks;

    void UpdateSubresource(ID3D11Resource *resource, UINT, const D3D11_BOX *, const void *data, UINT, UINT) override
    {
        ComPtr<ID3D11Buffer> buffer;
        D3D11_BUFFER_DESC desc{};
        // A resource that is not a buffer fails the query and leaves `desc` zeroed, so its bind
        // flags are 0 and the next test drops it. Vertex and index uploads are dropped there too.
        if (SUCCEEDED(resource->QueryInterface(IID_ID3D11Buffer, Slot(buffer))))
            buffer->GetDesc(&desc);
        if (!(desc.BindFlags & D3D11_BIND_CONSTANT_BUFFER))
            return;
        blocks.emplace_back();
        // Copies a whole CBItemFrame whatever the buffer's size, so each constant buffer updated
        // through this context must be fed from at least that many bytes.
        std::memcpy(&blocks.back(), data, sizeof(Lumo::CBItemFrame));
    }

    HRESULT QueryInterface(REFIID, void **object) override
    {
        *object = nullptr;
        // The out pointer is nulled and the query fails, so a caller cannot reach a newer context
        // interface and upload around the recorder.
        return E_NOINTERFACE;
    }
    // The count is a constant because the recorder lives on its test's stack: no Release may
    // destroy it, and references do not keep it alive.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    void GetDevice(ID3D11Device **device) override { *device = nullptr; }
    void IASetInputLayout(ID3D11InputLayout *) override {}
    void IASetVertexBuffers(UINT, UINT, ID3D11Buffer *const *, const UINT *, const UINT *) override {}
    void IASetIndexBuffer(ID3D11Buffer *, DXGI_FORMAT, UINT) override {}
    void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY) override {}
    void VSSetShader(ID3D11VertexShader *, ID3D11ClassInstance *const *, UINT) override {}
    void VSSetConstantBuffers(UINT, UINT, ID3D11Buffer *const *) override {}
    void PSSetShader(ID3D11PixelShader *, ID3D11ClassInstance *const *, UINT) override {}
    void PSSetConstantBuffers(UINT, UINT, ID3D11Buffer *const *) override {}
    void PSSetShaderResources(UINT, UINT, ID3D11ShaderResourceView *const *) override {}
    void PSSetSamplers(UINT, UINT, ID3D11SamplerState *const *) override {}
    void GSSetShader(ID3D11GeometryShader *, ID3D11ClassInstance *const *, UINT) override {}
    void GSSetConstantBuffers(UINT, UINT, ID3D11Buffer *const *) override {}
    void RSSetViewports(UINT, const D3D11_VIEWPORT *) override {}
    // Reports no viewports, as RSGetState reports no state, so code that saves and restores them
    // gets defined values instead of uninitialised ones.
    void RSGetViewports(UINT *count, D3D11_VIEWPORT *) override { *count = 0; }
    void RSSetState(ID3D11RasterizerState *) override {}
    void RSGetState(ID3D11RasterizerState **state) override { *state = nullptr; }
    void OMSetRenderTargets(UINT, ID3D11RenderTargetView *const *, ID3D11DepthStencilView *) override {}
    void OMSetBlendState(ID3D11BlendState *, const FLOAT[4], UINT) override {}
    void OMGetRenderTargets(UINT, ID3D11RenderTargetView **, ID3D11DepthStencilView **) override {}
    void ClearRenderTargetView(ID3D11RenderTargetView *, const FLOAT[4]) override {}
    void CopySubresourceRegion(ID3D11Resource *, UINT, UINT, UINT, UINT, ID3D11Resource *, UINT, const D3D11_BOX *) override {}
    void CopyResource(ID3D11Resource *, ID3D11Resource *) override {}
    // Mapping fails, which leaves UpdateSubresource as the one way to send a block through this
    // context. A block written by mapping would not be recorded.
    HRESULT Map(ID3D11Resource *, UINT, D3D11_MAP, UINT, D3D11_MAPPED_SUBRESOURCE *) override { return E_INVALIDARG; }
    void Unmap(ID3D11Resource *, UINT) override {}
    void Draw(UINT, UINT) override {}
    void DrawIndexed(UINT, UINT, INT) override {}
    void ClearState() override {}
    void Flush() override {}
};

// Blocks are copied to and from int arrays of this length with sizeof(CBItemFrame) bytes, which
// relies on the struct being a whole number of 32-bit words.
constexpr int kWords = int(sizeof(Lumo::CBItemFrame) / sizeof(int));

// A block whose every 32-bit word holds `tag`; the tags read as harmless floats.
Lumo::CBItemFrame TaggedBlock(int tag)
{
    int words[kWords];
    // With one value in all words, a single foreign word is enough to show that two blocks were
    // mixed.
    std::fill(std::begin(words), std::end(words), tag);
    Lumo::CBItemFrame block;
    std::memcpy(&block, words, sizeof(block));
    return block;
}

// Words the deputy writes itself: the background's mode and colour, what a
// mapped draw has already applied (clip, mirroring, fitting) and the sizes.
bool WrittenByTheDeputy(size_t offset)
{
    using Lumo::CBItemFrame;
    // Takes a byte offset and relies on the member order of CBItemFrame: a field added between
    // `color` and `pageOffset`, for example, is left out of the check without notice. Ranges stop
    // before their last named member, except the clip range, which includes `textureMode`.
    return offset == offsetof(CBItemFrame, renderMode) ||
           (offset >= offsetof(CBItemFrame, color) && offset < offsetof(CBItemFrame, pageOffset)) ||
           (offset >= offsetof(CBItemFrame, clip) && offset <= offsetof(CBItemFrame, textureMode)) ||
           offset == offsetof(CBItemFrame, disableStretch) ||
           (offset >= offsetof(CBItemFrame, areaWidth) && offset < offsetof(CBItemFrame, keepAspectRatio));
}

// The tag of an uploaded block, or 0 when its words come from both blocks.
int TagOf(const Lumo::CBItemFrame &block)
{
    int words[kWords];
    std::memcpy(words, &block, sizeof(block));
    // Zero means "no word looked at yet" as well as "mixed", so a real tag must not be 0. With
    // words A, A, B the first sets the tag, the second agrees and the third returns 0.
    int tag = 0;
    for (int i = 0; i < kWords; ++i) {
        if (WrittenByTheDeputy(size_t(i) * sizeof(int)))
            continue;
        if (tag != 0 && words[i] != tag)
            return 0;
        tag = words[i];
    }
    return tag;
}

// What a render thread uploaded while another thread kept changing the
// deputy between two states: blocks of each state, and blocks of neither.
struct Uploads {
    // Indexed by the number given to `change`, so seen[1] counts the blocks that show the state
    // set by change(1).
    int seen[2] = {0, 0};
    int torn = 0;
};

// Renders at least 2000 frames, and on until blocks of both states have been
// uploaded, while another thread calls `change` with 0, 1, 0, 1...; `stateOf`
// says which state a block shows (-1: a mix of both).
Uploads RenderWhileChanging(const std::function<void(BlockRecorder &)> &render, const std::function<void(int)> &change,
                            const std::function<int(const Lumo::CBItemFrame &)> &stateOf)
{
    BlockRecorder recorder;
    std::atomic<bool> rendering{true};
    std::thread changer([&] {
        // `rendering` is atomic because this loop reads it while the render loop's thread clears
        // it. The changer runs without pauses, so that changes fall at many different points of a
        // frame.
        for (int i = 0; rendering; ++i)
            change(i % 2);
    });
    Uploads uploads;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestPatience::EffectMs);
    // The deadline bounds only the frames after the first 2000. If one state never shows up, the
    // loop still ends, and the caller's check that both were seen fails instead of the test
    // hanging.
    for (int frame = 0; frame < 2000 || ((!uploads.seen[0] || !uploads.seen[1]) &&
                                         std::chrono::steady_clock::now() < deadline);
         ++frame) {
        render(recorder);
        for (const Lumo::CBItemFrame &block : recorder.blocks) {
            // Must be negative, 0 or 1, as it indexes a two-element array.
            const int state = stateOf(block);
            if (state < 0)
                ++uploads.torn;
            else
                ++uploads.seen[state];
        }
        // Without this the blocks of earlier frames would be counted again on each later frame.
        recorder.blocks.clear();
    }
    // Has to come before the join: the changer leaves its loop only when it sees this flag
    // cleared.
    rendering = false;
    changer.join();
    return uploads;
}

// A shared texture on the bench's device, one initial-data block per slice.
ComPtr<ID3D11Texture2D> SharedTexture(Bench &bench, DXGI_FORMAT format, int width, int height,
                                      const std::vector<std::vector<unsigned char>> &slices, int pitch)
{
    std::vector<D3D11_SUBRESOURCE_DATA> data;
    // The entries point into `slices` without copying, which holds because the caller's vectors
    // outlive the creation call. There must be one entry per array slice, hence the array size
    // taken from the same vector.
    for (const std::vector<unsigned char> &slice : slices)
        data.push_back(D3D11_SUBRESOURCE_DATA{slice.data(), UINT(pitch), 0});
    ComPtr<ID3D11Texture2D> texture;
    CreateTexture(bench.canvas.device(),
                  TextureDesc(UINT(width), UINT(height), format, UINT(slices.size()), D3D11_RESOURCE_MISC_SHARED),
                  data.data(), texture.ReleaseAndGetAddressOf());
    return texture;
}

std::vector<unsigned char> BytesOf(const QImage &picture)
{
    // ARGB32 pixels lie in memory as B, G, R, A on a little-endian machine, which is the byte
    // order of B8G8R8A8. At four bytes a pixel the rows have no padding, so a 4-pixel row has a
    // pitch of 16.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    return std::vector<unsigned char>(argb.constBits(), argb.constBits() + argb.sizeInBytes());
}

// One raw ARGB32 picture of one colour, handed to the deputy as its unit's data callback would.
bool HandRawPicture(Bench &bench, HD3DDeputyAreaUnit &deputy, const std::shared_ptr<Lumo::HRWLock> &lock,
                    const QColor &colour)
{
    // The picture is gone when this function returns, and callers render afterwards, so the deputy
    // has to take the bytes during the call.
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(colour);
    void *planes[1] = {picture.bits()};
    int pitches[1] = {int(picture.bytesPerLine())};
    return deputy.CreateTextureAndUpdateData(bench.canvas.context(), lock, 5, 4, 4, planes, pitches, 4, 4);
}

} // namespace

// Each shared hand-over brings a new format or content size; the block the
// deputy draws with follows on the next frame.
TEST(DeputyAreaUnit, SharedPicturesOfAnotherFormatOrSizeDrawRight)
{
    Bench bench(40, 40);
    Mirror mirror(bench, 0, 0, 40, 40);
    // One record serves all three hand-overs and its format stays 5, even for the NV12 texture.
    // The deputy therefore has to go by the opened texture to draw the second picture right.
    Lumo::HUpdateTextureHandle record;
    record.format = 5;

    const ComPtr<ID3D11Texture2D> blue =
        SharedTexture(bench, DXGI_FORMAT_B8G8R8A8_UNORM, 4, 4, {BytesOf(Bands(4, 4, {kBlue}))}, 16);
    record.handles[0] = SharedHandleOf(blue.Get());
    ASSERT_TRUE(mirror.deputy.SyncTextureShareds(&record, 0, 0, 1, 4, 4));
    mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
    EXPECT_TRUE(Near(bench.Pixel(20, 20), kBlue));

    // 8 x 8 NV12 of one red (full range, BT.709): the Y rows, then the U, V rows.
    std::vector<unsigned char> yuv(8 * 8, 54);
    // NV12 keeps one U, V pair for each 2 x 2 pixels: 8 x 8 needs 64 Y bytes and 16 pairs, 96
    // bytes in all. For full red, Y is 0.2126 * 255 = 54, U is 128 - 54 / 1.8556 = 99, and V comes
    // to about 255.
    for (int i = 0; i < 4 * 4; ++i) {
        yuv.push_back(99);
        yuv.push_back(255);
    }
    // A single initial-data entry covers both planes: the chroma rows follow the luma rows at the
    // same pitch of 8.
    const ComPtr<ID3D11Texture2D> nv12 = SharedTexture(bench, DXGI_FORMAT_NV12, 8, 8, {yuv}, 8);
    record.handles[0] = SharedHandleOf(nv12.Get());
    ASSERT_TRUE(mirror.deputy.SyncTextureShareds(&record, 0, 0, 1, 8, 8));
    mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
    const QColor seen = bench.Pixel(20, 20);
    // Loose bounds instead of an exact colour, since rounding in the 8-bit YUV values and their
    // conversion shifts the channels a little.
    EXPECT_GT(seen.red(), 230) << seen.name().toStdString();
    EXPECT_LT(seen.green(), 25) << seen.name().toStdString();
    EXPECT_LT(seen.blue(), 25) << seen.name().toStdString();

    // Content twice as wide as the texture: two tiles side by side.
    const ComPtr<ID3D11Texture2D> tiles = SharedTexture(
        bench, DXGI_FORMAT_B8G8R8A8_UNORM, 4, 4, {BytesOf(Bands(4, 4, {kGreen})), BytesOf(Bands(4, 4, {kWhite}))}, 16);
    record.handles[0] = SharedHandleOf(tiles.Get());
    // The sizes say 8 x 4 while the texture is 4 x 4 with two slices, so the content needs 8 / 4 =
    // 2 tiles.
    ASSERT_TRUE(mirror.deputy.SyncTextureShareds(&record, 8, 4, 1, 8, 4));
    mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
    // Eight content columns over 40 pixels give each tile 20: x = 10 is the middle of slice 0 and
    // x = 30 the middle of slice 1.
    EXPECT_TRUE(Near(bench.Pixel(10, 20), kGreen));
    EXPECT_TRUE(Near(bench.Pixel(30, 20), kWhite));
}

// Raw pictures of one code and size are written in place, but only into
// textures the deputy shows: after another kind of hand-over it makes its own again.
TEST(DeputyAreaUnit, ARawPictureAfterAnotherHandOverIsShown)
{
    Bench bench(40, 40);
    const auto lock = std::make_shared<Lumo::HRWLock>();
    const QImage green = Bands(4, 4, {kGreen});
    const ComPtr<ID3D11Texture2D> shared =
        SharedTexture(bench, DXGI_FORMAT_B8G8R8A8_UNORM, 4, 4, {BytesOf(green)}, 16);
    Lumo::HUpdateTextureHandle record;
    record.format = 5;
    record.handles[0] = SharedHandleOf(shared.Get());

    // Both replace the deputy's own texture with a green picture from elsewhere. An ASSERT inside
    // the first lambda leaves only that lambda, so after a failure the test still goes on to the
    // pixel check.
    const std::function<void(Mirror &)> handOvers[] = {
        [&](Mirror &mirror) { ASSERT_TRUE(mirror.deputy.SyncTextureShareds(&record, 0, 0, 1, 4, 4)); },
        [&](Mirror &mirror) { mirror.ShowPicture(bench, green); },
    };
    for (const auto &handOver : handOvers) {
        Mirror mirror(bench, 0, 0, 40, 40);
        Lumo::CBItemFrame block; // the unit's block for its raw ARGB32 pictures
        block.textureFormat = 5;
        mirror.deputy.SyncCBItemFrame(&block);
        ASSERT_TRUE(HandRawPicture(bench, mirror.deputy, lock, kRed));
        mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
        ASSERT_TRUE(Near(bench.Pixel(20, 20), kRed));
        handOver(mirror);
        mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
        ASSERT_TRUE(Near(bench.Pixel(20, 20), kGreen));

        // Same code and size as the red picture. A deputy that compared only those would upload
        // blue into the texture it no longer shows, and the canvas would stay green.
        ASSERT_TRUE(HandRawPicture(bench, mirror.deputy, lock, kBlue));
        mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
        EXPECT_TRUE(Near(bench.Pixel(20, 20), kBlue));
    }
}

TEST(DeputyAreaUnit, InitWithoutADeviceFails)
{
    HD3DDeputyAreaUnit deputy(1);
    // The refusal must also leave the deputy without a background, as the next line checks.
    EXPECT_FALSE(deputy.Init(100, 100, nullptr, 0));
    EXPECT_FALSE(deputy.EnabledBackgrounp());
}

TEST(DeputyAreaUnit, PlanarSharedTexturesGiveOneViewPerPlaneAndTheirFormatCode)
{
    struct Case {
        DXGI_FORMAT format;
        int views;
        int code;
    };
    for (const Case &c : {Case{DXGI_FORMAT_NV12, 2, 2}, Case{DXGI_FORMAT_420_OPAQUE, 3, 1},
                          Case{DXGI_FORMAT_P010, 2, 2}}) {
        SCOPED_TRACE(int(c.format));
        Bench bench(16, 16);
        Mirror mirror(bench, 0, 0, 16, 16);
        ComPtr<ID3D11Texture2D> texture;
        ASSERT_EQ(CreateTexture(bench.canvas.device(), TextureDesc(16, 16, c.format, 1, D3D11_RESOURCE_MISC_SHARED),
                                nullptr, texture.ReleaseAndGetAddressOf()),
                  S_OK);
        Lumo::HUpdateTextureHandle record;
        // Differs from each expected code (1 and 2), so the right code can only come from the
        // texture's own format.
        record.format = 3;
        record.handles[0] = SharedHandleOf(texture.Get());
        Handed handed;
        mirror.deputy.InitCallbackProc(&handed, RecordViews);

        EXPECT_TRUE(mirror.deputy.SyncTextureShareds(&record, 0, 0, 1, 16, 16));
        mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
        EXPECT_EQ(handed.count, c.views);
        EXPECT_EQ(handed.textureFormat, c.code);
    }
}

TEST(DeputyAreaUnit, RawPicturesWiderThanTheDeviceLimitAreTiledIntoSlices)
{
    Bench bench(40, 40);
    Mirror mirror(bench, 0, 0, 40, 40);
    // Red in this format is the bytes 255, 0, 0, 255. Stored unswapped in a B, G, R, A texture it
    // would read back as blue, which the last check would notice.
    QImage picture(20000, 100, QImage::Format_RGBA8888);
    picture.fill(kRed);
    void *planes[1] = {picture.bits()};
    int pitches[1] = {int(picture.bytesPerLine())};
    // Receives a bare pointer with no reference of its own, so it may be used only while the
    // deputy keeps the view.
    ID3D11ShaderResourceView *seen = nullptr;
    mirror.deputy.InitCallbackProc(&seen, [](void *user, int, int, int, int, ID3D11ShaderResourceView **views, int,
                                             int, int) { *static_cast<ID3D11ShaderResourceView **>(user) = views[0]; });

    // Missing plane data is refused. The valid call that follows has the same code and size, so
    // the failed one must not leave the deputy believing that it already has this picture.
    EXPECT_FALSE(mirror.deputy.CreateTextureAndUpdateData(bench.canvas.context(), std::make_shared<Lumo::HRWLock>(),
                                                          4, 20000, 100, nullptr, pitches, 20000, 100));
    ASSERT_TRUE(mirror.deputy.CreateTextureAndUpdateData(bench.canvas.context(), std::make_shared<Lumo::HRWLock>(),
                                                         4, 20000, 100, planes, pitches, 20000, 100));
    mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
    ASSERT_NE(seen, nullptr);
    ComPtr<ID3D11Resource> resource;
    seen->GetResource(resource.ReleaseAndGetAddressOf());
    ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(resource->QueryInterface(__uuidof(ID3D11Texture2D), Slot(texture)), S_OK);
    D3D11_TEXTURE2D_DESC desc = {};
    texture->GetDesc(&desc);
    // 20000 columns are cut at 16384, the Direct3D 11 limit for a texture side. The second slice
    // holds the remaining 3616 columns, and both slices have the full slice width.
    EXPECT_EQ(desc.Width, 16384u);
    EXPECT_EQ(desc.Height, 100u);
    EXPECT_EQ(desc.ArraySize, 2u);
    // R, G, B, A bytes of code 4 are stored as B, G, R, A.
    const QImage slice1 = D3D11Test::ReadTexture(texture.Get(), 1);
    // Pixel (0, 0) of slice 1 is column 16384 of the picture, so this also shows that the second
    // tile was filled.
    EXPECT_EQ(slice1.pixelColor(0, 0), kRed);
}

TEST(DeputyAreaUnit, ARawPictureOfTheSameCodeAndSizeIsOnlyUploaded)
{
    Bench bench(40, 40);
    Mirror mirror(bench, 0, 0, 40, 40);
    Lumo::CBItemFrame block;
    block.textureFormat = 8;
    mirror.deputy.SyncCBItemFrame(&block);
    // Counts calls of the views callback, which tells a new set of textures apart from new bytes
    // in the old ones.
    int handovers = 0;
    mirror.deputy.InitCallbackProc(&handovers, [](void *user, int, int, int, int, ID3D11ShaderResourceView **, int,
                                                  int, int) { ++*static_cast<int *>(user); });
    const auto lock = std::make_shared<Lumo::HRWLock>();
    for (const QColor &colour : {kRed, kGreen}) {
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(colour);
        void *planes[1] = {picture.bits()};
        int pitches[1] = {int(picture.bytesPerLine())};
        ASSERT_TRUE(mirror.deputy.CreateTextureAndUpdateData(bench.canvas.context(), lock, 8, 4, 4, planes, pitches,
                                                             4, 4));
        mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
        EXPECT_TRUE(Near(bench.Pixel(20, 20), colour)) << colour.name().toStdString();
    }
    // Two pictures but one hand-over: the second went into the existing texture. The pixel check
    // in the loop shows that its bytes did arrive, so neither check can stand in for the other.
    EXPECT_EQ(handovers, 1);
}

TEST(DeputyAreaUnit, AHandleThatDoesNotOpenClearsThePicture)
{
    Bench bench(40, 40);
    Mirror mirror(bench, 0, 0, 40, 40);
    mirror.ShowPicture(bench, Bands(4, 4, {kRed}));
    mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
    ASSERT_TRUE(Near(bench.Pixel(20, 20), kRed));

    Lumo::HUpdateTextureHandle record;
    record.format = 5;
    record.handles[0] = reinterpret_cast<HANDLE>(quintptr(0xdead));
    EXPECT_FALSE(mirror.deputy.SyncTextureShareds(&record, 0, 0, 1, 4, 4));
    // The canvas keeps what earlier renders drew. Without clearing, the old red would still be
    // there even if the deputy drew nothing.
    bench.canvas.clear(0, 0, 0, 1);
    mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
    EXPECT_TRUE(Near(bench.Pixel(20, 20), kBlack));
}

TEST(DeputyAreaUnit, RenderDrawsTheBackgroundOnItsFirstCallOnlyAndRender1OnEveryCall)
{
    Bench bench(60, 60);
    Mirror mirror(bench, 10, 10, 50, 50);
    // No picture is handed over in this test, so what appears on the canvas is the background
    // alone.
    mirror.deputy.UpdateBackColor(DirectX::XMFLOAT4(0, 0, 1, 1));

    mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
    EXPECT_TRUE(Near(bench.Pixel(30, 30), kBlue));
    EXPECT_TRUE(Near(bench.Pixel(5, 30), kBlack));
    // Wipes the blue of the first call, so black after the second call means that the background
    // was not drawn again.
    bench.canvas.clear(0, 0, 0, 1);
    mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
    EXPECT_TRUE(Near(bench.Pixel(30, 30), kBlack));

    // A fresh deputy, so Render's first call cannot influence the result. Its colour is set before
    // Init, which must therefore keep it. Corners 310 to 350 cover pixels 10 to 50.
    HD3DDeputyAreaUnit strips(8);
    strips.UpdateBackColor(DirectX::XMFLOAT4(0, 1, 0, 1));
    strips.Init(60, 60, bench.canvas.device(), 0);
    DirectX::XMFLOAT4X4 corners = Corners(310, 310, 350, 350);
    strips.UpdateAreaSize(&corners);
    for (int call = 0; call < 2; ++call) {
        bench.canvas.clear(0, 0, 0, 1);
        strips.Render1(bench.canvas.context(), bench.indexBuffers, 0, 0, 0, false);
        EXPECT_TRUE(Near(bench.Pixel(30, 30), kGreen)) << call;
    }
}

TEST(DeputyAreaUnit, Render1FoldsAWidePictureIntoStrips)
{
    Bench bench(300, 100);
    Mirror mirror(bench, 0, 0, 300, 100);
    // Three bands of 100 columns and three strips: each strip shows exactly one band, stretched
    // over the full 300 pixels.
    mirror.ShowPicture(bench, Bands(300, 10, {kRed, kGreen, kBlue}));
    mirror.deputy.Render1(bench.canvas.context(), bench.indexBuffers, 3, 1, 0, false);
    const QImage frame = bench.canvas.frame();
    // Strips are 100 / 3, about 33 pixels high, so rows 15, 50 and 85 each fall in a different
    // one. Green is read near both ends as well, to show that a strip reaches from edge to edge.
    EXPECT_TRUE(Near(frame.pixelColor(150, 15), kRed));
    EXPECT_TRUE(Near(frame.pixelColor(5, 50), kGreen));
    EXPECT_TRUE(Near(frame.pixelColor(150, 50), kGreen));
    EXPECT_TRUE(Near(frame.pixelColor(295, 50), kGreen));
    EXPECT_TRUE(Near(frame.pixelColor(150, 85), kBlue));
}

TEST(DeputyAreaUnit, StripIndicesOfAConvexPolygon)
{
    // Each list is a triangle strip over corners numbered around the polygon. For five corners, 1,
    // 2, 0, 3, 4 gives the triangles 1-2-0, 2-0-3 and 0-3-4, which cover the pentagon once. In
    // general n corners make n - 2 triangles.
    const std::vector<std::vector<UINT>> expected = {
        {0, 1, 2}, {0, 1, 3, 2}, {1, 2, 0, 3, 4}, {1, 2, 0, 3, 5, 4}, {1, 2, 0, 3, 6, 4, 5}, {1, 2, 0, 3, 7, 4, 6, 5},
    };
    for (int n = 3; n <= 8; ++n)
        EXPECT_EQ(HD3DDeputyAreaUnit::PolygonStripIndices(n), expected[size_t(n - 3)]) << n;
    // Fewer than three corners enclose no area, and two overlapping rectangles meet in at most
    // eight corners, so sizes outside 3 to 8 give an empty list.
    EXPECT_TRUE(HD3DDeputyAreaUnit::PolygonStripIndices(2).empty());
    EXPECT_TRUE(HD3DDeputyAreaUnit::PolygonStripIndices(9).empty());
}

TEST(DeputyAreaUnit, Render2DrawsThePartOfTheUnitInsideTheCanvasRegion)
{
    Bench bench(200, 200);
    // Half of the unit lies right of the 100 x 100 region the output mirrors,
    // which the output shows twice as large.
    Mirror mirror(bench, 50, 0, 150, 100);
    // Four bands of a quarter each. The region cuts the unit at its middle, so only red and green
    // may appear.
    mirror.ShowPicture(bench, Bands(400, 10, {kRed, kGreen, kBlue, kWhite}));
    mirror.deputy.Render2(Region(0, 0, 100, 100), Region(0, 0, 200, 200), bench.canvas.context(),
                          bench.indexBuffers, 0, 0, 0, false);
    const QImage frame = bench.canvas.frame();
    // The visible part, 50 to 100, is doubled to 100 to 200: black before 100, red up to 150,
    // green after it. The sample points sit a few pixels off these edges to show that nothing is
    // shifted.
    EXPECT_TRUE(Near(frame.pixelColor(95, 100), kBlack));
    EXPECT_TRUE(Near(frame.pixelColor(103, 100), kRed));
    EXPECT_TRUE(Near(frame.pixelColor(145, 100), kRed));
    EXPECT_TRUE(Near(frame.pixelColor(155, 100), kGreen));
    EXPECT_TRUE(Near(frame.pixelColor(197, 100), kGreen));
}

TEST(DeputyAreaUnit, Render2ClipsThePageWindowByAlignment)
{
    struct Case {
        int alignment;
        QColor leftEdge;
    };
    // Page 1 of 2 is u 0 to 0.5; a left inset of a quarter of the picture
    // moves its start by a quarter of the window at alignment 0, by a quarter
    // of the picture at 5, and not at all otherwise.
    for (const Case &c : {Case{0, kRed}, Case{5, kGreen}, Case{2, kRed}}) {
        SCOPED_TRACE(c.alignment);
        Bench bench(100, 100);
        Mirror mirror(bench, 0, 0, 100, 100, 2);
        Lumo::CBItemFrame block;
        // 100 of the picture's 400 columns, an inset of 0.25.
        block.clip[0] = 100;
        block.alignment = c.alignment;
        mirror.ShowPicture(bench, Bands(400, 10, {kRed, kGreen, kBlue, kWhite}), block);
        const Lumo::HSimulativeArea region = Region(0, 0, 100, 100);
        mirror.deputy.Render2(region, region, bench.canvas.context(), bench.indexBuffers, 0, 0, 0, false);
        const QImage frame = bench.canvas.frame();
        // Red covers u 0 to 0.25. At alignment 0 the window starts at 0.25 * 0.5 = 0.125, still in
        // red; at 5 it starts at 0.25, where green begins; at 2 it stays at 0. The end remains at
        // 0.5 in all cases, so the right edge is green throughout.
        EXPECT_TRUE(Near(frame.pixelColor(1, 50), c.leftEdge));
        EXPECT_TRUE(Near(frame.pixelColor(98, 50), kGreen));
    }
}

TEST(DeputyAreaUnit, ABufferThatCannotBeMadeSkipsTheUnitForOneFrame)
{
    Bench bench(100, 100);
    Mirror mirror(bench, 0, 0, 100, 100);
    mirror.ShowPicture(bench, Bands(4, 4, {kRed}));
    const Lumo::HSimulativeArea region = Region(0, 0, 100, 100);

    // Makes the next buffer creation fail. Render2 lets the error out as an exception, while
    // RenderMapped turns it into a false return, so the two are tested separately.
    D3D11Test::FailNextCalls("CreateBuffer", E_OUTOFMEMORY);
    try {
        mirror.deputy.Render2(region, region, bench.canvas.context(), bench.indexBuffers, 0, 0, 0, false);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Failed to create Vertex buffer");
    }

    // The first injected failure was used up by Render2, so it has to be set again.
    D3D11Test::FailNextCalls("CreateBuffer", E_OUTOFMEMORY);
    EXPECT_FALSE(mirror.deputy.RenderMapped(region, region, bench.canvas.context(), bench.indexBuffers, 0, 0, false));
    EXPECT_TRUE(Near(bench.Pixel(50, 50), kBlack));
    // The same call without an injected failure draws normally: the failed frame must leave
    // nothing behind that blocks later ones.
    EXPECT_TRUE(mirror.deputy.RenderMapped(region, region, bench.canvas.context(), bench.indexBuffers, 0, 0, false));
    EXPECT_TRUE(Near(bench.Pixel(50, 50), kRed));
    // The hooks are shared state, so they are cleared here to keep them from reaching tests that
    // run afterwards.
    D3D11Test::Reset();
}

TEST(DeputyAreaUnit, FollowsItsUnitThroughTheThreeSignals)
{
    Bench bench(100, 100);
    AreaUnitFixtures::ProbeUnit unit(3);
    ASSERT_TRUE(unit.Init(std::make_shared<Lumo::HSysConfigInfo>(), 1920, 1080, bench.canvas.device(),
                          bench.canvas.context(), std::make_shared<Lumo::HRWLock>(), 500));
    unit.SetImmediatelyFadeEffect(0);
    HD3DDeputyAreaUnit deputy(30);
    ASSERT_TRUE(deputy.Init(100, 100, bench.canvas.device(), 0));
    // Unit and deputy live on one thread, so these connections call the slots directly, and each
    // change has reached the deputy when the unit's method returns. They must be made before the
    // unit changes, as signals are not repeated for late receivers.
    QObject::connect(&unit, &Lumo::IHD3DAreaUnitBase::CBItemFrameChangedSignal, &deputy,
                     &HD3DDeputyAreaUnit::CBItemFrameChangedSlot);
    QObject::connect(&unit, &Lumo::IHD3DAreaUnitBase::AreaSizeChangedSignal, &deputy,
                     &HD3DDeputyAreaUnit::AreaSizeChangedSlot);
    QObject::connect(&unit, &Lumo::IHD3DAreaUnitBase::DeletedFlagSignal, &deputy,
                     &HD3DDeputyAreaUnit::DeletedFlagSlot);

    // Less the margin, the unit covers pixels 20 to 80: the point at x = 50 lies inside it and the
    // one at x = 15 outside.
    DirectX::XMFLOAT4X4 corners = Corners(320, 320, 380, 380);
    unit.UpdateAreaSize(&corners, true, false);
    const QImage picture = Bands(4, 4, {kGreen});
    ID3D11ShaderResourceView *view = bench.View(picture);
    unit.SyncTextureResourceViews(5, 4, 4, &view, 1, 0, 0, 0);
    unit.Render(bench.indexBuffers, false); // hands its block over
    // The three signals carry block, corners and deletion but no picture, so the view is given to
    // the deputy separately.
    deputy.SyncTextureResourceViews(5, 4, 4, &view, 1, 0, 0);
    deputy.SetD3DVertex(Corners(300, 300, 400, 400));
    ASSERT_TRUE(deputy.Visible());

    bench.canvas.clear(0, 0, 0, 1);
    deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
    EXPECT_TRUE(Near(bench.Pixel(50, 50), kGreen)); // the unit's corners, less the margin
    EXPECT_TRUE(Near(bench.Pixel(15, 50), kBlack));

    unit.DeletedFlag(true);
    bench.canvas.clear(0, 0, 0, 1);
    deputy.Render(bench.canvas.context(), bench.indexBuffers, false);
    EXPECT_TRUE(Near(bench.Pixel(50, 50), kBlack));
}

TEST(DeputyAreaUnit, VisibleOnlyWhereItMeetsTheOutputRegion)
{
    Bench bench(10, 10);
    Mirror mirror(bench, 0, 0, 100, 100);
    // The unit spans 300 to 400 in both directions, so an output starting at 1000 misses it
    // entirely.
    mirror.deputy.SetD3DVertex(Corners(1000, 1000, 1100, 1100));
    EXPECT_FALSE(mirror.deputy.Visible());
    // No corner of the unit lies inside this region and no edges cross, so a check based on the
    // unit's corners alone would wrongly report it hidden.
    mirror.deputy.SetD3DVertex(Corners(350, 350, 360, 360)); // wholly inside the unit
    EXPECT_TRUE(mirror.deputy.Visible());
}

TEST(DeputyAreaUnit, AMirroredUnitIsDrawnWithTheOtherWindingAndFlipTurnsItBack)
{
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        Bench bench(60, 60);
        // Corners running the other way round; the wrong winding is culled.
        Mirror mirror(bench, 50, 10, 10, 50);
        // The unit's left edge is at pixel 50 and its right edge at 10, so the picture runs
        // backwards: red covers 30 to 50 and blue 10 to 30.
        mirror.ShowPicture(bench, Bands(40, 2, {kRed, kBlue}));
        mirror.deputy.Render(bench.canvas.context(), bench.indexBuffers, flip);
        // Without flip the deputy picks the winding that suits the reversed corners and x = 45
        // shows red. With flip it picks the other, the triangles are culled and the canvas stays
        // black.
        EXPECT_TRUE(Near(bench.Pixel(45, 30), flip ? kBlack : kRed));
    }
}

TEST(DeputyAreaUnit, ABlockReplacedWhileRenderingIsNeverUploadedHalfReplaced)
{
    using Render = std::function<void(HD3DDeputyAreaUnit &, ID3D11DeviceContext *, ID3D11Buffer **)>;
    const Lumo::HSimulativeArea region = Region(0, 0, 16, 16);
    struct Case {
        const char *name;
        Render render;
    };
    const Case cases[] = {
        {"Render", [](HD3DDeputyAreaUnit &d, ID3D11DeviceContext *c, ID3D11Buffer **i) { d.Render(c, i, false); }},
        {"Render1",
         [](HD3DDeputyAreaUnit &d, ID3D11DeviceContext *c, ID3D11Buffer **i) { d.Render1(c, i, 2, 1, 0, false); }},
        {"Render2",
         [&](HD3DDeputyAreaUnit &d, ID3D11DeviceContext *c, ID3D11Buffer **i) {
             d.RenderMapped(region, region, c, i, 0, 0, false);
         }},
    };
    // Both tags are nonzero, as TagOf uses 0 for a mixed block.
    const int kA = 0x3f000000; // 0.5f
    const int kB = 0x3e800000; // 0.25f
    Lumo::CBItemFrame blocks[2] = {TaggedBlock(kA), TaggedBlock(kB)};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench(16, 16);
        Mirror mirror(bench, 0, 0, 16, 16);
        ID3D11ShaderResourceView *view = bench.View(Bands(4, 4, {kRed}));
        mirror.deputy.SyncTextureResourceViews(5, 4, 4, &view, 1, 0, 0);
        // Sets state 0 before the threads start. Otherwise the first frames could upload a default
        // block, which matches neither tag and would count as torn.
        mirror.deputy.CBItemFrameChangedSlot(&blocks[0]);
        const Uploads uploads = RenderWhileChanging(
            [&](BlockRecorder &recorder) { c.render(mirror.deputy, &recorder, bench.indexBuffers); },
            [&](int i) { mirror.deputy.CBItemFrameChangedSlot(&blocks[i]); },
            [&](const Lumo::CBItemFrame &block) {
                const int tag = TagOf(block);
                return tag == kA ? 0 : tag == kB ? 1 : -1;
            });
        EXPECT_EQ(uploads.torn, 0);
        // No torn blocks would prove nothing if one state had never been uploaded, so both must
        // have been seen.
        EXPECT_GT(uploads.seen[0], 0);
        EXPECT_GT(uploads.seen[1], 0);
    }
}

// Corners come from the unit's thread and sizes with each hand-over while the
// render thread writes them into the block: every upload holds the sizes of
// one change, never some of each.
TEST(DeputyAreaUnit, SizesChangedWhileRenderingAreNeverUploadedHalfChanged)
{
    using Sizes = std::vector<QSize>;
    struct Case {
        const char *name;
        std::function<void(HD3DDeputyAreaUnit &, ID3D11ShaderResourceView *, int)> change;
        std::function<Sizes(const Lumo::CBItemFrame &)> sizesOf;
        // states[i] has to hold the sizes that change(..., i) leads to; the two must be edited
        // together.
        Sizes states[2];
    };
    const Case cases[] = {
        {"corners",
         [](HD3DDeputyAreaUnit &d, ID3D11ShaderResourceView *, int i) {
             // Width and height both double from state 0 to 1. A mix such as 32 x 8 equals neither
             // state and is counted as torn.
             DirectX::XMFLOAT4X4 corners = Corners(0, 0, 16.0f * float(i + 1), 8.0f * float(i + 1));
             d.UpdateAreaSize(&corners);
         },
         [](const Lumo::CBItemFrame &b) { return Sizes{QSize(b.areaWidth, b.areaHeight)}; },
         {{QSize(16, 8)}, {QSize(32, 16)}}},
        {"views",
         [](HD3DDeputyAreaUnit &d, ID3D11ShaderResourceView *view, int i) {
             // Texture and page sizes change in one call, so they must also arrive together: 16 x
             // 8 with a 12 x 20 page is a torn block although each pair is whole.
             d.SyncTextureResourceViews(5, 16 * (i + 1), 8 * (i + 1), &view, 1, 6 * (i + 1), 10 * (i + 1));
         },
         [](const Lumo::CBItemFrame &b) {
             return Sizes{QSize(b.textureWidth, b.textureHeight), QSize(b.pageWidth, b.pageHeight)};
         },
         {{QSize(16, 8), QSize(6, 10)}, {QSize(32, 16), QSize(12, 20)}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench(16, 16);
        HD3DDeputyAreaUnit deputy(7);
        deputy.Init(2000, 2000, bench.canvas.device(), 0);
        ID3D11ShaderResourceView *view = bench.View(Bands(4, 4, {kRed}));
        // Gives the deputy the sizes of state 0 before the first frame, so that blocks with its
        // initial sizes are not taken for torn ones.
        c.change(deputy, view, 0);
        const Uploads uploads = RenderWhileChanging(
            [&](BlockRecorder &recorder) { deputy.Render1(&recorder, bench.indexBuffers, 1, 0, 0, false); },
            [&](int i) { c.change(deputy, view, i); },
            [&](const Lumo::CBItemFrame &block) {
                const Sizes sizes = c.sizesOf(block);
                return sizes == c.states[0] ? 0 : sizes == c.states[1] ? 1 : -1;
            });
        EXPECT_EQ(uploads.torn, 0);
        EXPECT_GT(uploads.seen[0], 0);
        EXPECT_GT(uploads.seen[1], 0);
    }
}
