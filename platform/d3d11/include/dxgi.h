#pragma once

// DXGI: pixel formats, the adapter and its outputs, swap chains and shared resources.

#include "d3dcommon.h"

typedef enum DXGI_FORMAT {
    DXGI_FORMAT_UNKNOWN = 0,
    DXGI_FORMAT_R32G32B32A32_FLOAT = 2,
    DXGI_FORMAT_R32G32B32_FLOAT = 6,
    DXGI_FORMAT_R32G32_FLOAT = 16,
    DXGI_FORMAT_R8G8B8A8_UNORM = 28,
    DXGI_FORMAT_R16G16_UNORM = 35,
    DXGI_FORMAT_R32_FLOAT = 41,
    DXGI_FORMAT_R32_UINT = 42,
    DXGI_FORMAT_R8G8_UNORM = 49,
    DXGI_FORMAT_R16_UNORM = 56,
    DXGI_FORMAT_R16_UINT = 57,
    DXGI_FORMAT_R8_UNORM = 61,
    DXGI_FORMAT_B8G8R8A8_UNORM = 87,
    DXGI_FORMAT_B8G8R8X8_UNORM = 88,
    DXGI_FORMAT_NV12 = 103,
    DXGI_FORMAT_P010 = 104,
    DXGI_FORMAT_P016 = 105,
    DXGI_FORMAT_420_OPAQUE = 106,
} DXGI_FORMAT;

#define DXGI_ERROR_INVALID_CALL MakeHResult(0x887A0001u)
#define DXGI_ERROR_NOT_FOUND MakeHResult(0x887A0002u)
#define DXGI_ERROR_MORE_DATA MakeHResult(0x887A0003u)
#define DXGI_ERROR_UNSUPPORTED MakeHResult(0x887A0004u)
#define DXGI_ERROR_DEVICE_REMOVED MakeHResult(0x887A0005u)
#define DXGI_ERROR_DEVICE_RESET MakeHResult(0x887A0007u)
#define DXGI_ERROR_NOT_CURRENTLY_AVAILABLE MakeHResult(0x887A0022u)
#define DXGI_ERROR_ACCESS_LOST MakeHResult(0x887A0026u)
#define DXGI_ERROR_WAIT_TIMEOUT MakeHResult(0x887A0027u)
#define DXGI_ERROR_SESSION_DISCONNECTED MakeHResult(0x887A0028u)

#define DXGI_ENUM_MODES_INTERLACED 1u
#define DXGI_ENUM_MODES_SCALING 2u

#define DXGI_USAGE_SHADER_INPUT 0x00000010u
#define DXGI_USAGE_RENDER_TARGET_OUTPUT 0x00000020u

typedef struct DXGI_RATIONAL {
    UINT Numerator;
    UINT Denominator;
} DXGI_RATIONAL;

typedef enum DXGI_MODE_SCANLINE_ORDER {
    DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED = 0,
    DXGI_MODE_SCANLINE_ORDER_PROGRESSIVE = 1,
} DXGI_MODE_SCANLINE_ORDER;

typedef enum DXGI_MODE_SCALING {
    DXGI_MODE_SCALING_UNSPECIFIED = 0,
    DXGI_MODE_SCALING_CENTERED = 1,
    DXGI_MODE_SCALING_STRETCHED = 2,
} DXGI_MODE_SCALING;

typedef enum DXGI_MODE_ROTATION {
    DXGI_MODE_ROTATION_UNSPECIFIED = 0,
    DXGI_MODE_ROTATION_IDENTITY = 1,
    DXGI_MODE_ROTATION_ROTATE90 = 2,
    DXGI_MODE_ROTATION_ROTATE180 = 3,
    DXGI_MODE_ROTATION_ROTATE270 = 4,
} DXGI_MODE_ROTATION;

typedef struct DXGI_MODE_DESC {
    UINT Width;
    UINT Height;
    DXGI_RATIONAL RefreshRate;
    DXGI_FORMAT Format;
    DXGI_MODE_SCANLINE_ORDER ScanlineOrdering;
    DXGI_MODE_SCALING Scaling;
} DXGI_MODE_DESC;

typedef struct DXGI_SAMPLE_DESC {
    UINT Count;
    UINT Quality;
} DXGI_SAMPLE_DESC;

typedef UINT DXGI_USAGE;

typedef enum DXGI_SWAP_EFFECT {
    DXGI_SWAP_EFFECT_DISCARD = 0,
    DXGI_SWAP_EFFECT_SEQUENTIAL = 1,
    DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL = 3,
    DXGI_SWAP_EFFECT_FLIP_DISCARD = 4,
} DXGI_SWAP_EFFECT;

typedef enum DXGI_SWAP_CHAIN_FLAG {
    DXGI_SWAP_CHAIN_FLAG_NONPREROTATED = 1,
    DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH = 2,
} DXGI_SWAP_CHAIN_FLAG;

typedef struct DXGI_SWAP_CHAIN_DESC {
    DXGI_MODE_DESC BufferDesc;
    DXGI_SAMPLE_DESC SampleDesc;
    DXGI_USAGE BufferUsage;
    UINT BufferCount;
    HWND OutputWindow;
    BOOL Windowed;
    DXGI_SWAP_EFFECT SwapEffect;
    UINT Flags;
} DXGI_SWAP_CHAIN_DESC;

typedef struct DXGI_OUTPUT_DESC {
    WCHAR DeviceName[32];
    RECT DesktopCoordinates;
    BOOL AttachedToDesktop;
    DXGI_MODE_ROTATION Rotation;
    HMONITOR Monitor;
} DXGI_OUTPUT_DESC;

typedef struct DXGI_ADAPTER_DESC {
    WCHAR Description[128];
    UINT VendorId;
    UINT DeviceId;
    UINT SubSysId;
    UINT Revision;
    SIZE_T DedicatedVideoMemory;
    SIZE_T DedicatedSystemMemory;
    SIZE_T SharedSystemMemory;
} DXGI_ADAPTER_DESC;

DECLARE_INTERFACE_ID(IDXGIObject, 0x0201);
struct COM_VISIBLE IDXGIObject : IUnknown {
    virtual HRESULT GetParent(REFIID riid, void **parent) = 0;

protected:
    ~IDXGIObject() = default;
};

DECLARE_INTERFACE_ID(IDXGIDeviceSubObject, 0x0202);
struct COM_VISIBLE IDXGIDeviceSubObject : IDXGIObject {
    virtual HRESULT GetDevice(REFIID riid, void **device) = 0;

protected:
    ~IDXGIDeviceSubObject() = default;
};

// The share side of a texture created with D3D11_RESOURCE_MISC_SHARED.
DECLARE_INTERFACE_ID(IDXGIResource, 0x0203);
struct COM_VISIBLE IDXGIResource : IDXGIDeviceSubObject {
    virtual HRESULT GetSharedHandle(HANDLE *sharedHandle) = 0;

protected:
    ~IDXGIResource() = default;
};

// Synchronises access to a shared texture across devices. The software device
// offers none: its textures answer E_NOINTERFACE, and readers go without.
DECLARE_INTERFACE_ID(IDXGIKeyedMutex, 0x0208);
struct COM_VISIBLE IDXGIKeyedMutex : IDXGIDeviceSubObject {
    virtual HRESULT AcquireSync(UINT64 key, DWORD milliseconds) = 0;
    virtual HRESULT ReleaseSync(UINT64 key) = 0;

protected:
    ~IDXGIKeyedMutex() = default;
};

DECLARE_INTERFACE_ID(IDXGIOutput, 0x0204);
struct COM_VISIBLE IDXGIOutput : IDXGIObject {
    virtual HRESULT GetDesc(DXGI_OUTPUT_DESC *desc) = 0;
    // The output's modes in that format. With no list, numModes receives the
    // count; a list shorter than the count is filled and answered with
    // DXGI_ERROR_MORE_DATA.
    virtual HRESULT GetDisplayModeList(DXGI_FORMAT format, UINT flags, UINT *numModes, DXGI_MODE_DESC *desc) = 0;

protected:
    ~IDXGIOutput() = default;
};

// Output duplication: the desktop image of one output, frame by frame, with the
// regions each frame moved or changed.
typedef struct DXGI_OUTDUPL_MOVE_RECT {
    POINT SourcePoint;
    RECT DestinationRect;
} DXGI_OUTDUPL_MOVE_RECT;
static_assert(sizeof(DXGI_OUTDUPL_MOVE_RECT) == 24, "a move rectangle is 24 bytes");

typedef struct DXGI_OUTDUPL_DESC {
    DXGI_MODE_DESC ModeDesc;
    DXGI_MODE_ROTATION Rotation;
    BOOL DesktopImageInSystemMemory;
} DXGI_OUTDUPL_DESC;

typedef struct DXGI_OUTDUPL_POINTER_POSITION {
    POINT Position;
    BOOL Visible;
} DXGI_OUTDUPL_POINTER_POSITION;

typedef struct DXGI_OUTDUPL_FRAME_INFO {
    LARGE_INTEGER LastPresentTime;
    LARGE_INTEGER LastMouseUpdateTime;
    UINT AccumulatedFrames;
    BOOL RectsCoalesced;
    BOOL ProtectedContentMaskedOut;
    DXGI_OUTDUPL_POINTER_POSITION PointerPosition;
    // Bytes of the frame's move and dirty rectangles together; 0 when the
    // desktop image did not change.
    UINT TotalMetadataBufferSize;
    UINT PointerShapeBufferSize;
} DXGI_OUTDUPL_FRAME_INFO;

DECLARE_INTERFACE_ID(IDXGIOutputDuplication, 0x020B);
struct COM_VISIBLE IDXGIOutputDuplication : IDXGIObject {
    virtual void GetDesc(DXGI_OUTDUPL_DESC *desc) = 0;
    // Waits up to the time-out for a frame that changed the desktop image
    // (DXGI_ERROR_WAIT_TIMEOUT when none came) and hands out the image, a
    // B8G8R8A8 texture of the duplicating device. The previous frame must be
    // released first (DXGI_ERROR_INVALID_CALL otherwise).
    virtual HRESULT AcquireNextFrame(UINT timeoutInMilliseconds, DXGI_OUTDUPL_FRAME_INFO *frameInfo,
                                     IDXGIResource **desktopResource) = 0;
    // The acquired frame's rectangles; a buffer too small gets DXGI_ERROR_MORE_DATA
    // and the size it needs in bytes.
    virtual HRESULT GetFrameDirtyRects(UINT dirtyRectsBufferSize, RECT *dirtyRectsBuffer,
                                       UINT *dirtyRectsBufferSizeRequired) = 0;
    virtual HRESULT GetFrameMoveRects(UINT moveRectsBufferSize, DXGI_OUTDUPL_MOVE_RECT *moveRectBuffer,
                                      UINT *moveRectsBufferSizeRequired) = 0;
    virtual HRESULT ReleaseFrame() = 0;

protected:
    ~IDXGIOutputDuplication() = default;
};

// An output that can be duplicated; device is the ID3D11Device the frames are made on.
DECLARE_INTERFACE_ID(IDXGIOutput1, 0x020C);
struct COM_VISIBLE IDXGIOutput1 : IDXGIOutput {
    virtual HRESULT DuplicateOutput(IUnknown *device, IDXGIOutputDuplication **outputDuplication) = 0;

protected:
    ~IDXGIOutput1() = default;
};

DECLARE_INTERFACE_ID(IDXGIAdapter, 0x0205);
struct COM_VISIBLE IDXGIAdapter : IDXGIObject {
    virtual HRESULT EnumOutputs(UINT output, IDXGIOutput **out) = 0;
    virtual HRESULT GetDesc(DXGI_ADAPTER_DESC *desc) = 0;

protected:
    ~IDXGIAdapter() = default;
};

// The DXGI side of a device: the adapter it runs on.
DECLARE_INTERFACE_ID(IDXGIDevice, 0x0209);
struct COM_VISIBLE IDXGIDevice : IDXGIObject {
    virtual HRESULT GetAdapter(IDXGIAdapter **adapter) = 0;

protected:
    ~IDXGIDevice() = default;
};

struct IDXGISwapChain;

#define DXGI_MWA_NO_WINDOW_CHANGES (1u << 0)
#define DXGI_MWA_NO_ALT_ENTER (1u << 1)
#define DXGI_MWA_NO_PRINT_SCREEN (1u << 2)

DECLARE_INTERFACE_ID(IDXGIFactory, 0x0206);
struct COM_VISIBLE IDXGIFactory : IDXGIObject {
    virtual HRESULT EnumAdapters(UINT adapter, IDXGIAdapter **out) = 0;
    // A swap chain of `device` (an ID3D11Device) for desc's OutputWindow.
    virtual HRESULT CreateSwapChain(IUnknown *device, DXGI_SWAP_CHAIN_DESC *desc, IDXGISwapChain **swapChain) = 0;
    // Window messages are ours to handle already: accepted and ignored.
    virtual HRESULT MakeWindowAssociation(HWND window, UINT flags) = 0;

protected:
    ~IDXGIFactory() = default;
};

// The factory an adapter answers for as its parent; it adds nothing we use.
DECLARE_INTERFACE_ID(IDXGIFactory1, 0x020A);
struct COM_VISIBLE IDXGIFactory1 : IDXGIFactory {
protected:
    ~IDXGIFactory1() = default;
};

DECLARE_INTERFACE_ID(IDXGISwapChain, 0x0207);
struct COM_VISIBLE IDXGISwapChain : IDXGIDeviceSubObject {
    virtual HRESULT Present(UINT syncInterval, UINT flags) = 0;
    virtual HRESULT GetBuffer(UINT buffer, REFIID riid, void **surface) = 0;
    virtual HRESULT ResizeBuffers(UINT bufferCount, UINT width, UINT height, DXGI_FORMAT newFormat,
                                  UINT swapChainFlags) = 0;
    virtual HRESULT GetDesc(DXGI_SWAP_CHAIN_DESC *desc) = 0;

protected:
    ~IDXGISwapChain() = default;
};

D3D11_API HRESULT CreateDXGIFactory(REFIID riid, void **factory);
