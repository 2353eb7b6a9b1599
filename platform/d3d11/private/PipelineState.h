/*
 * Gathers every binding a draw needs into one struct, so a context can change slots one at a time
 * while a draw reads a single object. Objects are held through ComRef and settings by value, and
 * the member initializers give the state before anything is bound.
 */
#pragma once

#include "Buffer.h"
#include "ComObject.h"
#include "InputLayout.h"
#include "Shader.h"
#include "StateObject.h"
#include "RenderTargetView.h"
#include "ShaderResourceView.h"

namespace D3D11Soft {

// Slot indices for vertex buffers have to stay below this, although D3D11 itself numbers up to 32
// of them.
constexpr int kVertexSlots = 16;
constexpr int kConstantSlots = D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT;
constexpr int kViewSlots = D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT;
constexpr int kSamplerSlots = D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT;
constexpr int kViewportSlots = D3D11_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE;
constexpr int kTargetSlots = D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT;

struct VertexBinding {
    ComRef<Buffer> buffer;
    UINT stride = 0;
    UINT offset = 0;
};

// Everything a context has bound, as plain data: a draw reads it whole.
struct PipelineState {
    ComRef<InputLayout> inputLayout;
    VertexBinding vertexBuffers[kVertexSlots];
    ComRef<Buffer> indexBuffer;
    DXGI_FORMAT indexFormat = DXGI_FORMAT_UNKNOWN;
    UINT indexOffset = 0;
    D3D11_PRIMITIVE_TOPOLOGY topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;

    ComRef<VertexShader> vertexShader;
    ComRef<Buffer> vertexConstants[kConstantSlots];
    ComRef<PixelShader> pixelShader;
    ComRef<Buffer> pixelConstants[kConstantSlots];
    ComRef<ShaderResourceView> pixelViews[kViewSlots];
    ComRef<SamplerState> pixelSamplers[kSamplerSlots];

    // Null means the default state: solid, back faces culled, clockwise front.
    ComRef<RasterizerState> rasterizer;
    D3D11_VIEWPORT viewports[kViewportSlots] = {};
    // How many leading entries of viewports are set; zero until the first viewport is bound.
    UINT viewportCount = 0;

    ComRef<RenderTargetView> renderTargets[kTargetSlots];
    // Null means blending off.
    ComRef<BlendState> blend;
    FLOAT blendFactor[4] = {1, 1, 1, 1};
    // All 32 bits set, so no sample is masked out by default.
    UINT sampleMask = 0xffffffffu;
};

} // namespace D3D11Soft
