/*
 * HLSL source text for a textured quad, each program entered at main; the vertex output and the
 * pixel input must keep matching semantics.
 */
#include "QuadShaders.h"

namespace d3d11 {

// Positions arrive in clip space already, so no matrix is applied.
const char kQuadVertexShader[] = R"(struct VS_INPUT
{
	float4 pos : POSITION;
	float2 tex : TEXCOORD0;
};

struct VS_OUTPUT
{
	float4 pos : SV_POSITION;
	float2 tex : TEXCOORD0;
};

VS_OUTPUT main(VS_INPUT input)
{
	VS_OUTPUT output;
	output.pos = input.pos;
	output.tex = input.tex;
	return output;
})";

const char kQuadPixelShader[] = R"(Texture2D tex0 : register(t0);
SamplerState samp0 : register(s0);

struct PS_INPUT
{
	float4 pos : SV_POSITION;
	float2 tex : TEXCOORD0;
};

float4 main(PS_INPUT input) : SV_Target
{
	return tex0.Sample(samp0, input.tex);
})";

} // namespace d3d11
