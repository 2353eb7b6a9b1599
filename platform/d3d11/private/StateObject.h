/*
 * Keeps a D3D11 state description inside a COM object: Create copies the caller's struct, GetDesc
 * copies it back out and desc() lends it by reference. One template serves blend, rasterizer and
 * sampler state, which differ just in interface and struct.
 */
#pragma once

#include "DeviceChild.h"

#include <new>

namespace D3D11Soft {

// A pipeline state object: its description, kept for the draws that use it.
template<typename Interface, typename Desc>
class StateObject final : public DeviceChild<StateObject<Interface, Desc>, Interface>
{
public:
    static HRESULT Create(Device *device, const Desc &desc, StateObject **out)
    {
        *out = new (std::nothrow) StateObject(device, desc);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    void GetDesc(Desc *desc) override
    {
        if (desc)
            *desc = desc_;
    }
    void *findInterface(REFIID iid)
    {
        // The cast to Interface comes before the conversion to void, since the caller will use the
        // returned address as an Interface pointer.
        return IsOneOf<IUnknown, ID3D11DeviceChild, Interface>(iid) ? static_cast<Interface *>(this) : nullptr;
    }
    const Desc &desc() const { return desc_; }

private:
    StateObject(Device *device, const Desc &desc) : DeviceChild<StateObject, Interface>(device), desc_(desc) {}

    Desc desc_;
};

using BlendState = StateObject<ID3D11BlendState, D3D11_BLEND_DESC>;
using RasterizerState = StateObject<ID3D11RasterizerState, D3D11_RASTERIZER_DESC>;
using SamplerState = StateObject<ID3D11SamplerState, D3D11_SAMPLER_DESC>;

} // namespace D3D11Soft
