/*
 * Checks desktop duplication from a scripted list of frames, and region copies between textures.
 * The fixture declares one 64 by 32 output, creates a device and walks from it to the output that
 * is duplicated. A script is set before DuplicateOutput; a test then acquires a frame, reads its
 * metadata and image, and must release it before acquiring the next.
 */
#include "TestDevice.h"

#include <gtest/gtest.h>

namespace {

class Duplication : public ::testing::Test
{
protected:
    void SetUp() override
    {
        D3D11Test::Reset();
        // The outputs are declared before the device is created and its adapter is enumerated. The
        // size equals that of the images made by Frame.
        D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 64, 32), true}});
        ASSERT_EQ(d.create(), S_OK);
        ComPtr<IDXGIOutput> output;
        // A failed ASSERT inside the helper leaves only the helper, so the wrapper is needed to
        // stop the setup as well.
        ASSERT_NO_FATAL_FAILURE(FirstOutput(output));
        ASSERT_EQ(output->QueryInterface(__uuidof(IDXGIOutput1), Slot(output1)), S_OK);
    }
    void TearDown() override { D3D11Test::Reset(); }

    // The first output of the device's adapter.
    void FirstOutput(ComPtr<IDXGIOutput> &output)
    {
        ComPtr<IDXGIDevice> dxgi;
        ComPtr<IDXGIAdapter> adapter;
        ASSERT_EQ(d.device->QueryInterface(__uuidof(IDXGIDevice), Slot(dxgi)), S_OK);
        ASSERT_EQ(dxgi->GetAdapter(adapter.ReleaseAndGetAddressOf()), S_OK);
        ASSERT_EQ(adapter->EnumOutputs(0, output.ReleaseAndGetAddressOf()), S_OK);
    }

    TestDevice d;
    ComPtr<IDXGIOutput1> output1;
};

// The rectangles are taken as given and are not derived from the image, which is one flat colour.
D3D11Test::DuplicationFrame Frame(std::vector<RECT> dirty, std::vector<DXGI_OUTDUPL_MOVE_RECT> moves = {})
{
    D3D11Test::DuplicationFrame frame;
    frame.desktop = QImage(64, 32, QImage::Format_ARGB32);
    frame.desktop.fill(QColor(10, 20, 30));
    frame.dirty = std::move(dirty);
    frame.moves = std::move(moves);
    return frame;
}

} // namespace

TEST_F(Duplication, FramesCarryTheirRectanglesAndTheDesktopImage)
{
    D3D11Test::ScriptDuplication({Frame({{0, 0, 8, 8}, {8, 8, 16, 16}}, {{{1, 2}, {3, 4, 5, 6}}})});
    ComPtr<IDXGIOutputDuplication> duplication;
    ASSERT_EQ(output1->DuplicateOutput(d.device.Get(), duplication.ReleaseAndGetAddressOf()), S_OK);
    DXGI_OUTDUPL_FRAME_INFO info = {};
    ComPtr<IDXGIResource> resource;
    ASSERT_EQ(duplication->AcquireNextFrame(100, &info, resource.ReleaseAndGetAddressOf()), S_OK);
    // One move entry takes 24 bytes, a point of 8 and a rectangle of 16, and each of the two dirty
    // rectangles takes 16, together 56.
    EXPECT_EQ(info.TotalMetadataBufferSize, 24u + 2 * 16u);

    UINT required = 0;
    RECT dirty[2] = {};
    // Buffer sizes are in bytes, not in entries. Room for one rectangle is too little for two, and
    // the call still reports the 32 bytes it needs.
    EXPECT_EQ(duplication->GetFrameDirtyRects(16, dirty, &required), DXGI_ERROR_MORE_DATA);
    EXPECT_EQ(required, 32u);
    ASSERT_EQ(duplication->GetFrameDirtyRects(32, dirty, &required), S_OK);
    EXPECT_EQ(dirty[1].right, 16);
    DXGI_OUTDUPL_MOVE_RECT move = {};
    ASSERT_EQ(duplication->GetFrameMoveRects(24, &move, &required), S_OK);
    EXPECT_EQ(required, 24u);
    EXPECT_EQ(move.SourcePoint.y, 2);
    EXPECT_EQ(move.DestinationRect.bottom, 6);

    ComPtr<ID3D11Texture2D> image;
    // The frame arrives as a plain DXGI resource; its pixels are reached only through the texture
    // interface.
    ASSERT_EQ(resource->QueryInterface(__uuidof(ID3D11Texture2D), Slot(image)), S_OK);
    const QImage desktop = D3D11Test::ReadTexture(image.Get());
    EXPECT_EQ(desktop.size(), QSize(64, 32));
    EXPECT_EQ(desktop.pixel(5, 5), qRgb(10, 20, 30));

    ComPtr<IDXGIResource> second;
    EXPECT_EQ(duplication->AcquireNextFrame(0, &info, second.ReleaseAndGetAddressOf()), DXGI_ERROR_INVALID_CALL)
        << "the held frame must be released first";
    EXPECT_EQ(duplication->ReleaseFrame(), S_OK);
    // Releasing is valid once per acquired frame, so the second call has nothing to give back.
    EXPECT_EQ(duplication->ReleaseFrame(), DXGI_ERROR_INVALID_CALL);
    // The script held a single frame. Once that is used up, an acquire times out instead of
    // repeating it.
    EXPECT_EQ(duplication->AcquireNextFrame(0, &info, second.ReleaseAndGetAddressOf()), DXGI_ERROR_WAIT_TIMEOUT);
}

TEST_F(Duplication, APortraitOutputKeepsItsImageUnrotated)
{
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 32, 64), true, DXGI_MODE_ROTATION_ROTATE90}});
    ComPtr<IDXGIOutput> output;
    ASSERT_NO_FATAL_FAILURE(FirstOutput(output));
    DXGI_OUTPUT_DESC desc = {};
    output->GetDesc(&desc);
    EXPECT_EQ(desc.Rotation, DXGI_MODE_ROTATION_ROTATE90);
    // Replaces the output from the setup, which belongs to the earlier declaration.
    ASSERT_EQ(output->QueryInterface(__uuidof(IDXGIOutput1), Slot(output1)), S_OK);
    // No frames are needed, because this test reads only the description.
    D3D11Test::ScriptDuplication({});
    ComPtr<IDXGIOutputDuplication> duplication;
    ASSERT_EQ(output1->DuplicateOutput(d.device.Get(), duplication.ReleaseAndGetAddressOf()), S_OK);
    DXGI_OUTDUPL_DESC duplicationDesc = {};
    duplication->GetDesc(&duplicationDesc);
    // The desktop is 32 wide and 64 high, but duplication describes the image as the panel scans
    // it out, 64 by 32, and reports the rotation separately. A reader has to turn the image
    // itself.
    EXPECT_EQ(duplicationDesc.ModeDesc.Width, 64u);
    EXPECT_EQ(duplicationDesc.ModeDesc.Height, 32u);
    EXPECT_EQ(duplicationDesc.Rotation, DXGI_MODE_ROTATION_ROTATE90);
}

TEST_F(Duplication, PlannedFailuresAndForeignDevicesAreRefused)
{
    ComPtr<IDXGIOutputDuplication> duplication;
    EXPECT_EQ(output1->DuplicateOutput(nullptr, duplication.ReleaseAndGetAddressOf()), E_INVALIDARG);
    // Applies to the next call only; the same output can be duplicated further down.
    D3D11Test::FailNextCalls("DuplicateOutput", DXGI_ERROR_NOT_CURRENTLY_AVAILABLE);
    EXPECT_EQ(output1->DuplicateOutput(d.device.Get(), duplication.ReleaseAndGetAddressOf()),
              DXGI_ERROR_NOT_CURRENTLY_AVAILABLE);
    EXPECT_EQ(duplication.Get(), nullptr);
    // A scripted frame can carry an error instead of an image. Duplication itself then succeeds
    // and the loss appears at the acquire.
    D3D11Test::ScriptDuplication({[] {
        D3D11Test::DuplicationFrame lost;
        lost.result = DXGI_ERROR_ACCESS_LOST;
        return lost;
    }()});
    ASSERT_EQ(output1->DuplicateOutput(d.device.Get(), duplication.ReleaseAndGetAddressOf()), S_OK);
    DXGI_OUTDUPL_FRAME_INFO info = {};
    ComPtr<IDXGIResource> resource;
    EXPECT_EQ(duplication->AcquireNextFrame(100, &info, resource.ReleaseAndGetAddressOf()), DXGI_ERROR_ACCESS_LOST);
    D3D11Test::FailNextCalls("GetDeviceRemovedReason", DXGI_ERROR_DEVICE_RESET);
    EXPECT_EQ(d.device->GetDeviceRemovedReason(), DXGI_ERROR_DEVICE_RESET);
    // The planned reason was used up by the call before, so the device reports itself as present
    // again.
    EXPECT_EQ(d.device->GetDeviceRemovedReason(), S_OK);
}

TEST_F(Duplication, CopySubresourceRegionMovesRegionsAndRefusesBadOnes)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            picture.setPixel(x, y, qRgb(x * 30, y * 30, 0));
    }
    const D3D11_SUBRESOURCE_DATA data = {picture.constBits(), UINT(picture.bytesPerLine()), 0};
    ComPtr<ID3D11Texture2D> texture, other;
    ASSERT_EQ(CreateTexture(d.device.Get(), TextureDesc(8, 8, DXGI_FORMAT_B8G8R8A8_UNORM), &data,
                            texture.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(CreateTexture(d.device.Get(), TextureDesc(8, 8, DXGI_FORMAT_R8G8B8A8_UNORM), nullptr,
                            other.ReleaseAndGetAddressOf()),
              S_OK);
    // Overlapping, downwards within one texture: rows 0-3 to rows 2-5.
    const D3D11_BOX box = {0, 0, 0, 4, 4, 1};
    // The source rows 2 and 3 are also target rows. Copying from the top down in place would
    // overwrite them before they are read, so the result is compared with the untouched picture.
    d.context->CopySubresourceRegion(texture.Get(), 0, 1, 2, 0, texture.Get(), 0, &box);
    const QImage after = D3D11Test::ReadTexture(texture.Get());
    EXPECT_EQ(after.copy(1, 2, 4, 4), picture.copy(0, 0, 4, 4));
    EXPECT_EQ(after.pixel(0, 0), picture.pixel(0, 0));

    // Three copies that must change nothing: a source box reaching 10 in a texture of 8, a target
    // that would end at 6 + 4 = 10, and two different channel orders. The call returns no result,
    // so a refusal can be seen only in the contents.
    const D3D11_BOX outside = {6, 6, 0, 10, 10, 1};
    d.context->CopySubresourceRegion(texture.Get(), 0, 0, 0, 0, texture.Get(), 0, &outside);
    d.context->CopySubresourceRegion(texture.Get(), 0, 6, 6, 0, texture.Get(), 0, &box);
    d.context->CopySubresourceRegion(other.Get(), 0, 0, 0, 0, texture.Get(), 0, nullptr);
    EXPECT_EQ(D3D11Test::ReadTexture(texture.Get()), after);
    EXPECT_EQ(D3D11Test::ReadTexture(other.Get()).pixel(3, 3), 0u);
}
