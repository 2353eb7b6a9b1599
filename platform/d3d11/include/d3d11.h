/*
 * Declares the constants, descriptor structs and abstract interfaces through which callers create
 * and use Direct3D 11 objects. D3D11CreateDevice hands out a device and its immediate context; the
 * device turns descriptors into resources, views, states and shaders, and the context binds these
 * and draws with whatever is bound at that moment. Objects are reference counted through IUnknown,
 * and textures reach the pipeline through views. A texture created as shared can be opened on
 * another device by its handle.
 */
#pragma once

// The Direct3D 11 subset the engine and the area units draw with.

#include "dxgi.h"

// Callers pass this as sdkVersion when they create a device, as ReelTexture does.
#define D3D11_SDK_VERSION 7u
// The largest finite float, useful as a MaxLOD that sets no upper limit.
#define D3D11_FLOAT32_MAX 3.402823466e+38f
// The slot counts are sizes, not last indexes: with 14 constant buffer slots, startSlot + count
// may reach 14 and the last slot is 13.
#define D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT 14u
#define D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT 128u
#define D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT 16u
#define D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT 32u
#define D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT 8u
#define D3D11_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE 16u
// Used as AlignedByteOffset, it places an element right after the previous one in its slot: after
// a 12-byte element at offset 0 comes offset 12.
#define D3D11_APPEND_ALIGNED_ELEMENT 0xffffffffu

using D3D11_PRIMITIVE_TOPOLOGY = D3D_PRIMITIVE_TOPOLOGY;
// The alias above renames only the type, so each enumerator needs its own define to be usable
// under the D3D11 name.
#define D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED D3D_PRIMITIVE_TOPOLOGY_UNDEFINED
#define D3D11_PRIMITIVE_TOPOLOGY_POINTLIST D3D_PRIMITIVE_TOPOLOGY_POINTLIST
#define D3D11_PRIMITIVE_TOPOLOGY_LINELIST D3D_PRIMITIVE_TOPOLOGY_LINELIST
#define D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP D3D_PRIMITIVE_TOPOLOGY_LINESTRIP
#define D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST D3D_PRIMITIVE_TOPOLOGY_TRIANGLELIST
#define D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP

using D3D11_SRV_DIMENSION = D3D_SRV_DIMENSION;
#define D3D11_SRV_DIMENSION_UNKNOWN D3D_SRV_DIMENSION_UNKNOWN
#define D3D11_SRV_DIMENSION_TEXTURE2D D3D_SRV_DIMENSION_TEXTURE2D
#define D3D11_SRV_DIMENSION_TEXTURE2DARRAY D3D_SRV_DIMENSION_TEXTURE2DARRAY

// Bits to be combined in the flags argument of the creation functions; 0 asks for none of them.
typedef enum D3D11_CREATE_DEVICE_FLAG {
    D3D11_CREATE_DEVICE_SINGLETHREADED = 0x1,
    D3D11_CREATE_DEVICE_DEBUG = 0x2,
    D3D11_CREATE_DEVICE_BGRA_SUPPORT = 0x20,
} D3D11_CREATE_DEVICE_FLAG;

// A zeroed descriptor means DEFAULT, which is filled with UpdateSubresource. IMMUTABLE contents
// must be given at creation.
typedef enum D3D11_USAGE {
    D3D11_USAGE_DEFAULT = 0,
    D3D11_USAGE_IMMUTABLE = 1,
    D3D11_USAGE_DYNAMIC = 2,
    D3D11_USAGE_STAGING = 3,
} D3D11_USAGE;

// Bits for the UINT BindFlags fields, stating in advance every use a resource will have. A texture
// both drawn to and sampled needs 0x20 | 0x8 = 0x28.
typedef enum D3D11_BIND_FLAG {
    D3D11_BIND_VERTEX_BUFFER = 0x1,
    D3D11_BIND_INDEX_BUFFER = 0x2,
    D3D11_BIND_CONSTANT_BUFFER = 0x4,
    D3D11_BIND_SHADER_RESOURCE = 0x8,
    D3D11_BIND_RENDER_TARGET = 0x20,
} D3D11_BIND_FLAG;

// Combined in CPUAccessFlags; 0 there declares no CPU access through Map.
typedef enum D3D11_CPU_ACCESS_FLAG {
    D3D11_CPU_ACCESS_WRITE = 0x10000,
    D3D11_CPU_ACCESS_READ = 0x20000,
} D3D11_CPU_ACCESS_FLAG;

// ReelTexture sets SHARED so that it can ask the texture for a handle another device can open. The
// keyed mutex form is an alternative to it, not an addition.
typedef enum D3D11_RESOURCE_MISC_FLAG {
    D3D11_RESOURCE_MISC_SHARED = 0x2,
    D3D11_RESOURCE_MISC_SHARED_KEYEDMUTEX = 0x100,
} D3D11_RESOURCE_MISC_FLAG;

// Answered by ID3D11Resource::GetType, so code holding only the base interface can tell which kind
// it has.
typedef enum D3D11_RESOURCE_DIMENSION {
    D3D11_RESOURCE_DIMENSION_UNKNOWN = 0,
    D3D11_RESOURCE_DIMENSION_BUFFER = 1,
    D3D11_RESOURCE_DIMENSION_TEXTURE1D = 2,
    D3D11_RESOURCE_DIMENSION_TEXTURE2D = 3,
} D3D11_RESOURCE_DIMENSION;

typedef struct D3D11_BUFFER_DESC {
    UINT ByteWidth;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
    UINT StructureByteStride;
} D3D11_BUFFER_DESC;

// The pitch is the distance in bytes from one row to the next, padding included: 1080 one-byte
// pixels in rows padded to 1088 need 1088. Buffers have no rows and do not use it.
typedef struct D3D11_SUBRESOURCE_DATA {
    const void *pSysMem;
    UINT SysMemPitch;
    UINT SysMemSlicePitch;
} D3D11_SUBRESOURCE_DATA;

// Zeroing alone does not describe a plain texture: ArraySize and SampleDesc.Count must be 1, and
// MipLevels 0 asks for a full mip chain instead of one level. ReelTexture therefore sets all
// three.
typedef struct D3D11_TEXTURE2D_DESC {
    UINT Width;
    UINT Height;
    UINT MipLevels;
    UINT ArraySize;
    DXGI_FORMAT Format;
    DXGI_SAMPLE_DESC SampleDesc;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
} D3D11_TEXTURE2D_DESC;

// The far edges are exclusive: left 16 and right 80 cover 64 texels. For a 2D texture front is 0
// and back is 1, as equal edges make an empty box.
typedef struct D3D11_BOX {
    UINT left;
    UINT top;
    UINT front;
    UINT right;
    UINT bottom;
    UINT back;
} D3D11_BOX;

// MipLevels counts from MostDetailedMip; all ones takes every remaining level.
typedef struct D3D11_TEX2D_SRV {
    UINT MostDetailedMip;
    UINT MipLevels;
} D3D11_TEX2D_SRV;

typedef struct D3D11_TEX2D_ARRAY_SRV {
    UINT MostDetailedMip;
    UINT MipLevels;
    UINT FirstArraySlice;
    UINT ArraySize;
} D3D11_TEX2D_ARRAY_SRV;

// ViewDimension says which union member is read, so the two must be set together; filling one
// member and naming the other misreads the fields.
typedef struct D3D11_SHADER_RESOURCE_VIEW_DESC {
    DXGI_FORMAT Format;
    D3D11_SRV_DIMENSION ViewDimension;
    union {
        D3D11_TEX2D_SRV Texture2D;
        D3D11_TEX2D_ARRAY_SRV Texture2DArray;
    };
} D3D11_SHADER_RESOURCE_VIEW_DESC;

typedef enum D3D11_RTV_DIMENSION {
    D3D11_RTV_DIMENSION_UNKNOWN = 0,
    D3D11_RTV_DIMENSION_TEXTURE2D = 4,
    D3D11_RTV_DIMENSION_TEXTURE2DARRAY = 5,
} D3D11_RTV_DIMENSION;

typedef struct D3D11_TEX2D_RTV {
    UINT MipSlice;
} D3D11_TEX2D_RTV;

typedef struct D3D11_TEX2D_ARRAY_RTV {
    UINT MipSlice;
    UINT FirstArraySlice;
    UINT ArraySize;
} D3D11_TEX2D_ARRAY_RTV;

// As with shader views, ViewDimension selects the union member. A target covers a single mip
// level, hence MipSlice instead of a range.
typedef struct D3D11_RENDER_TARGET_VIEW_DESC {
    DXGI_FORMAT Format;
    D3D11_RTV_DIMENSION ViewDimension;
    union {
        D3D11_TEX2D_RTV Texture2D;
        D3D11_TEX2D_ARRAY_RTV Texture2DArray;
    };
} D3D11_RENDER_TARGET_VIEW_DESC;

typedef enum D3D11_INPUT_CLASSIFICATION {
    D3D11_INPUT_PER_VERTEX_DATA = 0,
    D3D11_INPUT_PER_INSTANCE_DATA = 1,
} D3D11_INPUT_CLASSIFICATION;

// One entry per vertex shader input, matched by semantic name and index. InputSlot refers to the
// slots filled by IASetVertexBuffers, and InstanceDataStepRate must be 0 for per-vertex data.
typedef struct D3D11_INPUT_ELEMENT_DESC {
    LPCSTR SemanticName;
    UINT SemanticIndex;
    DXGI_FORMAT Format;
    UINT InputSlot;
    UINT AlignedByteOffset;
    D3D11_INPUT_CLASSIFICATION InputSlotClass;
    UINT InstanceDataStepRate;
} D3D11_INPUT_ELEMENT_DESC;

// There is no enumerator for 0, so a zeroed rasterizer descriptor is not valid until FillMode and
// CullMode are set.
typedef enum D3D11_FILL_MODE {
    D3D11_FILL_WIREFRAME = 2,
    D3D11_FILL_SOLID = 3,
} D3D11_FILL_MODE;

// Which side counts as front is decided by FrontCounterClockwise in the descriptor; flipping that
// swaps the effect of FRONT and BACK.
typedef enum D3D11_CULL_MODE {
    D3D11_CULL_NONE = 1,
    D3D11_CULL_FRONT = 2,
    D3D11_CULL_BACK = 3,
} D3D11_CULL_MODE;

// Zeroing turns DepthClipEnable off, although the default state has it on, so set it deliberately.
typedef struct D3D11_RASTERIZER_DESC {
    D3D11_FILL_MODE FillMode;
    D3D11_CULL_MODE CullMode;
    BOOL FrontCounterClockwise;
    INT DepthBias;
    FLOAT DepthBiasClamp;
    FLOAT SlopeScaledDepthBias;
    BOOL DepthClipEnable;
    BOOL ScissorEnable;
    BOOL MultisampleEnable;
    BOOL AntialiasedLineEnable;
} D3D11_RASTERIZER_DESC;

// Factors by which the two colours are multiplied before the blend operation. SRC_ALPHA with
// INV_SRC_ALPHA mixes straight alpha: source 200 over 100 at alpha 0.25 gives 50 + 75 = 125.
// Premultiplied colours take ONE for the source, or alpha is applied twice.
typedef enum D3D11_BLEND {
    D3D11_BLEND_ZERO = 1,
    D3D11_BLEND_ONE = 2,
    D3D11_BLEND_SRC_COLOR = 3,
    D3D11_BLEND_INV_SRC_COLOR = 4,
    D3D11_BLEND_SRC_ALPHA = 5,
    D3D11_BLEND_INV_SRC_ALPHA = 6,
    D3D11_BLEND_DEST_ALPHA = 7,
    D3D11_BLEND_INV_DEST_ALPHA = 8,
    D3D11_BLEND_DEST_COLOR = 9,
    D3D11_BLEND_INV_DEST_COLOR = 10,
    D3D11_BLEND_BLEND_FACTOR = 14,
    D3D11_BLEND_INV_BLEND_FACTOR = 15,
} D3D11_BLEND;

// SUBTRACT takes the destination from the source and REV_SUBTRACT the reverse. MIN and MAX compare
// the colours without using the factors.
typedef enum D3D11_BLEND_OP {
    D3D11_BLEND_OP_ADD = 1,
    D3D11_BLEND_OP_SUBTRACT = 2,
    D3D11_BLEND_OP_REV_SUBTRACT = 3,
    D3D11_BLEND_OP_MIN = 4,
    D3D11_BLEND_OP_MAX = 5,
} D3D11_BLEND_OP;

// Bits for RenderTargetWriteMask; ALL is 1 + 2 + 4 + 8 = 15, which fits its UINT8 field.
typedef enum D3D11_COLOR_WRITE_ENABLE {
    D3D11_COLOR_WRITE_ENABLE_RED = 1,
    D3D11_COLOR_WRITE_ENABLE_GREEN = 2,
    D3D11_COLOR_WRITE_ENABLE_BLUE = 4,
    D3D11_COLOR_WRITE_ENABLE_ALPHA = 8,
    D3D11_COLOR_WRITE_ENABLE_ALL = 0xf,
} D3D11_COLOR_WRITE_ENABLE;

// A zeroed mask writes no channel, so RenderTargetWriteMask must be set even where BlendEnable is
// FALSE.
typedef struct D3D11_RENDER_TARGET_BLEND_DESC {
    BOOL BlendEnable;
    D3D11_BLEND SrcBlend;
    D3D11_BLEND DestBlend;
    D3D11_BLEND_OP BlendOp;
    D3D11_BLEND SrcBlendAlpha;
    D3D11_BLEND DestBlendAlpha;
    D3D11_BLEND_OP BlendOpAlpha;
    UINT8 RenderTargetWriteMask;
} D3D11_RENDER_TARGET_BLEND_DESC;

// With IndependentBlendEnable FALSE, entry 0 applies to all targets and the others are ignored.
// The array length matches D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT.
typedef struct D3D11_BLEND_DESC {
    BOOL AlphaToCoverageEnable;
    BOOL IndependentBlendEnable;
    D3D11_RENDER_TARGET_BLEND_DESC RenderTarget[8];
} D3D11_BLEND_DESC;

typedef enum D3D11_FILTER {
    D3D11_FILTER_MIN_MAG_MIP_POINT = 0,
    D3D11_FILTER_MIN_MAG_MIP_LINEAR = 0x15,
    D3D11_FILTER_ANISOTROPIC = 0x55,
} D3D11_FILTER;

// What a coordinate outside 0 to 1 reads: at 1.25, WRAP samples 0.25, MIRROR 0.75, CLAMP the edge
// texel and BORDER the sampler's BorderColor. No mode is 0, so all three address fields need a
// value.
typedef enum D3D11_TEXTURE_ADDRESS_MODE {
    D3D11_TEXTURE_ADDRESS_WRAP = 1,
    D3D11_TEXTURE_ADDRESS_MIRROR = 2,
    D3D11_TEXTURE_ADDRESS_CLAMP = 3,
    D3D11_TEXTURE_ADDRESS_BORDER = 4,
} D3D11_TEXTURE_ADDRESS_MODE;

typedef enum D3D11_COMPARISON_FUNC {
    D3D11_COMPARISON_NEVER = 1,
    D3D11_COMPARISON_LESS = 2,
    D3D11_COMPARISON_EQUAL = 3,
    D3D11_COMPARISON_LESS_EQUAL = 4,
    D3D11_COMPARISON_GREATER = 5,
    D3D11_COMPARISON_NOT_EQUAL = 6,
    D3D11_COMPARISON_GREATER_EQUAL = 7,
    D3D11_COMPARISON_ALWAYS = 8,
} D3D11_COMPARISON_FUNC;

// A zeroed MaxLOD holds sampling to the most detailed level; D3D11_FLOAT32_MAX opens the whole
// chain. MaxAnisotropy matters only with the anisotropic filter.
typedef struct D3D11_SAMPLER_DESC {
    D3D11_FILTER Filter;
    D3D11_TEXTURE_ADDRESS_MODE AddressU;
    D3D11_TEXTURE_ADDRESS_MODE AddressV;
    D3D11_TEXTURE_ADDRESS_MODE AddressW;
    FLOAT MipLODBias;
    UINT MaxAnisotropy;
    D3D11_COMPARISON_FUNC ComparisonFunc;
    FLOAT BorderColor[4];
    FLOAT MinLOD;
    FLOAT MaxLOD;
} D3D11_SAMPLER_DESC;

// Measured in target pixels. Clip positions -1 to 1 are spread over the rectangle, so x = 0 with
// TopLeftX 100 and Width 640 falls at 100 + 320 = 420.
typedef struct D3D11_VIEWPORT {
    FLOAT TopLeftX;
    FLOAT TopLeftY;
    FLOAT Width;
    FLOAT Height;
    FLOAT MinDepth;
    FLOAT MaxDepth;
} D3D11_VIEWPORT;

// Device is needed by GetDevice before its definition below. The other three stay incomplete in
// this header, so callers can pass their pointers, usually null, but not use the objects.
struct ID3D11Device;
struct ID3D11ClassInstance;
struct ID3D11ClassLinkage;
struct ID3D11DepthStencilView;

// Ties the interface to the identifier it is asked for by. The numbers in this header run from
// 0x0301 to 0x0311 without repeats, and a new interface needs one of its own.
DECLARE_INTERFACE_ID(ID3D11DeviceChild, 0x0301);
// Base of what a device creates. GetDevice follows the COM rule for out pointers: the caller
// receives a reference and must release it.
struct COM_VISIBLE ID3D11DeviceChild : IUnknown {
    virtual void GetDevice(ID3D11Device **device) = 0;

protected:
    // Protected in each interface here, so deleting through an interface pointer does not compile;
    // Release is the way to give an object up.
    ~ID3D11DeviceChild() = default;
};

DECLARE_INTERFACE_ID(ID3D11Resource, 0x0302);
// The common base lets copies, uploads, maps and view creation accept buffers and textures through
// one parameter type.
struct COM_VISIBLE ID3D11Resource : ID3D11DeviceChild {
    virtual void GetType(D3D11_RESOURCE_DIMENSION *dimension) = 0;

protected:
    ~ID3D11Resource() = default;
};

DECLARE_INTERFACE_ID(ID3D11Buffer, 0x0303);
struct COM_VISIBLE ID3D11Buffer : ID3D11Resource {
    virtual void GetDesc(D3D11_BUFFER_DESC *desc) = 0;

protected:
    ~ID3D11Buffer() = default;
};

DECLARE_INTERFACE_ID(ID3D11Texture2D, 0x0304);
struct COM_VISIBLE ID3D11Texture2D : ID3D11Resource {
    virtual void GetDesc(D3D11_TEXTURE2D_DESC *desc) = 0;

protected:
    ~ID3D11Texture2D() = default;
};

DECLARE_INTERFACE_ID(ID3D11View, 0x0305);
struct COM_VISIBLE ID3D11View : ID3D11DeviceChild {
    // Adds a reference to the viewed resource.
    virtual void GetResource(ID3D11Resource **resource) = 0;

protected:
    ~ID3D11View() = default;
};

DECLARE_INTERFACE_ID(ID3D11ShaderResourceView, 0x0306);
struct COM_VISIBLE ID3D11ShaderResourceView : ID3D11View {
    virtual void GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC *desc) = 0;

protected:
    ~ID3D11ShaderResourceView() = default;
};

DECLARE_INTERFACE_ID(ID3D11RenderTargetView, 0x0307);
// The viewed texture must have been created with D3D11_BIND_RENDER_TARGET.
struct COM_VISIBLE ID3D11RenderTargetView : ID3D11View {
    virtual void GetDesc(D3D11_RENDER_TARGET_VIEW_DESC *desc) = 0;

protected:
    ~ID3D11RenderTargetView() = default;
};

DECLARE_INTERFACE_ID(ID3D11BlendState, 0x0308);
// State objects offer GetDesc but no setter: to change a setting, create another state and bind
// that.
struct COM_VISIBLE ID3D11BlendState : ID3D11DeviceChild {
    virtual void GetDesc(D3D11_BLEND_DESC *desc) = 0;

protected:
    ~ID3D11BlendState() = default;
};

DECLARE_INTERFACE_ID(ID3D11RasterizerState, 0x0309);
struct COM_VISIBLE ID3D11RasterizerState : ID3D11DeviceChild {
    virtual void GetDesc(D3D11_RASTERIZER_DESC *desc) = 0;

protected:
    ~ID3D11RasterizerState() = default;
};

DECLARE_INTERFACE_ID(ID3D11SamplerState, 0x030a);
struct COM_VISIBLE ID3D11SamplerState : ID3D11DeviceChild {
    virtual void GetDesc(D3D11_SAMPLER_DESC *desc) = 0;

protected:
    ~ID3D11SamplerState() = default;
};

DECLARE_INTERFACE_ID(ID3D11InputLayout, 0x030b);
// Adds no methods, only a distinct type, so a layout cannot be passed where a shader is expected.
// The shader interfaces below work the same way.
struct COM_VISIBLE ID3D11InputLayout : ID3D11DeviceChild {
protected:
    ~ID3D11InputLayout() = default;
};

DECLARE_INTERFACE_ID(ID3D11VertexShader, 0x030c);
struct COM_VISIBLE ID3D11VertexShader : ID3D11DeviceChild {
protected:
    ~ID3D11VertexShader() = default;
};

DECLARE_INTERFACE_ID(ID3D11PixelShader, 0x030d);
struct COM_VISIBLE ID3D11PixelShader : ID3D11DeviceChild {
protected:
    ~ID3D11PixelShader() = default;
};

// Declared for the unbinding calls; the device creates no geometry shaders.
DECLARE_INTERFACE_ID(ID3D11GeometryShader, 0x030e);
struct COM_VISIBLE ID3D11GeometryShader : ID3D11DeviceChild {
protected:
    ~ID3D11GeometryShader() = default;
};

// These are separate choices, not bits to combine. WRITE_DISCARD gives up the old contents, so
// everything needed must be written again; WRITE_NO_OVERWRITE is the caller's promise to leave
// data still in use alone.
typedef enum D3D11_MAP {
    D3D11_MAP_READ = 1,
    D3D11_MAP_WRITE = 2,
    D3D11_MAP_READ_WRITE = 3,
    D3D11_MAP_WRITE_DISCARD = 4,
    D3D11_MAP_WRITE_NO_OVERWRITE = 5,
} D3D11_MAP;

// Row y starts at pData + y * RowPitch, and RowPitch may exceed the visible row. The pointer must
// not be used after Unmap.
typedef struct D3D11_MAPPED_SUBRESOURCE {
    void *pData;
    UINT RowPitch;
    UINT DepthPitch;
} D3D11_MAPPED_SUBRESOURCE;

DECLARE_INTERFACE_ID(ID3D11DeviceContext, 0x030f);
// Bindings persist from one draw to the next until replaced or cleared. The order of the virtual
// methods is part of the binary interface: inserting or moving one requires rebuilding every user
// and implementer together.
struct COM_VISIBLE ID3D11DeviceContext : ID3D11DeviceChild {
    virtual void IASetInputLayout(ID3D11InputLayout *layout) = 0;
    // The three arrays run in parallel with count entries each, filling slots startSlot to
    // startSlot + count - 1. Strides and offsets are in bytes.
    virtual void IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer *const *buffers,
                                    const UINT *strides, const UINT *offsets) = 0;
    virtual void IASetIndexBuffer(ID3D11Buffer *buffer, DXGI_FORMAT format, UINT offset) = 0;
    virtual void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) = 0;

    // Class instances are an incomplete type here, so pass null and 0 for them.
    virtual void VSSetShader(ID3D11VertexShader *shader, ID3D11ClassInstance *const *instances,
                             UINT instanceCount) = 0;
    virtual void VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer *const *buffers) = 0;
    virtual void PSSetShader(ID3D11PixelShader *shader, ID3D11ClassInstance *const *instances,
                             UINT instanceCount) = 0;
    virtual void PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer *const *buffers) = 0;
    // A texture about to become a render target should first be unbound here by a null view, since
    // it cannot be read and drawn to at once.
    virtual void PSSetShaderResources(UINT startSlot, UINT count,
                                      ID3D11ShaderResourceView *const *views) = 0;
    virtual void PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState *const *samplers) = 0;
    virtual void GSSetShader(ID3D11GeometryShader *shader, ID3D11ClassInstance *const *instances,
                             UINT instanceCount) = 0;
    virtual void GSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer *const *buffers) = 0;

    virtual void RSSetViewports(UINT count, const D3D11_VIEWPORT *viewports) = 0;
    // Without viewports, *count becomes the number bound; otherwise up to *count
    // of them are copied and *count becomes the number copied.
    virtual void RSGetViewports(UINT *count, D3D11_VIEWPORT *viewports) = 0;
    virtual void RSSetState(ID3D11RasterizerState *state) = 0;
    // Adds a reference to the bound state; null while the default state applies.
    virtual void RSGetState(ID3D11RasterizerState **state) = 0;

    virtual void OMSetRenderTargets(UINT count, ID3D11RenderTargetView *const *views,
                                    ID3D11DepthStencilView *depthStencil) = 0;
    // A null state restores the default, which does not blend. blendFactor is used only by the
    // BLEND_FACTOR factors, and a sampleMask of all ones lets every sample through.
    virtual void OMSetBlendState(ID3D11BlendState *state, const FLOAT blendFactor[4],
                                 UINT sampleMask) = 0;
    // Adds a reference to each bound target (null in unbound slots); the device
    // keeps no depth-stencil view, so depthStencil receives null.
    virtual void OMGetRenderTargets(UINT count, ID3D11RenderTargetView **views,
                                    ID3D11DepthStencilView **depthStencil) = 0;

    virtual void ClearRenderTargetView(ID3D11RenderTargetView *view, const FLOAT colorRGBA[4]) = 0;
    // A null box replaces the whole subresource. The data is copied during the call, which
    // ReelTexture relies on when it reuses a picture's memory after Upload. Subresources are
    // numbered mip + slice * mip levels: mip 1 of slice 2 with 4 levels is 1 + 8 = 9.
    virtual void UpdateSubresource(ID3D11Resource *resource, UINT subresource, const D3D11_BOX *box,
                                   const void *data, UINT rowPitch, UINT depthPitch) = 0;
    // Copies a region (the whole source without a box) of one texture slice to
    // (dstX, dstY) of another of the same format; the two may be one texture.
    virtual void CopySubresourceRegion(ID3D11Resource *dst, UINT dstSubresource, UINT dstX, UINT dstY, UINT dstZ,
                                       ID3D11Resource *src, UINT srcSubresource, const D3D11_BOX *srcBox) = 0;
    // Every slice of one texture to another of the same size and format.
    virtual void CopyResource(ID3D11Resource *dst, ID3D11Resource *src) = 0;
    // A texture slice's first plane as it lies in memory, for reading or writing
    // until Unmap; E_INVALIDARG for anything else.
    virtual HRESULT Map(ID3D11Resource *resource, UINT subresource, D3D11_MAP mapType, UINT mapFlags,
                        D3D11_MAPPED_SUBRESOURCE *mapped) = 0;
    // Must follow each successful Map with the same resource and subresource.
    virtual void Unmap(ID3D11Resource *resource, UINT subresource) = 0;
    virtual void Draw(UINT vertexCount, UINT startVertex) = 0;
    // baseVertex is added to each index read, so index 5 with base 100 fetches vertex 105; it is
    // signed and may be negative.
    virtual void DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) = 0;
    // Drops all bindings, so everything a draw needs must be bound again afterwards.
    virtual void ClearState() = 0;
    virtual void Flush() = 0;

protected:
    ~ID3D11DeviceContext() = default;
};

DECLARE_INTERFACE_ID(ID3D11Device, 0x0310);
// The Create methods report failure through the HRESULT, and on success leave in the out pointer a
// reference the caller owns. Check the result before using the object.
struct COM_VISIBLE ID3D11Device : IUnknown {
    virtual HRESULT CreateBuffer(const D3D11_BUFFER_DESC *desc, const D3D11_SUBRESOURCE_DATA *initialData,
                                 ID3D11Buffer **buffer) = 0;
    // initialData may be null, as in ReelTexture, which fills its texture later through the
    // context.
    virtual HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC *desc,
                                    const D3D11_SUBRESOURCE_DATA *initialData,
                                    ID3D11Texture2D **texture) = 0;
    // A null desc views the whole resource in its own format.
    virtual HRESULT CreateShaderResourceView(ID3D11Resource *resource,
                                             const D3D11_SHADER_RESOURCE_VIEW_DESC *desc,
                                             ID3D11ShaderResourceView **view) = 0;
    virtual HRESULT CreateRenderTargetView(ID3D11Resource *resource,
                                           const D3D11_RENDER_TARGET_VIEW_DESC *desc,
                                           ID3D11RenderTargetView **view) = 0;
    // Takes the bytecode of a vertex shader because the elements are checked against its input
    // signature; a layout serves shaders with matching inputs.
    virtual HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC *elements, UINT elementCount,
                                      const void *shaderBytecode, SIZE_T bytecodeLength,
                                      ID3D11InputLayout **layout) = 0;
    virtual HRESULT CreateVertexShader(const void *bytecode, SIZE_T length, ID3D11ClassLinkage *linkage,
                                       ID3D11VertexShader **shader) = 0;
    virtual HRESULT CreatePixelShader(const void *bytecode, SIZE_T length, ID3D11ClassLinkage *linkage,
                                      ID3D11PixelShader **shader) = 0;
    virtual HRESULT CreateBlendState(const D3D11_BLEND_DESC *desc, ID3D11BlendState **state) = 0;
    virtual HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC *desc,
                                          ID3D11RasterizerState **state) = 0;
    virtual HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC *desc, ID3D11SamplerState **state) = 0;
    // Takes the handle from GetSharedHandle. riid must name the interface type that resource
    // points to, as the void pointer hides a mismatch from the compiler.
    virtual HRESULT OpenSharedResource(HANDLE handle, REFIID riid, void **resource) = 0;
    virtual D3D_FEATURE_LEVEL GetFeatureLevel() = 0;
    // Why the device stopped working; S_OK while it works.
    virtual HRESULT GetDeviceRemovedReason() = 0;
    virtual void GetImmediateContext(ID3D11DeviceContext **context) = 0;

protected:
    ~ID3D11Device() = default;
};

// Serialises the use of a device's immediate context across threads.
DECLARE_INTERFACE_ID(ID3D10Multithread, 0x0311);
// Each Enter needs its Leave, also on early returns, or other threads stay locked out.
// SetMultithreadProtected returns the previous setting, so a caller can restore it.
struct COM_VISIBLE ID3D10Multithread : IUnknown {
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual BOOL SetMultithreadProtected(BOOL protect) = 0;
    virtual BOOL GetMultithreadProtected() = 0;

protected:
    ~ID3D10Multithread() = default;
};

// ReelTexture passes a null adapter with the WARP driver type, a null level list for the default
// choice, and null for the feature level it does not need. Device and context each come back with
// a reference to release.
D3D11_API HRESULT D3D11CreateDevice(IDXGIAdapter *adapter, D3D_DRIVER_TYPE driverType, HMODULE software,
                                    UINT flags, const D3D_FEATURE_LEVEL *featureLevels, UINT levelCount,
                                    UINT sdkVersion, ID3D11Device **device,
                                    D3D_FEATURE_LEVEL *featureLevel, ID3D11DeviceContext **context);

// Does the same and also creates a swap chain from swapChainDesc, for callers that present to a
// window.
D3D11_API HRESULT D3D11CreateDeviceAndSwapChain(IDXGIAdapter *adapter, D3D_DRIVER_TYPE driverType,
                                                HMODULE software, UINT flags,
                                                const D3D_FEATURE_LEVEL *featureLevels, UINT levelCount,
                                                UINT sdkVersion, const DXGI_SWAP_CHAIN_DESC *swapChainDesc,
                                                IDXGISwapChain **swapChain, ID3D11Device **device,
                                                D3D_FEATURE_LEVEL *featureLevel,
                                                ID3D11DeviceContext **context);
