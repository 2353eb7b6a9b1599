/*
 * Checks what the DXGI factory reports about adapters, outputs and display modes. Each test starts
 * from a factory made by the fixture and enumerates downwards from it. The outputs follow the
 * screens of the running Qt application unless a test declares its own list, which the fixture
 * drops again with Reset.
 */
#include "TestDevice.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <vector>

namespace {

class Dxgi : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(CreateDXGIFactory(IID_IDXGIFactory, Slot(factory)), S_OK); }
    void TearDown() override { D3D11Test::Reset(); }

    // Walks the indices until DXGI_ERROR_NOT_FOUND, the normal end of a DXGI enumeration. It uses
    // EXPECT throughout because an ASSERT returns without a value and would not compile in a
    // function that returns a list.
    std::vector<DXGI_OUTPUT_DESC> outputs()
    {
        ComPtr<IDXGIAdapter> adapter;
        EXPECT_EQ(factory->EnumAdapters(0, adapter.ReleaseAndGetAddressOf()), S_OK);
        std::vector<DXGI_OUTPUT_DESC> list;
        for (UINT i = 0;; ++i) {
            ComPtr<IDXGIOutput> output;
            const HRESULT hr = adapter->EnumOutputs(i, output.ReleaseAndGetAddressOf());
            if (hr == DXGI_ERROR_NOT_FOUND)
                break;
            EXPECT_EQ(hr, S_OK);
            DXGI_OUTPUT_DESC desc = {};
            EXPECT_EQ(output->GetDesc(&desc), S_OK);
            list.push_back(desc);
        }
        return list;
    }

    ComPtr<IDXGIFactory> factory;
};

} // namespace

TEST_F(Dxgi, OneAdapterThenNotFound)
{
    ComPtr<IDXGIAdapter> adapter;
    ASSERT_EQ(factory->EnumAdapters(0, adapter.ReleaseAndGetAddressOf()), S_OK);
    DXGI_ADAPTER_DESC desc = {};
    EXPECT_EQ(adapter->GetDesc(&desc), S_OK);
    ComPtr<IDXGIAdapter> second;
    EXPECT_EQ(factory->EnumAdapters(1, second.ReleaseAndGetAddressOf()), DXGI_ERROR_NOT_FOUND);
    EXPECT_EQ(DXGI_ERROR_NOT_FOUND, HRESULT(0x887A0002u));
    EXPECT_EQ(second.Get(), nullptr);

    ComPtr<IDXGIAdapter> wrongInterface;
    // The requested interface is not one that a factory offers, so the call has to refuse it.
    EXPECT_EQ(CreateDXGIFactory(IID_ID3D11Device, Slot(wrongInterface)), E_NOINTERFACE);
}

TEST_F(Dxgi, OneOutputPerScreen)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const std::vector<DXGI_OUTPUT_DESC> list = outputs();
    ASSERT_EQ(list.size(), std::size_t(screens.size()));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(QString::fromWCharArray(list[0].DeviceName), QStringLiteral("\\\\.\\DISPLAY1"));
    const QRect geometry = screens[0]->geometry();
    EXPECT_EQ(list[0].DesktopCoordinates.left, geometry.left());
    // DesktopCoordinates excludes its right and bottom edges, whereas QRect::right() is left +
    // width - 1. Comparing differences with width and height avoids being off by one.
    EXPECT_EQ(list[0].DesktopCoordinates.right - list[0].DesktopCoordinates.left, geometry.width());
    EXPECT_EQ(list[0].DesktopCoordinates.bottom - list[0].DesktopCoordinates.top, geometry.height());
    // The monitor handle is the address of the QScreen itself, so it can be compared directly.
    EXPECT_EQ(list[0].Monitor, reinterpret_cast<HMONITOR>(QGuiApplication::primaryScreen()));
}

TEST_F(Dxgi, DeclaredOutputsReplaceTheScreens)
{
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 1920, 1080), true},
                               {"\\\\.\\DISPLAY2", QRect(1920, 0, 1280, 1024), false}});
    const std::vector<DXGI_OUTPUT_DESC> list = outputs();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(QString::fromWCharArray(list[1].DeviceName), QStringLiteral("\\\\.\\DISPLAY2"));
    EXPECT_EQ(list[1].DesktopCoordinates.left, 1920);
    // The right edge lies in desktop coordinates, not relative to the output: 1920 + 1280 = 3200.
    EXPECT_EQ(list[1].DesktopCoordinates.right, 3200);
    EXPECT_EQ(list[1].DesktopCoordinates.bottom, 1024);
    // The declared primary output keeps the real primary screen's handle. The second has no such
    // screen to stand for, but still needs a handle of its own that is not null.
    EXPECT_EQ(list[0].Monitor, reinterpret_cast<HMONITOR>(QGuiApplication::primaryScreen()));
    EXPECT_NE(list[1].Monitor, list[0].Monitor);
    EXPECT_NE(list[1].Monitor, nullptr);
}

TEST_F(Dxgi, AnOutputListsItsCurrentModeInADesktopFormat)
{
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 1920, 1080), true},
                               {"\\\\.\\DISPLAY2", QRect(1920, 0, 1280, 1024), false}});
    ComPtr<IDXGIAdapter> adapter;
    ASSERT_EQ(factory->EnumAdapters(0, adapter.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IDXGIOutput> output;
    ASSERT_EQ(adapter->EnumOutputs(1, output.ReleaseAndGetAddressOf()), S_OK);

    UINT count = 0;
    // With a null array the call only reports how many modes there are. The second call takes
    // count as the capacity of the array, so its value has to be carried over.
    ASSERT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_ENUM_MODES_INTERLACED, &count, nullptr), S_OK);
    ASSERT_EQ(count, 1u);
    DXGI_MODE_DESC mode = {};
    ASSERT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_ENUM_MODES_INTERLACED, &count, &mode), S_OK);
    EXPECT_EQ(mode.Width, 1280u);
    EXPECT_EQ(mode.Height, 1024u);
    EXPECT_EQ(mode.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_GT(mode.RefreshRate.Numerator, 0u);

    // Starts at 5 so that the expected 0 proves that the call wrote it. A format without modes is
    // a success with an empty list, not an error.
    UINT none = 5;
    EXPECT_EQ(output->GetDisplayModeList(DXGI_FORMAT_NV12, 0, &none, nullptr), S_OK);
    EXPECT_EQ(none, 0u);
    // A capacity of zero together with a real array is too small for the one mode, unlike the null
    // array above, which merely asks for the count.
    UINT tooFew = 0;
    EXPECT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &tooFew, &mode), DXGI_ERROR_MORE_DATA);
    EXPECT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, nullptr, nullptr), E_INVALIDARG);
}
