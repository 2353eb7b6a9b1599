/*
 * Runs textures through the D3DX11 image functions and compares pixels and result codes on both
 * sides of the trip. One path starts from a PNG written by Qt, loads it into a texture, saves that
 * texture and loads the result again. Two others clear a render target to a flat colour and save
 * it, to a file or to a memory blob. Refused requests are checked for their error code and for
 * leaving the output pointer null. Files go under the test environment's temporary root, and the
 * fixture gives each test a device of its own.
 */
#include "TestDevice.h"
#include "TestEnvironment.h"
#include "d3dx11.h"

#include <gtest/gtest.h>

namespace {

// The loaded texture is to be immutable and shared at once. Immutable textures cannot be written
// after creation, so the loader has to supply the pixels when it creates the texture.
D3DX11_IMAGE_LOAD_INFO SharedLoadInfo()
{
    D3DX11_IMAGE_LOAD_INFO info = {};
    info.MipLevels = 1;
    info.Usage = D3D11_USAGE_IMMUTABLE;
    info.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    info.MiscFlags = D3D11_RESOURCE_MISC_SHARED;
    // On a little-endian machine this has the same byte order in memory as QImage::Format_ARGB32,
    // the format the expected picture uses.
    info.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    info.MipFilter = D3DX11_FILTER_LINEAR;
    return info;
}

// Every pixel differs from its neighbours, so swapped channels, shifted rows or lost alpha show up
// in a comparison. The far corner (8, 4) is qRgba(200, 200, 77, 200). Alpha runs from 40 to 200
// and never reaches 0 or 255, so rounding from premultiplied alpha would show as well.
QImage TranslucentPicture()
{
    QImage image(9, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 25, y * 50, 77, 40 + x * 20));
    }
    return image;
}

class ImageFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(d.create(), S_OK); }

    TestDevice d;
};

} // namespace

TEST_F(ImageFiles, SavedAndLoadedAgainGivesTheSamePixels)
{
    const QString source = TestEnvironment::TempRoot() + "/source.png";
    const QImage picture = TranslucentPicture();
    ASSERT_TRUE(picture.save(source, "PNG"));

    D3DX11_IMAGE_LOAD_INFO info = SharedLoadInfo();
    ComPtr<ID3D11Resource> resource;
    // Starts as a failure so that the later S_OK check proves the loader wrote the result.
    HRESULT loaded = E_FAIL;
    ASSERT_EQ(D3DX11CreateTextureFromFileW(d.device.Get(), source.toStdWString().c_str(), &info, nullptr,
                                           resource.ReleaseAndGetAddressOf(), &loaded),
              S_OK);
    EXPECT_EQ(loaded, S_OK);
    ComPtr<ID3D11Texture2D> texture;
    // The loader hands back the base resource interface; the size and flags can only be read
    // through the 2D texture interface.
    ASSERT_EQ(resource->QueryInterface(__uuidof(ID3D11Texture2D), Slot(texture)), S_OK);
    D3D11_TEXTURE2D_DESC desc = {};
    texture->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 9u);
    EXPECT_EQ(desc.Usage, D3D11_USAGE_IMMUTABLE);
    EXPECT_EQ(desc.MiscFlags, UINT(D3D11_RESOURCE_MISC_SHARED));
    EXPECT_EQ(D3D11Test::ReadTexture(texture.Get()), picture);

    const QString saved = TestEnvironment::TempRoot() + "/saved.png";
    ASSERT_EQ(D3DX11SaveTextureToFileW(d.context.Get(), texture.Get(), D3DX11_IFF_PNG, saved.toStdWString().c_str()),
              S_OK);
    // QImage equality compares the pixel format too, and the PNG reader picks its own, hence the
    // conversion.
    EXPECT_EQ(QImage(saved).convertToFormat(QImage::Format_ARGB32), picture);

    ComPtr<ID3D11Resource> again;
    // Loading the saved file again closes the loop through the loader itself. The result pointer
    // is optional, and null is passed this time.
    ASSERT_EQ(D3DX11CreateTextureFromFileW(d.device.Get(), saved.toStdWString().c_str(), &info, nullptr, again.ReleaseAndGetAddressOf(),
                                           nullptr),
              S_OK);
    ComPtr<ID3D11Texture2D> againTexture;
    ASSERT_EQ(again->QueryInterface(__uuidof(ID3D11Texture2D), Slot(againTexture)), S_OK);
    EXPECT_EQ(D3D11Test::ReadTexture(againTexture.Get()), picture);
}

TEST_F(ImageFiles, RgbaRenderTargetSavesInItsOwnByteOrder)
{
    D3D11_TEXTURE2D_DESC desc = TextureDesc(3, 2, DXGI_FORMAT_R8G8B8A8_UNORM);
    desc.BindFlags |= D3D11_BIND_RENDER_TARGET;
    ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(CreateTexture(d.device.Get(), desc, nullptr, texture.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<ID3D11RenderTargetView> target;
    ASSERT_EQ(d.device->CreateRenderTargetView(texture.Get(), nullptr, target.ReleaseAndGetAddressOf()), S_OK);
    const FLOAT red[4] = {1, 0, 0, 1};
    // Red tells the two byte orders apart: the texel is 255, 0, 0, 255 in memory, which would come
    // out blue if it were read as BGRA.
    d.context->ClearRenderTargetView(target.Get(), red);
    const QString saved = TestEnvironment::TempRoot() + "/red.png";
    ASSERT_EQ(D3DX11SaveTextureToFileW(d.context.Get(), texture.Get(), D3DX11_IFF_PNG, saved.toStdWString().c_str()),
              S_OK);
    // The last pixel of the 3 x 2 image, so the second row has to be right as well.
    EXPECT_EQ(QImage(saved).pixel(2, 1), qRgba(255, 0, 0, 255));
}

TEST_F(ImageFiles, Failures)
{
    D3DX11_IMAGE_LOAD_INFO info = SharedLoadInfo();
    ComPtr<ID3D11Resource> resource;
    // Starts as success, the opposite of the expected value, so an untouched variable fails the
    // check below.
    HRESULT result = S_OK;
    const std::wstring missing = (TestEnvironment::TempRoot() + "/missing.png").toStdWString();
    EXPECT_EQ(D3DX11CreateTextureFromFileW(d.device.Get(), missing.c_str(), &info, nullptr, resource.ReleaseAndGetAddressOf(), &result),
              D3D11_ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(result, D3D11_ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(resource.Get(), nullptr);

    ComPtr<ID3D11Texture2D> planar;
    // NV12 holds a luma plane and a half-size chroma plane, so its sizes must be even; 4 x 4 is a
    // valid texture and only the saving is refused.
    ASSERT_EQ(CreateTexture(d.device.Get(), TextureDesc(4, 4, DXGI_FORMAT_NV12), nullptr, planar.ReleaseAndGetAddressOf()), S_OK);
    const std::wstring out = (TestEnvironment::TempRoot() + "/nv12.png").toStdWString();
    EXPECT_EQ(D3DX11SaveTextureToFileW(d.context.Get(), planar.Get(), D3DX11_IFF_PNG, out.c_str()), E_INVALIDARG);
}

TEST_F(ImageFiles, SavedToMemoryGivesTheFileBytes)
{
    D3D11_TEXTURE2D_DESC desc = TextureDesc(3, 2, DXGI_FORMAT_B8G8R8A8_UNORM);
    desc.BindFlags |= D3D11_BIND_RENDER_TARGET;
    ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(CreateTexture(d.device.Get(), desc, nullptr, texture.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<ID3D11RenderTargetView> target;
    ASSERT_EQ(d.device->CreateRenderTargetView(texture.Get(), nullptr, target.ReleaseAndGetAddressOf()), S_OK);
    const FLOAT green[4] = {0, 1, 0, 1};
    d.context->ClearRenderTargetView(target.Get(), green);

    ComPtr<ID3D10Blob> png;
    ASSERT_EQ(D3DX11SaveTextureToMemory(d.context.Get(), texture.Get(), D3DX11_IFF_PNG, png.GetAddressOf(), 0), S_OK);
    // Naming the format makes Qt decode the bytes as PNG and nothing else. The blob must stay
    // alive during the call because it owns the bytes.
    const QImage image = QImage::fromData(static_cast<const uchar *>(png->GetBufferPointer()),
                                          int(png->GetBufferSize()), "PNG");
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(2, 1), qRgba(0, 255, 0, 255));

    ComPtr<ID3D10Blob> none;
    // The last argument is the flags word; the same call with 0 succeeded above, so the 1 alone
    // causes the refusal.
    EXPECT_EQ(D3DX11SaveTextureToMemory(d.context.Get(), texture.Get(), D3DX11_IFF_PNG, none.GetAddressOf(), 1),
              E_INVALIDARG);
    ComPtr<ID3D11Texture2D> planar;
    ASSERT_EQ(CreateTexture(d.device.Get(), TextureDesc(4, 4, DXGI_FORMAT_NV12), nullptr, planar.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(D3DX11SaveTextureToMemory(d.context.Get(), planar.Get(), D3DX11_IFF_PNG, none.GetAddressOf(), 0),
              E_INVALIDARG);
    EXPECT_EQ(none.Get(), nullptr);
}
