#pragma once

#include <d3d11.h>
#include <wrl/client.h>

#include <memory>

namespace d3d11 {

class Context;

// A vertex and a pixel shader with the input layout of the quad's vertices.
// A shader that did not compile is missing, and a draw with it shows nothing.
class Effect
{
public:
    Effect(Microsoft::WRL::ComPtr<ID3D11VertexShader> vertexShader,
           Microsoft::WRL::ComPtr<ID3D11PixelShader> pixelShader,
           Microsoft::WRL::ComPtr<ID3D11InputLayout> inputLayout);

    void Bind(const std::shared_ptr<Context> &context);
    void Unbind() {}

    ID3D11VertexShader *VertexShader() const { return m_vertexShader.Get(); }
    ID3D11PixelShader *PixelShader() const { return m_pixelShader.Get(); }
    ID3D11InputLayout *InputLayout() const { return m_inputLayout.Get(); }

private:
    Microsoft::WRL::ComPtr<ID3D11VertexShader> m_vertexShader;
    Microsoft::WRL::ComPtr<ID3D11PixelShader> m_pixelShader;
    Microsoft::WRL::ComPtr<ID3D11InputLayout> m_inputLayout;
    std::shared_ptr<Context> m_context;
};

} // namespace d3d11
