/*
 * Checks state objects from creation to binding: a blend and a sampler state return the
 * description they were made from, and invalid descriptions are refused. The other tests follow a
 * rasterizer state through the context, where it is set, read back, replaced by the default and
 * cleared. They also establish who holds references, which decides whether callers may release a
 * state that is still bound. Each test starts from a new device, so no binding carries over.
 */
#include "TestDevice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class StateObjects : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(d.create(), S_OK); }

    TestDevice d;
};

// Each field set here differs from zero, and the rest stay zero. It is a valid description, which
// the tests use as it is or spoil in one field.
D3D11_RASTERIZER_DESC LineState()
{
    D3D11_RASTERIZER_DESC desc = {};
    desc.FillMode = D3D11_FILL_WIREFRAME;
    desc.CullMode = D3D11_CULL_NONE;
    desc.DepthClipEnable = TRUE;
    desc.AntialiasedLineEnable = TRUE;
    return desc;
}

} // namespace

TEST_F(StateObjects, DescriptionsAreKept)
{
    D3D11_BLEND_DESC blend = {};
    // Only target 0 is filled in. Independent blending is off, so the other seven targets are not
    // used, but they stay zeroed because the comparison below covers the whole structure.
    blend.RenderTarget[0] = {TRUE,          D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD,
                             D3D11_BLEND_ONE, D3D11_BLEND_ONE,     D3D11_BLEND_OP_ADD,        D3D11_COLOR_WRITE_ENABLE_ALL};
    ComPtr<ID3D11BlendState> blendState;
    ASSERT_EQ(d.device->CreateBlendState(&blend, blendState.ReleaseAndGetAddressOf()), S_OK);
    D3D11_BLEND_DESC gotBlend = {};
    blendState->GetDesc(&gotBlend);
    EXPECT_EQ(0, std::memcmp(&gotBlend, &blend, sizeof blend));

    // The fields go by position: after the three address modes come the LOD bias and the maximum
    // anisotropy, and the final 0 and 1 are the minimum and maximum LOD.
    const D3D11_SAMPLER_DESC sampler = {D3D11_FILTER_MIN_MAG_MIP_LINEAR,
                                        D3D11_TEXTURE_ADDRESS_WRAP,
                                        D3D11_TEXTURE_ADDRESS_WRAP,
                                        D3D11_TEXTURE_ADDRESS_WRAP,
                                        0,
                                        0,
                                        D3D11_COMPARISON_NEVER,
                                        {0, 0, 0, 0},
                                        0,
                                        1};
    ComPtr<ID3D11SamplerState> samplerState;
    ASSERT_EQ(d.device->CreateSamplerState(&sampler, samplerState.ReleaseAndGetAddressOf()), S_OK);
    D3D11_SAMPLER_DESC gotSampler = {};
    samplerState->GetDesc(&gotSampler);
    EXPECT_EQ(0, std::memcmp(&gotSampler, &sampler, sizeof sampler));

    D3D11_RASTERIZER_DESC bad = LineState();
    // The fill mode enumeration has no value 0, so this one field makes the description invalid.
    bad.FillMode = D3D11_FILL_MODE(0);
    ComPtr<ID3D11RasterizerState> rasterizer;
    EXPECT_EQ(d.device->CreateRasterizerState(&bad, rasterizer.ReleaseAndGetAddressOf()), E_INVALIDARG);
    EXPECT_EQ(d.device->CreateBlendState(nullptr, blendState.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

TEST_F(StateObjects, RasterizerStateSaveSetRestore)
{
    ComPtr<ID3D11RasterizerState> saved;
    d.context->RSGetState(saved.ReleaseAndGetAddressOf());
    EXPECT_EQ(saved.Get(), nullptr) << "the default state is no object";

    const D3D11_RASTERIZER_DESC desc = LineState();
    ComPtr<ID3D11RasterizerState> lines;
    ASSERT_EQ(d.device->CreateRasterizerState(&desc, lines.ReleaseAndGetAddressOf()), S_OK);
    d.context->RSSetState(lines.Get());
    ComPtr<ID3D11RasterizerState> bound;
    d.context->RSGetState(bound.ReleaseAndGetAddressOf());
    EXPECT_EQ(bound.Get(), lines.Get());
    bound.Reset();

    // `saved` is null here, and setting null brings back the default state; code that saves and
    // restores needs no special case for it.
    d.context->RSSetState(saved.Get());
    d.context->RSGetState(bound.ReleaseAndGetAddressOf());
    EXPECT_EQ(bound.Get(), nullptr);

    // Bound once more so that ClearState has something to remove.
    d.context->RSSetState(lines.Get());
    d.context->ClearState();
    d.context->RSGetState(bound.ReleaseAndGetAddressOf());
    EXPECT_EQ(bound.Get(), nullptr);
}

// The context holds what is bound: releasing the caller's reference leaves it usable.
TEST_F(StateObjects, BindingsHoldTheirObjects)
{
    const D3D11_RASTERIZER_DESC desc = LineState();
    // A raw pointer, so that the reference count is under the test's direct control.
    ID3D11RasterizerState *lines = nullptr;
    ASSERT_EQ(d.device->CreateRasterizerState(&desc, &lines), S_OK);
    d.context->RSSetState(lines);
    // Creation gives one reference and binding adds a second; after this release the 1 left is the
    // context's.
    EXPECT_EQ(lines->Release(), 1u);
    ComPtr<ID3D11RasterizerState> bound;
    d.context->RSGetState(bound.ReleaseAndGetAddressOf());
    // `lines` no longer owns a reference and serves only for comparing addresses. RSGetState has
    // added one for `bound`, through which the object is then used.
    ASSERT_EQ(bound.Get(), lines);
    D3D11_RASTERIZER_DESC got = {};
    bound->GetDesc(&got);
    EXPECT_EQ(got.FillMode, D3D11_FILL_WIREFRAME);
}
