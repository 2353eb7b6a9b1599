/*
 * Puts a vertex shader, a pixel shader and their input layout on the immediate context, ready for
 * the next draw.
 */
#include "Effect.h"

#include "Context.h"

namespace d3d11 {

Effect::Effect(Microsoft::WRL::ComPtr<ID3D11VertexShader> vertexShader,
               Microsoft::WRL::ComPtr<ID3D11PixelShader> pixelShader,
               Microsoft::WRL::ComPtr<ID3D11InputLayout> inputLayout)
    : m_vertexShader(std::move(vertexShader))
    , m_pixelShader(std::move(pixelShader))
    , m_inputLayout(std::move(inputLayout))
{
}

void Effect::Bind(const std::shared_ptr<Context> &context)
{
    m_context = context;
    ID3D11DeviceContext *immediate = context->Get();
    immediate->IASetInputLayout(m_inputLayout.Get());
    // A missing shader goes in as null, which clears the stage instead of leaving the previous
    // effect's shader there.
    immediate->VSSetShader(m_vertexShader.Get(), nullptr, 0);
    immediate->PSSetShader(m_pixelShader.Get(), nullptr, 0);
}

} // namespace d3d11
