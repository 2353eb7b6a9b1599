#pragma once

#include "AcquiredFrame.h"
#include "CaptureStatus.h"

#include <d3d11.h>
#include <wrl/client.h>

#include <memory>

// Duplicates one output of the default adapter for one capture thread:
// acquires frames with their move and dirty rectangles and releases them.
class DuplicationManager
{
public:
    CaptureStatus Initialize(ID3D11Device *device, UINT outputIndex);
    // A frame, or *timedOut when none came within 100 ms.
    CaptureStatus GetFrame(AcquiredFrame *frame, bool *timedOut);
    CaptureStatus DoneWithFrame();
    const DXGI_OUTPUT_DESC &OutputDesc() const { return outputDesc_; }
    void Release();

private:
    CaptureStatus ReadMetadata(AcquiredFrame *frame, UINT totalSize);

    Microsoft::WRL::ComPtr<IDXGIOutputDuplication> duplication_;
    Microsoft::WRL::ComPtr<ID3D11Texture2D> acquired_;
    std::unique_ptr<BYTE[]> metadata_;
    UINT metadataCapacity_ = 0;
    UINT outputIndex_ = 0;
    DXGI_OUTPUT_DESC outputDesc_ = {};
    Microsoft::WRL::ComPtr<ID3D11Device> device_;
};
