/*
 * Checks texture creation, uploads, copies, sharing and the bound targets and viewports on a WARP
 * device, largely by reading texels back through D3D11Test::ReadTexture. The fixture makes a new
 * device for each test, and its create helper replaces the texture held before. Several uploads
 * are ascending byte runs, so a row or slice that lands in the wrong place shows as a mismatch.
 */
#include "TestDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Textures : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(d.create(), S_OK); }
    // Runs also after a fatal assertion has ended the test body, so a feature level cap does not
    // depend on the test reaching its end.
    void TearDown() override { D3D11Test::Reset(); }

    // The data, when given, needs one entry per slice, because TextureDesc asks for a single mip
    // level.
    HRESULT create(const D3D11_TEXTURE2D_DESC &desc, const D3D11_SUBRESOURCE_DATA *data = nullptr)
    {
        return d.device->CreateTexture2D(&desc, data, texture.ReleaseAndGetAddressOf());
    }

    TestDevice d;
    ComPtr<ID3D11Texture2D> texture;
};

// The cast keeps the low eight bits, so a long run would start again at 0 after 255. The runs used
// here stay below that: 24 bytes from 100 end at 123.
std::vector<std::uint8_t> Bytes(std::size_t count, int first)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

} // namespace

TEST_F(Textures, FormatsAndSizes)
{
    struct Case {
        const char *name;
        D3D11_TEXTURE2D_DESC desc;
        HRESULT want;
    };
    // Limits are tried on both sides: 16384 texels and 2048 slices pass, 16385 and 2049 do not.
    // The 4:2:0 formats halve their chroma in both directions, so they are created at 6 x 4, and
    // NV12 is refused at width 5.
    const Case cases[] = {
        {"B8G8R8A8", TextureDesc(5, 3, DXGI_FORMAT_B8G8R8A8_UNORM), S_OK},
        {"R8G8B8A8", TextureDesc(5, 3, DXGI_FORMAT_R8G8B8A8_UNORM), S_OK},
        {"R8", TextureDesc(5, 3, DXGI_FORMAT_R8_UNORM), S_OK},
        {"R8G8", TextureDesc(5, 3, DXGI_FORMAT_R8G8_UNORM), S_OK},
        {"R16", TextureDesc(5, 3, DXGI_FORMAT_R16_UNORM), S_OK},
        {"R16G16", TextureDesc(5, 3, DXGI_FORMAT_R16G16_UNORM), S_OK},
        {"NV12", TextureDesc(6, 4, DXGI_FORMAT_NV12), S_OK},
        {"P010", TextureDesc(6, 4, DXGI_FORMAT_P010), S_OK},
        {"P016", TextureDesc(6, 4, DXGI_FORMAT_P016), S_OK},
        {"420_OPAQUE", TextureDesc(6, 4, DXGI_FORMAT_420_OPAQUE), S_OK},
        {"NV12 of odd width", TextureDesc(5, 4, DXGI_FORMAT_NV12), E_INVALIDARG},
        {"unsupported format", TextureDesc(4, 4, DXGI_FORMAT_R32G32B32_FLOAT), E_INVALIDARG},
        {"zero width", TextureDesc(0, 4, DXGI_FORMAT_R8_UNORM), E_INVALIDARG},
        {"16384 wide", TextureDesc(16384, 1, DXGI_FORMAT_R8_UNORM), S_OK},
        {"16385 wide", TextureDesc(16385, 1, DXGI_FORMAT_B8G8R8A8_UNORM), E_INVALIDARG},
        {"16385 high", TextureDesc(1, 16385, DXGI_FORMAT_B8G8R8A8_UNORM), E_INVALIDARG},
        {"2048 slices", TextureDesc(1, 1, DXGI_FORMAT_R8_UNORM, 2048), S_OK},
        {"2049 slices", TextureDesc(1, 1, DXGI_FORMAT_R8_UNORM, 2049), E_INVALIDARG},
        {"no slices", TextureDesc(1, 1, DXGI_FORMAT_R8_UNORM, 0), E_INVALIDARG},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(create(c.desc), c.want);
        if (c.want != S_OK) {
            // create released the texture of the case before, so null here means that the refused
            // call handed out nothing.
            EXPECT_EQ(texture.Get(), nullptr);
            continue;
        }
        D3D11_TEXTURE2D_DESC got = {};
        texture->GetDesc(&got);
        EXPECT_EQ(got.Width, c.desc.Width);
        EXPECT_EQ(got.Height, c.desc.Height);
        EXPECT_EQ(got.ArraySize, c.desc.ArraySize);
        EXPECT_EQ(got.Format, c.desc.Format);
    }
}

TEST_F(Textures, LimitsBelowLevel11)
{
    // The cap has to be set before the device it should affect is made. The fixture's own device
    // already exists without it, so the creations below go through capped.
    D3D11Test::CapFeatureLevel(D3D_FEATURE_LEVEL_10_1);
    TestDevice capped;
    ASSERT_EQ(capped.create(), S_OK);
    const D3D11_TEXTURE2D_DESC wide = TextureDesc(8193, 1, DXGI_FORMAT_B8G8R8A8_UNORM);
    EXPECT_EQ(capped.device->CreateTexture2D(&wide, nullptr, texture.ReleaseAndGetAddressOf()), E_INVALIDARG);
    const D3D11_TEXTURE2D_DESC slices = TextureDesc(1, 1, DXGI_FORMAT_R8_UNORM, 513);
    EXPECT_EQ(capped.device->CreateTexture2D(&slices, nullptr, texture.ReleaseAndGetAddressOf()), E_INVALIDARG);
    // Sits on both limits at once, 8192 texels and 512 slices, where the two textures above each
    // go one past. A height of 2 keeps it at 8192 * 2 * 4 * 512 bytes, 32 MiB.
    const D3D11_TEXTURE2D_DESC fits = TextureDesc(8192, 2, DXGI_FORMAT_B8G8R8A8_UNORM, 512);
    EXPECT_EQ(capped.device->CreateTexture2D(&fits, nullptr, texture.ReleaseAndGetAddressOf()), S_OK);
}

TEST_F(Textures, InitialDataPerSlice)
{
    const std::vector<std::uint8_t> first = Bytes(3 * 2 * 4, 0);
    const std::vector<std::uint8_t> second = Bytes(3 * 2 * 4, 100);
    // A row of three 4-byte texels takes 12 bytes. The slices hold 0 to 23 and 100 to 123, so no
    // byte of one can pass for a byte of the other.
    const D3D11_SUBRESOURCE_DATA data[2] = {{first.data(), 12, 0}, {second.data(), 12, 0}};
    ASSERT_EQ(create(TextureDesc(3, 2, DXGI_FORMAT_B8G8R8A8_UNORM, 2), data), S_OK);
    for (int slice = 0; slice < 2; ++slice) {
        const QImage image = D3D11Test::ReadTexture(texture.Get(), slice);
        const std::vector<std::uint8_t> &want = slice ? second : first;
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(0, memcmp(image.constScanLine(y), want.data() + 12 * y, 12)) << slice << "/" << y;
    }
}

TEST_F(Textures, ImmutableNeedsDataAndIgnoresUpdates)
{
    D3D11_TEXTURE2D_DESC desc = TextureDesc(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM);
    desc.Usage = D3D11_USAGE_IMMUTABLE;
    // An immutable texture can get its contents only at creation, so leaving out the data is an
    // error.
    EXPECT_EQ(create(desc), E_INVALIDARG);
    const std::vector<std::uint8_t> bytes = Bytes(16, 1);
    const D3D11_SUBRESOURCE_DATA data = {bytes.data(), 8, 0};
    ASSERT_EQ(create(desc, &data), S_OK);
    const std::vector<std::uint8_t> other(16, 0);
    // The call returns nothing, so the refusal can be seen only in the texels: zeros are offered,
    // and the first row must still read 1 to 8.
    d.context->UpdateSubresource(texture.Get(), 0, nullptr, other.data(), 8, 0);
    EXPECT_EQ(0, memcmp(D3D11Test::ReadTexture(texture.Get()).constBits(), bytes.data(), 8));
}

// A 4x3 tile written with the pitch of a wider picture, as tiled uploads do.
TEST_F(Textures, BoxUpdateChangesOnlyThatRegionOfThatSlice)
{
    ASSERT_EQ(create(TextureDesc(8, 6, DXGI_FORMAT_B8G8R8A8_UNORM, 2)), S_OK);
    // Source rows lie 80 bytes apart, while the box takes 4 * 4 = 16 bytes from each. The source
    // pointer stands for the first texel of the box, not of the texture.
    const int picturePitch = 20 * 4;
    std::vector<std::uint8_t> picture(picturePitch * 3, 0xab);
    // Left, top, front, then right, bottom, back, with the ends exclusive: columns 2 to 5 and rows
    // 1 to 3.
    const D3D11_BOX box = {2, 1, 0, 6, 4, 1};
    d.context->UpdateSubresource(texture.Get(), 1, &box, picture.data(), picturePitch, 0);

    const QImage untouched = D3D11Test::ReadTexture(texture.Get(), 0);
    const QImage changed = D3D11Test::ReadTexture(texture.Get(), 1);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
            // The four bytes of a written texel are equal, so the expected value does not depend
            // on channel order. The zeros elsewhere expect a texture made without data to start
            // out cleared.
            EXPECT_EQ(changed.pixel(x, y), inside ? 0xababababu : 0u) << x << "," << y;
            EXPECT_EQ(untouched.pixel(x, y), 0u) << x << "," << y;
        }
    }
}

TEST_F(Textures, BadUpdatesChangeNothing)
{
    ASSERT_EQ(create(TextureDesc(4, 4, DXGI_FORMAT_B8G8R8A8_UNORM, 2)), S_OK);
    const std::vector<std::uint8_t> bytes(64, 0xff);
    // The texture is 4 texels wide, so a right edge of 5 reaches one too far; the second box has
    // equal left and right edges and covers nothing.
    const D3D11_BOX outside = {2, 0, 0, 5, 1, 1};
    const D3D11_BOX empty = {2, 0, 0, 2, 1, 1};
    d.context->UpdateSubresource(texture.Get(), 0, &outside, bytes.data(), 16, 0);
    d.context->UpdateSubresource(texture.Get(), 0, &empty, bytes.data(), 16, 0);
    // Two slices of one mip level make subresources 0 and 1, so 2 does not exist. The call after
    // it gives a pitch of 8 where a full row needs 16 bytes.
    d.context->UpdateSubresource(texture.Get(), 2, nullptr, bytes.data(), 16, 0);
    d.context->UpdateSubresource(texture.Get(), 0, nullptr, bytes.data(), 8, 0);
    const QImage image = D3D11Test::ReadTexture(texture.Get(), 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.pixel(x, y), 0u);
    }
}

TEST_F(Textures, SharedFlagGivesAHandle)
{
    ASSERT_EQ(create(TextureDesc(2, 2, DXGI_FORMAT_B8G8R8A8_UNORM)), S_OK);
    ComPtr<IDXGIResource> plain;
    ASSERT_EQ(texture->QueryInterface(__uuidof(IDXGIResource), Slot(plain)), S_OK);
    HANDLE handle = nullptr;
    EXPECT_EQ(plain->GetSharedHandle(&handle), E_INVALIDARG);

    ASSERT_EQ(create(TextureDesc(2, 2, DXGI_FORMAT_B8G8R8A8_UNORM, 1, D3D11_RESOURCE_MISC_SHARED)), S_OK);
    ComPtr<IDXGIResource> shared;
    // The interface id is given as a constant here and through __uuidof above, so both spellings
    // are exercised.
    ASSERT_EQ(texture->QueryInterface(IID_IDXGIResource, Slot(shared)), S_OK);
    ASSERT_EQ(shared->GetSharedHandle(&handle), S_OK);
    EXPECT_NE(handle, nullptr);
    // A second query must return the same handle, not a new one.
    HANDLE again = nullptr;
    ASSERT_EQ(shared->GetSharedHandle(&again), S_OK);
    EXPECT_EQ(again, handle);
}

TEST_F(Textures, ACopyToAStagingTextureIsReadThroughMap)
{
    const std::vector<std::uint8_t> first = Bytes(3 * 2 * 4, 0);
    const std::vector<std::uint8_t> second = Bytes(3 * 2 * 4, 100);
    const D3D11_SUBRESOURCE_DATA data[2] = {{first.data(), 12, 0}, {second.data(), 12, 0}};
    ASSERT_EQ(create(TextureDesc(3, 2, DXGI_FORMAT_R8G8B8A8_UNORM, 2), data), S_OK);
    D3D11_TEXTURE2D_DESC desc = TextureDesc(3, 2, DXGI_FORMAT_R8G8B8A8_UNORM, 2);
    // A staging texture cannot be bound to the pipeline, so the bind flag from TextureDesc is
    // cleared; CPU read access is what permits D3D11_MAP_READ.
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ComPtr<ID3D11Texture2D> staging;
    ASSERT_EQ(d.device->CreateTexture2D(&desc, nullptr, staging.GetAddressOf()), S_OK);
    d.context->CopyResource(staging.Get(), texture.Get());
    for (UINT slice = 0; slice < 2; ++slice) {
        D3D11_MAPPED_SUBRESOURCE mapped = {};
        ASSERT_EQ(d.context->Map(staging.Get(), slice, D3D11_MAP_READ, 0, &mapped), S_OK);
        // Mapped rows may be padded, so the pitch need only hold the 12 bytes of a row, and row
        // starts are computed from it.
        ASSERT_GE(mapped.RowPitch, 12u);
        const std::vector<std::uint8_t> &want = slice ? second : first;
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(0, memcmp(static_cast<const std::uint8_t *>(mapped.pData) + y * mapped.RowPitch,
                                want.data() + 12 * y, 12))
                << slice << "/" << y;
        d.context->Unmap(staging.Get(), slice);
    }
    D3D11_MAPPED_SUBRESOURCE mapped = {};
    EXPECT_EQ(d.context->Map(staging.Get(), 2, D3D11_MAP_READ, 0, &mapped), E_INVALIDARG) << "no third slice";

    // Textures of different sizes are not copied.
    ComPtr<ID3D11Texture2D> small;
    const D3D11_TEXTURE2D_DESC smaller = TextureDesc(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, 2);
    ASSERT_EQ(d.device->CreateTexture2D(&smaller, nullptr, small.GetAddressOf()), S_OK);
    // The call reports no error, so the target is inspected: the first source texel is 0, 1, 2, 3,
    // and copying it would have made alpha 3.
    d.context->CopyResource(small.Get(), texture.Get());
    EXPECT_EQ(D3D11Test::ReadTexture(small.Get()).pixelColor(0, 0).alpha(), 0);
}

TEST_F(Textures, TheBoundTargetsAndViewportsAreHandedBack)
{
    D3D11_TEXTURE2D_DESC desc = TextureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM);
    desc.BindFlags |= D3D11_BIND_RENDER_TARGET;
    ASSERT_EQ(create(desc), S_OK);
    ComPtr<ID3D11RenderTargetView> target;
    ASSERT_EQ(d.device->CreateRenderTargetView(texture.Get(), nullptr, target.GetAddressOf()), S_OK);
    d.context->OMSetRenderTargets(1, target.GetAddressOf(), nullptr);
    const D3D11_VIEWPORT viewport = {1, 2, 3, 4, 0, 1};
    d.context->RSSetViewports(1, &viewport);

    ComPtr<ID3D11RenderTargetView> bound;
    // Gives depth a non-null value beforehand, so the null check below proves that the call wrote
    // the output. The pointer is only a marker and is not dereferenced.
    int stale = 0;
    ID3D11DepthStencilView *depth = reinterpret_cast<ID3D11DepthStencilView *>(&stale);
    d.context->OMGetRenderTargets(1, bound.GetAddressOf(), &depth);
    EXPECT_EQ(bound.Get(), target.Get());
    EXPECT_EQ(depth, nullptr);
    UINT count = 0;
    // Without an array the call just reports how many viewports are bound. Below, count goes in as
    // room for 2 and comes back as the 1 filled in.
    d.context->RSGetViewports(&count, nullptr);
    EXPECT_EQ(count, 1u);
    D3D11_VIEWPORT read[2] = {};
    count = 2;
    d.context->RSGetViewports(&count, read);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(std::make_pair(read[0].TopLeftX, read[0].Height), std::make_pair(1.0f, 4.0f));
}
