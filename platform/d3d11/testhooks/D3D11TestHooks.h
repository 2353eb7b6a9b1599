#pragma once

// Hooks into the software device for tests only: they cap the feature level,
// make calls fail, declare display outputs, keep presented frames and read
// texels back. Production code never includes this header.

#include "d3d11.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace D3D11Test {

// A windowed swap chain of two B8G8R8A8 buffers of that size into the window,
// as the canvases make theirs.
inline DXGI_SWAP_CHAIN_DESC WindowChainDesc(HWND window, UINT width, UINT height)
{
    DXGI_SWAP_CHAIN_DESC desc = {};
    desc.BufferDesc = {width, height, {0, 0}, DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED,
                       DXGI_MODE_SCALING_UNSPECIFIED};
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 2;
    desc.OutputWindow = window;
    desc.Windowed = TRUE;
    desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    return desc;
}

// Devices made from now on get at most this level (0 lifts the cap).
D3D11_API void CapFeatureLevel(D3D_FEATURE_LEVEL level);

// The next `times` calls of that name fail with result. Names: "D3D11CreateDevice"
// (both creation functions) and the ID3D11Device methods "CreateBuffer",
// "CreateTexture2D", "CreateShaderResourceView", "CreateRenderTargetView",
// "CreateInputLayout", "CreateVertexShader", "CreatePixelShader",
// "CreateBlendState", "CreateRasterizerState", "CreateSamplerState", and
// "CreateSharedSegment" (the memory of a shared texture cannot be had),
// "DuplicateOutput", and "GetDeviceRemovedReason" (the result is the reason).
D3D11_API void FailNextCalls(const char *call, HRESULT result, int times = 1);

// Outputs the adapter lists in place of the screens. A primary output's monitor
// is the primary screen's; the others get monitors of their own.
struct Output {
    QString deviceName;
    QRect desktop;
    bool primary = false;
    DXGI_MODE_ROTATION rotation = DXGI_MODE_ROTATION_IDENTITY;
};
D3D11_API void DeclareOutputs(const std::vector<Output> &outputs);

// One frame that output duplications play: a failure AcquireNextFrame returns
// instead, or the desktop image after the frame (null keeps the last; scaled to
// the output's unrotated size) with the frame's move and dirty rectangles.
struct DuplicationFrame {
    HRESULT result = S_OK;
    QImage desktop;
    std::vector<DXGI_OUTDUPL_MOVE_RECT> moves;
    std::vector<RECT> dirty;
};
// From now on duplications play these frames (appended to those not yet
// played) instead of grabbing the X display, one per AcquireNextFrame; with
// none left, acquiring times out.
D3D11_API void ScriptDuplication(const std::vector<DuplicationFrame> &frames);
// Waits until the scripted duplications have released `count` frames in all;
// false when the time-out passed first.
D3D11_API bool WaitForReleasedFrames(int count, int timeoutMs);
// Whether grabs of the X display may use MIT-SHM (the default); without it
// they go through plain get-image.
D3D11_API void AllowSharedMemoryGrabs(bool allowed);

// Threads that share the rows of one draw (at least 1), the calling thread
// included. Change it only while no draw runs.
D3D11_API void SetDrawWorkers(int workers);
D3D11_API int DrawWorkers();

// The shared-memory name ("/..." under /dev/shm) that a shared handle stands for.
D3D11_API std::string SharedSegmentName(HANDLE handle);
// How many shared textures' segments this process has made so far.
D3D11_API int SharedSegmentsMade();
// Unlinks the shared textures' segments whose process is gone, as a process's
// first device does.
D3D11_API void RemoveOrphanedSharedSegments();

// Lifts the cap, the planned failures, the declared outputs and the
// duplication script, and allows MIT-SHM grabs again.
D3D11_API void Reset();

// Presents to this window are kept in memory instead of being painted.
D3D11_API void KeepPresentedFrames(HWND window);
D3D11_API void StopKeepingPresentedFrames(HWND window);
// The last frame presented to the window (Format_ARGB32); null before the first.
D3D11_API QImage LastPresentedFrame(HWND window);
// Whether the X server has taken the last frame presented to the window, so that
// the screen shows it; false before the first and where no frame goes to X.
D3D11_API bool WindowShowsLastFrame(HWND window);

// The bytes of a buffer.
D3D11_API std::vector<std::uint8_t> ReadBuffer(ID3D11Buffer *buffer);

// The texels of one plane, rows packed without padding.
struct PlaneTexels {
    int width = 0;
    int height = 0;
    int bytesPerTexel = 0;
    std::vector<std::uint8_t> bytes;
};
// What a view reads from slice `slice` of its range; empty for a foreign view.
D3D11_API PlaneTexels ReadView(ID3D11ShaderResourceView *view, int slice = 0);
// Slice `slice` of a B8G8R8A8 (Format_ARGB32) or R8G8B8A8 (Format_RGBA8888) texture; null otherwise.
D3D11_API QImage ReadTexture(ID3D11Texture2D *texture, int slice = 0);

} // namespace D3D11Test
