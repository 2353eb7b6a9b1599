#pragma once

#include "ComObject.h"
#include "DuplicationSource.h"
#include "Texture2D.h"

#include <memory>

namespace D3D11Soft {

class Device;

// The duplication of one output on one device. Its desktop image is one
// texture of that device, brought up to date by each acquired frame; a frame
// is held from AcquireNextFrame until ReleaseFrame, and only one at a time.
// Used by one thread at a time, as the API asks.
class OutputDuplication final : public ComObject<OutputDuplication, IDXGIOutputDuplication>
{
public:
    // Null, with the reason in *failure, when no source or image can be had.
    static OutputDuplication *Create(Device *device, const DXGI_OUTPUT_DESC &output, HRESULT *failure);

    HRESULT GetParent(REFIID riid, void **parent) override;
    void GetDesc(DXGI_OUTDUPL_DESC *desc) override;
    HRESULT AcquireNextFrame(UINT timeoutInMilliseconds, DXGI_OUTDUPL_FRAME_INFO *frameInfo,
                             IDXGIResource **desktopResource) override;
    HRESULT GetFrameDirtyRects(UINT dirtyRectsBufferSize, RECT *dirtyRectsBuffer,
                               UINT *dirtyRectsBufferSizeRequired) override;
    HRESULT GetFrameMoveRects(UINT moveRectsBufferSize, DXGI_OUTDUPL_MOVE_RECT *moveRectBuffer,
                              UINT *moveRectsBufferSizeRequired) override;
    HRESULT ReleaseFrame() override;
    void *findInterface(REFIID iid);

private:
    OutputDuplication(const DXGI_OUTPUT_DESC &output, ComRef<Texture2D> image,
                      std::unique_ptr<DuplicationSource> source);

    DXGI_OUTPUT_DESC output_;
    ComRef<Texture2D> image_;
    std::unique_ptr<DuplicationSource> source_;
    bool holdsFrame_ = false;
    DuplicationRects rects_;
};

} // namespace D3D11Soft
