#pragma once

#include <d3d11.h>
#include <wrl/client.h>

namespace d3d11 {

// The device's immediate context. Callers hold the device lock around every
// use of it.
class Context
{
public:
    explicit Context(Microsoft::WRL::ComPtr<ID3D11DeviceContext> context);

    ID3D11DeviceContext *Get() const { return m_context.Get(); }

private:
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> m_context;
};

} // namespace d3d11
