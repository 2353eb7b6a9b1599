/*
 * Lists display adapters by walking DXGI's adapters and, within each, its outputs, until an index
 * is not found, and copies the descriptions into plain structs. Without a factory the list is
 * empty. The processor's name is read separately through CPUID.
 */
#include "sysinfo/AdapterInventory.h"

#include "sysinfo/StringFileUtils.h"

#include <wrl/client.h>

#include <cpuid.h>

#include <cstring>

using Microsoft::WRL::ComPtr;

namespace {

OutputInfo DescribeOutput(IDXGIOutput *output)
{
    OutputInfo info;
    output->GetDesc(&info.desc);
    UINT count = 0;
    // The first call, without a buffer, only asks for the number of modes; the second fills the
    // buffer.
    if (SUCCEEDED(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_ENUM_MODES_INTERLACED, &count, nullptr)) &&
        count > 0) {
        info.modes.resize(count);
        output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_ENUM_MODES_INTERLACED, &count, info.modes.data());
        // The second call updates count, so entries it did not fill are dropped.
        info.modes.resize(count);
    }
    return info;
}

} // namespace

std::vector<AdapterInfo> GetAdapterInfos()
{
    std::vector<AdapterInfo> adapters;
    ComPtr<IDXGIFactory> factory;
    if (FAILED(CreateDXGIFactory(IID_IDXGIFactory, reinterpret_cast<void **>(factory.GetAddressOf()))))
        return adapters;
    for (UINT a = 0;; ++a) {
        ComPtr<IDXGIAdapter> adapter;
        if (factory->EnumAdapters(a, adapter.GetAddressOf()) == DXGI_ERROR_NOT_FOUND)
            break;
        AdapterInfo info;
        adapter->GetDesc(&info.desc);
        for (UINT o = 0;; ++o) {
            ComPtr<IDXGIOutput> output;
            if (adapter->EnumOutputs(o, output.GetAddressOf()) == DXGI_ERROR_NOT_FOUND)
                break;
            info.outputs.push_back(DescribeOutput(output.Get()));
        }
        adapters.push_back(info);
    }
    return adapters;
}

std::u16string GetCpuBrandString()
{
    unsigned int registers[4] = {};
    // Leaf 0x80000000 reports the highest extended leaf, which must reach the last of the three
    // read below.
    if (!__get_cpuid(0x80000000u, &registers[0], &registers[1], &registers[2], &registers[3]) ||
        registers[0] < 0x80000004u)
        return std::u16string();
    char brand[64] = {};
    for (unsigned leaf = 0; leaf < 3; ++leaf) {
        __get_cpuid(0x80000002u + leaf, &registers[0], &registers[1], &registers[2], &registers[3]);
        // Each leaf yields four registers of 4 bytes, so the parts land at 0, 16 and 32 and fill
        // 48 bytes.
        std::memcpy(brand + leaf * 16, registers, 16);
    }
    std::string text(brand, 48);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return StringFileUtils::AnsiToWide(text);
}
