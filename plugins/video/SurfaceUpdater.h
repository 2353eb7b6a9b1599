#pragma once

#include "AcquiredFrame.h"
#include "CaptureStatus.h"
#include "ThreadDxResources.h"

#include <d3d11.h>
#include <wrl/client.h>

#include <memory>

struct CaptureVertex;
class DuplicationGeometry;

// Applies acquired frames to the capture texture on a capture thread's device:
// moves first, copied through a scratch texture, then dirty rectangles drawn
// from the desktop image. Scratch texture, target view and vertex memory live
// as long as the updater and only grow.
class SurfaceUpdater
{
public:
    // Takes references to the thread's device and pipeline objects.
    explicit SurfaceUpdater(const ThreadDxResources &resources);
    ~SurfaceUpdater();

    // Does nothing for a frame without metadata.
    CaptureStatus Apply(const AcquiredFrame &frame, ID3D11Texture2D *captureTexture, const DXGI_OUTPUT_DESC &output,
                        POINT offset);
    void Release();

private:
    CaptureStatus CopyMoves(const AcquiredFrame &frame, ID3D11Texture2D *captureTexture,
                            const DuplicationGeometry &geometry, POINT shift);
    CaptureStatus DrawDirty(const AcquiredFrame &frame, ID3D11Texture2D *captureTexture,
                            const DuplicationGeometry &geometry);
    CaptureStatus DrawVertices(UINT rectCount, const D3D11_TEXTURE2D_DESC &target);

    // A counted reference to each of the thread's objects.
    ThreadDxResources dx_;
    Microsoft::WRL::ComPtr<ID3D11Texture2D> moveScratch_;
    Microsoft::WRL::ComPtr<ID3D11RenderTargetView> targetView_;
    std::unique_ptr<CaptureVertex[]> vertices_;
    UINT vertexCapacityBytes_ = 0;
};
