/*
 * Exercises textures shared by handle inside one process: one device makes a texture, its handle
 * is passed on, and a device opens it as a second texture over the same storage. The tests check
 * that pixels and description arrive, that later writes show through an opened texture, and that a
 * handle stops working once the last texture on it is released. The last test does this under
 * load, with a writer, a reader and the maker's release running at the same time. Threads never
 * share a device context while they run; results are read after a join.
 */
#include "TestDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace {

// Each pixel is distinct, and the last one (15, 7) is qRgba(240, 224, 200, 240). The products stay
// at or below 240, so no channel overflows its 8 bits.
QImage Picture()
{
    QImage image(16, 8, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 16, y * 32, 200, 255 - x));
    }
    return image;
}

} // namespace

TEST(SharedHandles, WrittenOnOneDeviceReadOnAnotherFromAnotherThread)
{
    TestDevice a;
    ASSERT_EQ(a.create(), S_OK);
    ComPtr<ID3D11Texture2D> source;
    ASSERT_EQ(CreateTexture(a.device.Get(), TextureDesc(16, 8, DXGI_FORMAT_B8G8R8A8_UNORM, 1, D3D11_RESOURCE_MISC_SHARED),
                            nullptr, source.ReleaseAndGetAddressOf()),
              S_OK);
    const QImage picture = Picture();
    // The image bytes go up unconverted because ARGB32 on a little-endian machine is laid out as
    // B8G8R8A8. The row pitch is 16 * 4 = 64 bytes.
    a.context->UpdateSubresource(source.Get(), 0, nullptr, picture.constBits(), UINT(picture.bytesPerLine()), 0);
    const HANDLE handle = SharedHandleOf(source.Get());
    ASSERT_NE(handle, nullptr);

    QImage seen;
    D3D11_TEXTURE2D_DESC openedDesc = {};
    // An ASSERT in the lambda ends only the lambda, not the test. In that case `seen` stays a null
    // image and the comparison after the join fails too.
    std::thread reader([&] {
        TestDevice b;
        ASSERT_EQ(b.create(), S_OK);
        ComPtr<ID3D11Texture2D> opened;
        ASSERT_EQ(b.device->OpenSharedResource(handle, __uuidof(ID3D11Texture2D), Slot(opened)), S_OK);
        opened->GetDesc(&openedDesc);
        ComPtr<ID3D11ShaderResourceView> view;
        // The view is not read; creating it checks that the opened texture can be bound as a
        // shader resource.
        ASSERT_EQ(b.device->CreateShaderResourceView(opened.Get(), nullptr, view.ReleaseAndGetAddressOf()), S_OK);
        seen = D3D11Test::ReadTexture(opened.Get());
        ComPtr<ID3D11Device> owner;
        opened->GetDevice(owner.ReleaseAndGetAddressOf());
        // An opened texture belongs to the device that opened it, not to the one that made it.
        EXPECT_EQ(owner.Get(), b.device.Get());
    });
    // The join makes it valid to read `seen` and `openedDesc` here without a lock.
    reader.join();
    EXPECT_EQ(openedDesc.Width, 16u);
    EXPECT_EQ(openedDesc.Format, DXGI_FORMAT_B8G8R8A8_UNORM);
    EXPECT_EQ(seen, picture);

    ComPtr<IDXGIKeyedMutex> keyedMutex;
    // A plain shared texture carries no keyed mutex, so nothing makes its users take turns; they
    // have to order their own access.
    EXPECT_EQ(source->QueryInterface(__uuidof(IDXGIKeyedMutex), Slot(keyedMutex)), E_NOINTERFACE);
    EXPECT_EQ(keyedMutex.Get(), nullptr);
}

TEST(SharedHandles, SameDeviceSeesLaterWrites)
{
    TestDevice d;
    ASSERT_EQ(d.create(), S_OK);
    ComPtr<ID3D11Texture2D> source;
    ASSERT_EQ(CreateTexture(d.device.Get(), TextureDesc(4, 4, DXGI_FORMAT_NV12, 1, D3D11_RESOURCE_MISC_SHARED), nullptr,
                            source.ReleaseAndGetAddressOf()),
              S_OK);
    ComPtr<ID3D11Texture2D> opened;
    // Opened before the frame is written, so the test passes only if both textures use the same
    // storage and not a copy taken at opening.
    ASSERT_EQ(d.device->OpenSharedResource(SharedHandleOf(source.Get()), __uuidof(ID3D11Texture2D), Slot(opened)),
              S_OK);
    // A 4 x 4 NV12 frame is 16 bytes of luma followed by 2 rows of 4 chroma bytes, 24 in all. Both
    // planes have a row pitch of 4, which is what the upload below passes.
    const std::vector<std::uint8_t> frame(4 * 4 + 4 * 2, 0x5a);
    d.context->UpdateSubresource(source.Get(), 0, nullptr, frame.data(), 4, 0);
    D3D11_SHADER_RESOURCE_VIEW_DESC desc = {};
    // On an NV12 texture the R8G8 format selects the chroma plane: 2 x 2 texels of 2 bytes, hence
    // the 8 bytes expected below.
    desc.Format = DXGI_FORMAT_R8G8_UNORM;
    desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    desc.Texture2D = {0, 1};
    ComPtr<ID3D11ShaderResourceView> chroma;
    ASSERT_EQ(d.device->CreateShaderResourceView(opened.Get(), &desc, chroma.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(D3D11Test::ReadView(chroma.Get()).bytes, std::vector<std::uint8_t>(8, 0x5a));
}

TEST(SharedHandles, HandleDiesWithTheLastTexture)
{
    TestDevice d;
    ASSERT_EQ(d.create(), S_OK);
    ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(CreateTexture(d.device.Get(), TextureDesc(2, 2, DXGI_FORMAT_B8G8R8A8_UNORM, 1, D3D11_RESOURCE_MISC_SHARED),
                            nullptr, texture.ReleaseAndGetAddressOf()),
              S_OK);
    const HANDLE handle = SharedHandleOf(texture.Get());
    // This was the only texture on the handle, so the handle must be refused from here on.
    texture.Reset();
    ComPtr<ID3D11Texture2D> opened;
    EXPECT_EQ(d.device->OpenSharedResource(handle, __uuidof(ID3D11Texture2D), Slot(opened)), E_INVALIDARG);
    EXPECT_EQ(d.device->OpenSharedResource(nullptr, __uuidof(ID3D11Texture2D), Slot(opened)), E_INVALIDARG);
    EXPECT_EQ(opened.Get(), nullptr);
}

TEST(SharedHandles, DeviceOutlivesNothingItsTexturesNeed)
{
    // Declared outside the block so that it outlives the device wrapper and the view.
    ComPtr<ID3D11Texture2D> survivor;
    {
        TestDevice d;
        ASSERT_EQ(d.create(), S_OK);
        ASSERT_EQ(CreateTexture(d.device.Get(), TextureDesc(2, 2, DXGI_FORMAT_B8G8R8A8_UNORM), nullptr, survivor.ReleaseAndGetAddressOf()),
                  S_OK);
        ComPtr<ID3D11ShaderResourceView> view;
        ASSERT_EQ(d.device->CreateShaderResourceView(survivor.Get(), nullptr, view.ReleaseAndGetAddressOf()), S_OK);
        // Leaves the view bound when the block ends, so teardown has to cope with a context that
        // still refers to the surviving texture. The temporary array lives until the end of the
        // statement, which covers the call.
        d.context->PSSetShaderResources(0, 1, std::array<ID3D11ShaderResourceView *, 1>{view.Get()}.data());
    }
    // The texture still answers for its device after every other reference is gone.
    ComPtr<ID3D11Device> device;
    survivor->GetDevice(device.ReleaseAndGetAddressOf());
    ASSERT_NE(device.Get(), nullptr);
    EXPECT_EQ(device->GetFeatureLevel(), D3D_FEATURE_LEVEL_11_0);
}

// A capture writes a shared texture while a render device reads it and the
// texture's maker lets go, all without a lock: the texels may tear, but the
// storage lives until the last opener releases it.
TEST(SharedHandles, WriterReaderAndReleaseRaceWithoutUsingFreedStorage)
{
    constexpr int kRounds = 20;
    constexpr UINT kSize = 64;
    for (int round = 0; round < kRounds; ++round) {
        // One device for each role, because an immediate context must not be used by two threads
        // at once. The main thread touches the reader's context only after the reader has been
        // joined.
        TestDevice maker, writerDevice, readerDevice;
        ASSERT_EQ(maker.create(), S_OK);
        ASSERT_EQ(writerDevice.create(), S_OK);
        ASSERT_EQ(readerDevice.create(), S_OK);
        ComPtr<ID3D11Texture2D> made;
        ASSERT_EQ(CreateTexture(maker.device.Get(),
                                TextureDesc(kSize, kSize, DXGI_FORMAT_R8G8B8A8_UNORM, 1, D3D11_RESOURCE_MISC_SHARED),
                                nullptr, made.ReleaseAndGetAddressOf()),
                  S_OK);
        const HANDLE handle = SharedHandleOf(made.Get());
        ComPtr<ID3D11Texture2D> written, read, copy;
        ASSERT_EQ(writerDevice.device->OpenSharedResource(handle, __uuidof(ID3D11Texture2D), Slot(written)), S_OK);
        ASSERT_EQ(readerDevice.device->OpenSharedResource(handle, __uuidof(ID3D11Texture2D), Slot(read)), S_OK);
        // A private texture of the reader's device; pixels are copied here so they can be
        // inspected apart from the shared storage.
        ASSERT_EQ(CreateTexture(readerDevice.device.Get(), TextureDesc(kSize, kSize, DXGI_FORMAT_R8G8B8A8_UNORM),
                                nullptr, copy.ReleaseAndGetAddressOf()),
                  S_OK);

        // All ASSERTs of the round come before this point. One that returned while a thread was
        // still joinable would end the process through std::terminate.
        std::thread writer([&] {
            std::vector<std::uint8_t> texels(kSize * kSize * 4);
            for (int i = 0; i < 50; ++i) {
                // All bytes of a frame have the same value, 0 to 49, so a mix of two frames is
                // visible as differing pixels.
                std::fill(texels.begin(), texels.end(), std::uint8_t(i));
                writerDevice.context->UpdateSubresource(written.Get(), 0, nullptr, texels.data(), kSize * 4, 0);
            }
            // Released on the writer's own thread, so this release can overlap the reader's copies
            // and the maker's release.
            written.Reset();
        });
        std::thread reader([&] {
            for (int i = 0; i < 50; ++i)
                readerDevice.context->CopySubresourceRegion(copy.Get(), 0, 0, 0, 0, read.Get(), 0, nullptr);
        });
        // Drops the maker's texture while both threads may still be using the storage.
        made.Reset();
        writer.join();
        reader.join();
        // The reader still holds the storage: its last picture is whole rows of one round.
        readerDevice.context->CopySubresourceRegion(copy.Get(), 0, 0, 0, 0, read.Get(), 0, nullptr);
        const QImage last = D3D11Test::ReadTexture(copy.Get());
        // With the writer finished, the storage holds the frame filled with 49, and opposite
        // corners must agree. Copies made during the race may be torn and are not checked.
        EXPECT_EQ(last.pixel(0, 0), last.pixel(kSize - 1, kSize - 1));
        // The maker's and the writer's textures are already gone, so this is the last one and the
        // handle has to fail afterwards.
        read.Reset();
        ComPtr<ID3D11Texture2D> reopened;
        EXPECT_EQ(readerDevice.device->OpenSharedResource(handle, __uuidof(ID3D11Texture2D), Slot(reopened)),
                  E_INVALIDARG)
            << "the handle dies with its last opener";
    }
}
