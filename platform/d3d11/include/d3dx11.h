#pragma once

// Textures from image files and back.

#include "d3d11.h"

#define D3DX11_DEFAULT 0xffffffffu
#define D3DX11_FROM_FILE 0xfffffffdu

typedef enum D3DX11_FILTER_FLAG {
    D3DX11_FILTER_NONE = 1 << 0,
    D3DX11_FILTER_POINT = 2 << 0,
    D3DX11_FILTER_LINEAR = 3 << 0,
} D3DX11_FILTER_FLAG;

typedef enum D3DX11_IMAGE_FILE_FORMAT {
    D3DX11_IFF_BMP = 0,
    D3DX11_IFF_JPG = 1,
    D3DX11_IFF_PNG = 3,
} D3DX11_IMAGE_FILE_FORMAT;

struct D3DX11_IMAGE_INFO;
struct ID3DX11ThreadPump;

// Zero (or D3DX11_DEFAULT) in a size or format field means "as in the file".
typedef struct D3DX11_IMAGE_LOAD_INFO {
    UINT Width;
    UINT Height;
    UINT Depth;
    UINT FirstMipLevel;
    UINT MipLevels;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CpuAccessFlags;
    UINT MiscFlags;
    DXGI_FORMAT Format;
    UINT Filter;
    UINT MipFilter;
    D3DX11_IMAGE_INFO *pSrcInfo;
} D3DX11_IMAGE_LOAD_INFO;

D3D11_API HRESULT D3DX11CreateTextureFromFileW(ID3D11Device *device, LPCWSTR srcFile,
                                               D3DX11_IMAGE_LOAD_INFO *loadInfo, ID3DX11ThreadPump *pump,
                                               ID3D11Resource **texture, HRESULT *result);

D3D11_API HRESULT D3DX11SaveTextureToFileW(ID3D11DeviceContext *context, ID3D11Resource *srcTexture,
                                           D3DX11_IMAGE_FILE_FORMAT format, LPCWSTR destFile);
// The texture encoded as an image file, in a new blob (flags must be 0).
D3D11_API HRESULT D3DX11SaveTextureToMemory(ID3D11DeviceContext *context, ID3D11Resource *srcTexture,
                                            D3DX11_IMAGE_FILE_FORMAT format, ID3D10Blob **destBuf, UINT flags);
