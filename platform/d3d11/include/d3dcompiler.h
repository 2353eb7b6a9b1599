#pragma once

// The shader compiler: HLSL files become byte code, read from and written to ".cso" files.
// The device runs native programs; compiled code names the program it stands for.

#include "d3dcommon.h"

#define D3DCOMPILE_DEBUG (1u << 0)
#define D3DCOMPILE_ENABLE_STRICTNESS (1u << 11)

D3D11_API HRESULT D3DCompileFromFile(LPCWSTR fileName, const D3D_SHADER_MACRO *defines, ID3DInclude *include,
                                     LPCSTR entryPoint, LPCSTR target, UINT flags1, UINT flags2,
                                     ID3DBlob **code, ID3DBlob **errorMessages);

// Compiles HLSL text held in memory. The device knows the programs of a few
// built-in texts (the browser host's textured quad); any other text fails.
D3D11_API HRESULT D3DCompile(const void *sourceData, SIZE_T sourceSize, LPCSTR sourceName,
                             const D3D_SHADER_MACRO *defines, ID3DInclude *include, LPCSTR entryPoint,
                             LPCSTR target, UINT flags1, UINT flags2, ID3DBlob **code, ID3DBlob **errorMessages);

D3D11_API HRESULT D3DReadFileToBlob(LPCWSTR fileName, ID3DBlob **contents);

D3D11_API HRESULT D3DWriteBlobToFile(ID3DBlob *blob, LPCWSTR fileName, BOOL overwrite);

