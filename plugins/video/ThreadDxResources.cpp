/*
 * Builds the device and the fixed pipeline objects that SurfaceUpdater draws with. Initialize
 * stops at the first failure and leaves what it has already made in place until Release or another
 * Initialize. SurfaceUpdater copies the struct and so holds its own references, which Release here
 * does not touch.
 */
#include "ThreadDxResources.h"

#include "CaptureDevice.h"
#include "CaptureFailure.h"
#include "DuplicationShaders.h"

#include <iterator>

using CaptureFailure::Classify;
using CaptureFailure::ExpectedList;

namespace {

// Highest level first, since Direct3D takes the first one in the list that it can create.
const D3D_FEATURE_LEVEL kFeatureLevels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
                                            D3D_FEATURE_LEVEL_9_3,  D3D_FEATURE_LEVEL_9_2,  D3D_FEATURE_LEVEL_9_1};

// The texture coordinate starts at byte 12, after three 4-byte floats. CaptureVertex must keep
// this arrangement, as its size is used as the stride.
const D3D11_INPUT_ELEMENT_DESC kLayout[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
};

D3D11_SAMPLER_DESC LinearClampSampler()
{
    D3D11_SAMPLER_DESC desc = {};
    desc.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    // Clamping keeps samples at the image's edge from wrapping round to the opposite side.
    desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    desc.MinLOD = 0.0f;
    desc.MaxLOD = 1.0f;
    return desc;
}

} // namespace

CaptureStatus ThreadDxResources::Initialize()
{
    HRESULT hr = CaptureDevice::Create(kFeatureLevels, UINT(std::size(kFeatureLevels)), &device, &context);
    // There is no device to pass to Classify yet; the later failures hand theirs over.
    if (FAILED(hr))
        return Classify(nullptr, "Failed to create device in InitializeDx", hr, ExpectedList::None);
    hr = device->CreateVertexShader(DuplicationShaders::kVertexShader, DuplicationShaders::kVertexShaderSize,
                                    nullptr, vertexShader.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return Classify(device.Get(), "Failed to create vertex shader in InitializeDx", hr, ExpectedList::Transition);
    // Direct3D checks the layout against the vertex shader's input signature, so it needs the same
    // bytecode as the shader above.
    hr = device->CreateInputLayout(kLayout, UINT(std::size(kLayout)), DuplicationShaders::kVertexShader,
                                   DuplicationShaders::kVertexShaderSize, inputLayout.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return Classify(device.Get(), "Failed to create input layout in InitializeDx", hr, ExpectedList::Transition);
    // Set once for the life of the context: the drawing code binds shaders and buffers for each
    // frame but relies on this layout still being there.
    context->IASetInputLayout(inputLayout.Get());
    hr = device->CreatePixelShader(DuplicationShaders::kPixelShader, DuplicationShaders::kPixelShaderSize, nullptr,
                                   pixelShader.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return Classify(device.Get(), "Failed to create pixel shader in InitializeDx", hr, ExpectedList::Transition);
    const D3D11_SAMPLER_DESC samplerDesc = LinearClampSampler();
    hr = device->CreateSamplerState(&samplerDesc, sampler.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return Classify(device.Get(), "Failed to create sampler state in InitializeDx", hr, ExpectedList::Transition);
    return CaptureStatus::Ok;
}

void ThreadDxResources::Release()
{
    sampler = nullptr;
    inputLayout = nullptr;
    pixelShader = nullptr;
    vertexShader = nullptr;
    context = nullptr;
    device = nullptr;
}
