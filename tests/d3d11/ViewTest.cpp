/*
 * Checks which formats, dimensions and slice ranges are accepted for views of textures on a WARP
 * device, and which bytes a view reads. Uploads are ascending byte ramps, and what
 * D3D11Test::ReadView returns is compared with the stretch of the upload where that plane lies.
 * The fixture supplies a new device for each test, while textures and views belong to the test
 * that makes them.
 */
#include "TestDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Views : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(d.create(), S_OK); }

    HRESULT view(ID3D11Texture2D *texture, DXGI_FORMAT format, ComPtr<ID3D11ShaderResourceView> &out)
    {
        D3D11_SHADER_RESOURCE_VIEW_DESC desc = {};
        desc.Format = format;
        desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
        // Starts at mip 0 and slice 0; 0xffffffff in either count means all that remain, so the
        // same description fits a texture of any size.
        desc.Texture2DArray = {0, 0xffffffffu, 0, 0xffffffffu};
        return d.device->CreateShaderResourceView(texture, &desc, out.ReleaseAndGetAddressOf());
    }

    TestDevice d;
};

// The longest ramp here has 72 bytes, well short of the wrap at 256, so within an upload a byte
// value marks one position.
std::vector<std::uint8_t> Ramp(std::size_t count, int first)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

// from + count must not go past the end of bytes, as the iterators are not checked.
std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t> &bytes, std::size_t from, std::size_t count)
{
    return std::vector<std::uint8_t>(bytes.begin() + from, bytes.begin() + from + count);
}

} // namespace

// Upload data of a planar texture: the luma rows, then the chroma rows.
TEST_F(Views, PlaneViewsReadThePlanes)
{
    struct Case {
        const char *name;
        DXGI_FORMAT format;
        DXGI_FORMAT luma;
        DXGI_FORMAT chroma;
        int lumaBytes;
    };
    const Case cases[] = {
        {"NV12", DXGI_FORMAT_NV12, DXGI_FORMAT_R8_UNORM, DXGI_FORMAT_R8G8_UNORM, 1},
        {"P010", DXGI_FORMAT_P010, DXGI_FORMAT_R16_UNORM, DXGI_FORMAT_R16G16_UNORM, 2},
        {"P016", DXGI_FORMAT_P016, DXGI_FORMAT_R16_UNORM, DXGI_FORMAT_R16G16_UNORM, 2},
    };
    const int w = 6;
    const int h = 4;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t pitch = std::size_t(w) * c.lumaBytes;
        // Chroma has half the rows at the same pitch, because one two-channel texel serves two
        // luma columns. NV12 thus has 6 * 4 = 24 luma bytes and then 12 of chroma; the 16-bit
        // formats double both.
        const std::vector<std::uint8_t> upload = Ramp(pitch * h + pitch * h / 2, 0);
        const D3D11_SUBRESOURCE_DATA data = {upload.data(), UINT(pitch), 0};
        ComPtr<ID3D11Texture2D> texture;
        ASSERT_EQ(CreateTexture(d.device.Get(), TextureDesc(w, h, c.format), &data, texture.ReleaseAndGetAddressOf()), S_OK);

        ComPtr<ID3D11ShaderResourceView> luma;
        ComPtr<ID3D11ShaderResourceView> chroma;
        // The view's format alone picks the plane: the one-channel format reads luma and the
        // two-channel format reads chroma.
        ASSERT_EQ(view(texture.Get(), c.luma, luma), S_OK);
        ASSERT_EQ(view(texture.Get(), c.chroma, chroma), S_OK);
        const D3D11Test::PlaneTexels y = D3D11Test::ReadView(luma.Get());
        const D3D11Test::PlaneTexels uv = D3D11Test::ReadView(chroma.Get());
        EXPECT_EQ(y.width, w);
        EXPECT_EQ(y.height, h);
        EXPECT_EQ(uv.width, w / 2);
        EXPECT_EQ(uv.height, h / 2);
        // Whole vectors are compared, so the lengths must agree too, and ReadView has to return
        // rows without padding.
        EXPECT_EQ(y.bytes, Slice(upload, 0, pitch * h));
        EXPECT_EQ(uv.bytes, Slice(upload, pitch * h, pitch * h / 2));

        ComPtr<ID3D11ShaderResourceView> own;
        EXPECT_EQ(d.device->CreateShaderResourceView(texture.Get(), nullptr, own.ReleaseAndGetAddressOf()), E_INVALIDARG)
            << "a planar texture has no view of its own format";
        // A format that fits neither plane is refused as well.
        EXPECT_EQ(view(texture.Get(), DXGI_FORMAT_B8G8R8A8_UNORM, own), E_INVALIDARG);
    }
}

// 420_OPAQUE: three R8 views with the same description read Y, U and V in the
// order they are made; U and V rows of the upload are half as long as Y rows.
TEST_F(Views, OpaqueViewsReadYThenUThenV)
{
    const int w = 8;
    const int h = 4;
    // Holds 8 * 4 = 32 bytes of Y, then 4 * 2 = 8 of U and 8 of V, 48 in all. The single pitch
    // given is that of the Y rows.
    const std::vector<std::uint8_t> upload = Ramp(w * h + 2 * (w / 2) * (h / 2), 0);
    const D3D11_SUBRESOURCE_DATA data = {upload.data(), UINT(w), 0};
    ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(CreateTexture(d.device.Get(), TextureDesc(w, h, DXGI_FORMAT_420_OPAQUE), &data, texture.ReleaseAndGetAddressOf()), S_OK);
    // The three views stay alive together, and their index is the order of creation. Making
    // another R8 view of this texture in between would shift which plane the later ones read.
    ComPtr<ID3D11ShaderResourceView> views[3];
    for (auto &v : views)
        ASSERT_EQ(view(texture.Get(), DXGI_FORMAT_R8_UNORM, v), S_OK);
    const std::size_t chroma = (w / 2) * (h / 2);
    EXPECT_EQ(D3D11Test::ReadView(views[0].Get()).bytes, Slice(upload, 0, w * h));
    EXPECT_EQ(D3D11Test::ReadView(views[1].Get()).bytes, Slice(upload, w * h, chroma));
    EXPECT_EQ(D3D11Test::ReadView(views[2].Get()).bytes, Slice(upload, w * h + chroma, chroma));
    EXPECT_EQ(D3D11Test::ReadView(views[1].Get()).width, w / 2);
}

TEST_F(Views, ArrayViewsAndTheirRanges)
{
    ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(CreateTexture(d.device.Get(), TextureDesc(4, 4, DXGI_FORMAT_B8G8R8A8_UNORM, 3), nullptr, texture.ReleaseAndGetAddressOf()),
              S_OK);
    struct Case {
        const char *name;
        D3D11_SRV_DIMENSION dimension;
        UINT first;
        UINT count;
        HRESULT want;
    };
    // The texture has three slices. Starting at 1 with 0xffffffff takes the remaining two, while 2
    // + 2 = 4 runs past the end and a count of 0 names nothing.
    const Case cases[] = {
        {"whole array", D3D11_SRV_DIMENSION_TEXTURE2DARRAY, 0, 3, S_OK},
        {"all slices", D3D11_SRV_DIMENSION_TEXTURE2DARRAY, 1, 0xffffffffu, S_OK},
        {"past the end", D3D11_SRV_DIMENSION_TEXTURE2DARRAY, 2, 2, E_INVALIDARG},
        {"no slices", D3D11_SRV_DIMENSION_TEXTURE2DARRAY, 0, 0, E_INVALIDARG},
        {"single", D3D11_SRV_DIMENSION_TEXTURE2D, 0, 1, S_OK},
        {"unknown dimension", D3D11_SRV_DIMENSION_UNKNOWN, 0, 1, E_INVALIDARG},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        D3D11_SHADER_RESOURCE_VIEW_DESC desc = {};
        desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
        desc.ViewDimension = c.dimension;
        // The members share a union, so just the one that belongs to the dimension may be filled.
        // The unknown dimension gets valid array values, which leaves the dimension itself as the
        // reason to refuse it.
        if (c.dimension == D3D11_SRV_DIMENSION_TEXTURE2D)
            desc.Texture2D = {0, 1};
        else
            desc.Texture2DArray = {0, 1, c.first, c.count};
        ComPtr<ID3D11ShaderResourceView> v;
        EXPECT_EQ(d.device->CreateShaderResourceView(texture.Get(), &desc, v.ReleaseAndGetAddressOf()), c.want);
    }
}

TEST_F(Views, ViewKeepsItsTextureAlive)
{
    const std::vector<std::uint8_t> bytes = Ramp(2 * 2 * 4, 10);
    const D3D11_SUBRESOURCE_DATA data = {bytes.data(), 8, 0};
    // A raw pointer lets the test give up the creation reference by hand below. After that Release
    // the view has to keep the texture alive by itself.
    ID3D11Texture2D *texture = nullptr;
    ASSERT_EQ(CreateTexture(d.device.Get(), TextureDesc(2, 2, DXGI_FORMAT_B8G8R8A8_UNORM), &data, &texture), S_OK);
    ComPtr<ID3D11ShaderResourceView> v;
    ASSERT_EQ(d.device->CreateShaderResourceView(texture, nullptr, v.ReleaseAndGetAddressOf()), S_OK);
    texture->Release();

    EXPECT_EQ(D3D11Test::ReadView(v.Get()).bytes, bytes);
    ComPtr<ID3D11Resource> resource;
    // GetResource hands out a new reference of the base interface, so the texture interface has to
    // be queried from it.
    v->GetResource(resource.ReleaseAndGetAddressOf());
    ComPtr<ID3D11Texture2D> again;
    ASSERT_EQ(resource->QueryInterface(__uuidof(ID3D11Texture2D), Slot(again)), S_OK);
    D3D11_TEXTURE2D_DESC desc = {};
    again->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 2u);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_B8G8R8A8_UNORM);
}

TEST_F(Views, RenderTargetViews)
{
    ComPtr<ID3D11Texture2D> sampled;
    ASSERT_EQ(CreateTexture(d.device.Get(), TextureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM), nullptr, sampled.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<ID3D11RenderTargetView> target;
    // TextureDesc sets only the shader resource bind flag, and a render target view needs the
    // render target flag as well.
    EXPECT_EQ(d.device->CreateRenderTargetView(sampled.Get(), nullptr, target.ReleaseAndGetAddressOf()), E_INVALIDARG);

    D3D11_TEXTURE2D_DESC desc = TextureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM);
    desc.BindFlags |= D3D11_BIND_RENDER_TARGET;
    ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(d.device->CreateTexture2D(&desc, nullptr, texture.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(d.device->CreateRenderTargetView(texture.Get(), nullptr, target.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<ID3D11Resource> resource;
    target->GetResource(resource.ReleaseAndGetAddressOf());
    // The interface types differ, so the addresses are compared untyped. ID3D11Texture2D derives
    // from ID3D11Resource, so the same object gives the same address.
    EXPECT_EQ(static_cast<void *>(resource.Get()), static_cast<void *>(texture.Get()));

    const FLOAT colour[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    d.context->ClearRenderTargetView(target.Get(), colour);
    const QImage image = D3D11Test::ReadTexture(texture.Get());
    // Green is 0.5 * 255 = 127.5, rounded up to 128. The pixel is the last one of the 4 x 4
    // target, so the clear must have reached the far corner.
    EXPECT_EQ(image.pixel(3, 3), qRgba(255, 128, 0, 255));
}
