#include "DeputyFixtures.h"

#include "area/HD3DDeputyAreaUnit.h"

#include <wrl/client.h>

#include <gtest/gtest.h>

using Microsoft::WRL::ComPtr;

namespace DeputyFixtures {

const QRect kSecondOutput(1920, 0, 320, 240);

Lumo::HSimulativeArea Region(int x, int y, int width, int height)
{
    Lumo::HSimulativeArea area;
    area.vertex.matrix = Corners(float(x), float(y), float(x + width), float(y + height));
    area.x = x;
    area.y = y;
    area.width = width;
    area.height = height;
    return area;
}

DirectX::XMFLOAT4X4 Corners(float left, float top, float right, float bottom)
{
    return {left, top, 0, 1, right, top, 0, 1, right, bottom, 0, 1, left, bottom, 0, 1};
}

void DeputyTest::SetUp()
{
    RenderWindowTest::SetUp();
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 1920, 1080), true},
                               {"\\\\.\\DISPLAY2", kSecondOutput, false}});
}

DXGI_OUTPUT_DESC DeputyTest::OutputDesc(int index)
{
    DXGI_OUTPUT_DESC desc = {};
    ComPtr<IDXGIFactory> factory;
    ComPtr<IDXGIAdapter> adapter;
    ComPtr<IDXGIOutput> output;
    if (SUCCEEDED(CreateDXGIFactory(__uuidof(IDXGIFactory), reinterpret_cast<void **>(factory.GetAddressOf())))
        && SUCCEEDED(factory->EnumAdapters(0, adapter.GetAddressOf()))
        && SUCCEEDED(adapter->EnumOutputs(UINT(index), output.GetAddressOf())))
        output->GetDesc(&desc);
    return desc;
}

void DeputyTest::StartOn(Lumo::HD3DDeputyWindows &deputy, const DXGI_OUTPUT_DESC &desc)
{
    ASSERT_TRUE(deputy.Init(nullptr, &desc));
    ASSERT_EQ(deputy.Start(nullptr, false, false), S_OK);
}

Lumo::HD3DDeputyWindows::Mirror DeputyTest::SolidMirror(Lumo::HD3DDeputyWindows &deputy, int id,
                                                        const QColor &color, const QRectF &canvasRect)
{
    const Lumo::HD3DDeputyWindows::Mirror mirror = deputy.CreateDeputyAreaUnit(id, 0);
    if (!mirror)
        return mirror;
    Lumo::CBItemFrame block;
    block.textureFormat = Lumo::TextureArgb32;
    block.textureWidth = block.textureHeight = 4;
    mirror->SyncCBItemFrame(&block);
    mirror->SetAreaTexSize(SIZE{4, 4});
    DirectX::XMFLOAT4X4 corners = Corners(float(canvasRect.left()), float(canvasRect.top()),
                                          float(canvasRect.right()), float(canvasRect.bottom()));
    mirror->UpdateAreaSize(&corners);
    mirror->Visible(true);
    deputy.AddUnits({mirror}, -1, true);
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(color);
    void *planes[1] = {pixels.bits()};
    int pitches[1] = {pixels.bytesPerLine()};
    deputy.CreateTextureAndUpdateData(id, Lumo::TextureArgb32, 4, 4, planes, pitches, 0, 0);
    return mirror;
}

QImage DeputyTest::Frame(HWND window)
{
    return D3D11Test::LastPresentedFrame(window);
}

} // namespace DeputyFixtures
