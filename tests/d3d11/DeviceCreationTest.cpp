#include "D3D11TestHooks.h"
#include "d3d11.h"

#include <gtest/gtest.h>

TEST(DeviceCreation, Placeholder)
{
    ID3D11Device *device = nullptr;
    EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &device,
                                nullptr, nullptr),
              S_OK);
    device->Release();
}
