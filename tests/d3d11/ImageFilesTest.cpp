#include "TestRef.h"
#include "TestEnvironment.h"
#include "d3dx11.h"

#include <gtest/gtest.h>

namespace {

D3DX11_IMAGE_LOAD_INFO SharedLoadInfo()
{
    D3DX11_IMAGE_LOAD_INFO info = {};
    info.MipLevels = 1;
    info.Usage = D3D11_USAGE_IMMUTABLE;
    info.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    info.MiscFlags = D3D11_RESOURCE_MISC_SHARED;
    info.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    info.MipFilter = D3DX11_FILTER_LINEAR;
    return info;
}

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
    TestRef<ID3D11Resource> resource;
    HRESULT loaded = E_FAIL;
    ASSERT_EQ(D3DX11CreateTextureFromFileW(d.device.get(), source.toStdWString().c_str(), &info, nullptr,
                                           resource.put(), &loaded),
              S_OK);
    EXPECT_EQ(loaded, S_OK);
    TestRef<ID3D11Texture2D> texture;
    ASSERT_EQ(resource->QueryInterface(__uuidof(ID3D11Texture2D), texture.putVoid()), S_OK);
    D3D11_TEXTURE2D_DESC desc = {};
    texture->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 9u);
    EXPECT_EQ(desc.Usage, D3D11_USAGE_IMMUTABLE);
    EXPECT_EQ(desc.MiscFlags, UINT(D3D11_RESOURCE_MISC_SHARED));
    EXPECT_EQ(D3D11Test::ReadTexture(texture.get()), picture);

    const QString saved = TestEnvironment::TempRoot() + "/saved.png";
    ASSERT_EQ(D3DX11SaveTextureToFileW(d.context.get(), texture.get(), D3DX11_IFF_PNG, saved.toStdWString().c_str()),
              S_OK);
    EXPECT_EQ(QImage(saved).convertToFormat(QImage::Format_ARGB32), picture);

    TestRef<ID3D11Resource> again;
    ASSERT_EQ(D3DX11CreateTextureFromFileW(d.device.get(), saved.toStdWString().c_str(), &info, nullptr, again.put(),
                                           nullptr),
              S_OK);
    TestRef<ID3D11Texture2D> againTexture;
    ASSERT_EQ(again->QueryInterface(__uuidof(ID3D11Texture2D), againTexture.putVoid()), S_OK);
    EXPECT_EQ(D3D11Test::ReadTexture(againTexture.get()), picture);
}

TEST_F(ImageFiles, RgbaRenderTargetSavesInItsOwnByteOrder)
{
    D3D11_TEXTURE2D_DESC desc = TextureDesc(3, 2, DXGI_FORMAT_R8G8B8A8_UNORM);
    desc.BindFlags |= D3D11_BIND_RENDER_TARGET;
    TestRef<ID3D11Texture2D> texture;
    ASSERT_EQ(CreateTexture(d.device.get(), desc, nullptr, texture.put()), S_OK);
    TestRef<ID3D11RenderTargetView> target;
    ASSERT_EQ(d.device->CreateRenderTargetView(texture.get(), nullptr, target.put()), S_OK);
    const FLOAT red[4] = {1, 0, 0, 1};
    d.context->ClearRenderTargetView(target.get(), red);
    const QString saved = TestEnvironment::TempRoot() + "/red.png";
    ASSERT_EQ(D3DX11SaveTextureToFileW(d.context.get(), texture.get(), D3DX11_IFF_PNG, saved.toStdWString().c_str()),
              S_OK);
    EXPECT_EQ(QImage(saved).pixel(2, 1), qRgba(255, 0, 0, 255));
}

TEST_F(ImageFiles, Failures)
{
    D3DX11_IMAGE_LOAD_INFO info = SharedLoadInfo();
    TestRef<ID3D11Resource> resource;
    HRESULT result = S_OK;
    const std::wstring missing = (TestEnvironment::TempRoot() + "/missing.png").toStdWString();
    EXPECT_EQ(D3DX11CreateTextureFromFileW(d.device.get(), missing.c_str(), &info, nullptr, resource.put(), &result),
              D3D11_ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(result, D3D11_ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(resource.get(), nullptr);

    TestRef<ID3D11Texture2D> planar;
    ASSERT_EQ(CreateTexture(d.device.get(), TextureDesc(4, 4, DXGI_FORMAT_NV12), nullptr, planar.put()), S_OK);
    const std::wstring out = (TestEnvironment::TempRoot() + "/nv12.png").toStdWString();
    EXPECT_EQ(D3DX11SaveTextureToFileW(d.context.get(), planar.get(), D3DX11_IFF_PNG, out.c_str()), E_INVALIDARG);
}
