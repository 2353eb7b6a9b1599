/*
 * Wraps one output duplication and the buffer for its frame metadata. Initialize walks from the
 * device to its adapter, the output and the duplication; after that each GetFrame that yields a
 * frame is paired with one DoneWithFrame before the next. The pointers put into an AcquiredFrame
 * are borrowed: the image is held by acquired_ and the rectangles live in metadata_, which later
 * frames overwrite.
 */
#include "DuplicationManager.h"

#include "CaptureFailure.h"

#include <new>

using CaptureFailure::Classify;
using CaptureFailure::ExpectedList;
using Microsoft::WRL::ComPtr;

namespace {

// Bounds how long a still desktop can keep the capture loop from looking at its terminate event.
constexpr UINT kAcquireTimeoutMs = 100;

const char kTooManyDuplications[] =
    "There is already the maximum number of applications using the Desktop Duplication API running, please close "
    "one of those applications and then try again.";

} // namespace

CaptureStatus DuplicationManager::Initialize(ID3D11Device *device, UINT outputIndex)
{
    outputIndex_ = outputIndex;
    device_ = device;
    ComPtr<IDXGIDevice> dxgiDevice;
    // The adapter is reached through the device itself, because the duplication must use a device
    // made on the adapter that owns the output.
    HRESULT hr = device_.As(&dxgiDevice);
    if (FAILED(hr))
        return Classify(nullptr, "Failed to QI for DXGI Device", hr, ExpectedList::None);
    ComPtr<IDXGIAdapter> adapter;
    hr = dxgiDevice->GetParent(__uuidof(IDXGIAdapter), reinterpret_cast<void **>(adapter.GetAddressOf()));
    if (FAILED(hr))
        return Classify(device, "Failed to get parent DXGI Adapter", hr, ExpectedList::Transition);
    ComPtr<IDXGIOutput> output;
    hr = adapter->EnumOutputs(outputIndex, output.GetAddressOf());
    if (FAILED(hr))
        return Classify(device, "Failed to get specified output in DuplicationManager", hr,
                        ExpectedList::OutputLookup);
    output->GetDesc(&outputDesc_);
    ComPtr<IDXGIOutput1> output1;
    hr = output.As(&output1);
    if (FAILED(hr))
        return Classify(nullptr, "Failed to QI for DxgiOutput1 in DuplicationManager", hr, ExpectedList::None);
    hr = output1->DuplicateOutput(device, duplication_.ReleaseAndGetAddressOf());
    // Handled before the general failure test so that the user reads advice on what to close
    // instead of an error code.
    if (hr == DXGI_ERROR_NOT_CURRENTLY_AVAILABLE) {
        CaptureFailure::Show(kTooManyDuplications);
        return CaptureStatus::UnexpectedError;
    }
    if (FAILED(hr))
        return Classify(device, "Failed to get duplicate output in DuplicationManager", hr,
                        ExpectedList::DuplicationStart);
    return CaptureStatus::Ok;
}

CaptureStatus DuplicationManager::GetFrame(AcquiredFrame *frame, bool *timedOut)
{
    *timedOut = false;
    DXGI_OUTDUPL_FRAME_INFO info = {};
    ComPtr<IDXGIResource> resource;
    HRESULT hr = duplication_->AcquireNextFrame(kAcquireTimeoutMs, &info, resource.GetAddressOf());
    // No frame is held after a timeout, so the caller must not call DoneWithFrame for it.
    if (hr == DXGI_ERROR_WAIT_TIMEOUT) {
        *timedOut = true;
        return CaptureStatus::Ok;
    }
    if (FAILED(hr))
        return Classify(device_.Get(), "Failed to acquire next frame in DuplicationManager", hr, ExpectedList::Frame);
    // The previous frame's reference is dropped before the new one is stored. As() takes a
    // reference of its own, which keeps the image alive after resource goes out of scope.
    acquired_ = nullptr;
    hr = resource.As(&acquired_);
    if (FAILED(hr))
        return Classify(nullptr, "Failed to QI for ID3D11Texture2D from acquired IDXGIResource in DuplicationManager",
                        hr, ExpectedList::None);
    // Counts start at zero because a frame may carry no metadata at all, for instance when only
    // the pointer moved; the caller then finds no rectangles to apply.
    frame->moveCount = 0;
    frame->dirtyCount = 0;
    if (info.TotalMetadataBufferSize) {
        const CaptureStatus status = ReadMetadata(frame, info.TotalMetadataBufferSize);
        if (status != CaptureStatus::Ok)
            return status;
    }
    frame->image = acquired_.Get();
    frame->info = info;
    frame->metadata = metadata_.get();
    return CaptureStatus::Ok;
}

// The moves go to the front of the buffer, the dirty rectangles right after them.
CaptureStatus DuplicationManager::ReadMetadata(AcquiredFrame *frame, UINT totalSize)
{
    // The buffer only grows: after a frame that needed 4096 bytes, one that needs 1000 reuses it.
    // The old block is freed before the new one is requested, and its contents are not needed.
    if (metadataCapacity_ < totalSize) {
        metadata_.reset();
        metadata_.reset(new (std::nothrow) BYTE[totalSize]);
        if (!metadata_) {
            // The zero capacity matches the missing buffer and makes the next call allocate again.
            metadataCapacity_ = 0;
            return Classify(nullptr, "Failed to allocate memory for metadata in DuplicationManager", E_OUTOFMEMORY,
                            ExpectedList::None);
        }
        metadataCapacity_ = totalSize;
    }
    UINT moveBytes = 0;
    HRESULT hr = duplication_->GetFrameMoveRects(metadataCapacity_,
                                                 reinterpret_cast<DXGI_OUTDUPL_MOVE_RECT *>(metadata_.get()),
                                                 &moveBytes);
    if (FAILED(hr))
        return Classify(device_.Get(), "Failed to get frame move rects in DuplicationManager", hr,
                        ExpectedList::Frame);
    // The call reports bytes, not entries: at 24 bytes for each move, 48 bytes mean two moves, and
    // the dirty rectangles then start at byte 48 with the capacity reduced by as much.
    frame->moveCount = moveBytes / sizeof(DXGI_OUTDUPL_MOVE_RECT);
    UINT dirtyBytes = 0;
    hr = duplication_->GetFrameDirtyRects(metadataCapacity_ - moveBytes,
                                          reinterpret_cast<RECT *>(metadata_.get() + moveBytes), &dirtyBytes);
    if (FAILED(hr)) {
        // Clears the moves already counted, so that a failed read does not leave a half-described
        // frame.
        frame->moveCount = 0;
        return Classify(device_.Get(), "Failed to get frame dirty rects in DuplicationManager", hr,
                        ExpectedList::Frame);
    }
    frame->dirtyCount = dirtyBytes / sizeof(RECT);
    return CaptureStatus::Ok;
}

CaptureStatus DuplicationManager::DoneWithFrame()
{
    // Duplication refuses to acquire another frame until this one is released, and the image must
    // not be used afterwards.
    const HRESULT hr = duplication_->ReleaseFrame();
    if (FAILED(hr))
        return Classify(device_.Get(), "Failed to release frame in DuplicationManager", hr, ExpectedList::Frame);
    acquired_ = nullptr;
    return CaptureStatus::Ok;
}

void DuplicationManager::Release()
{
    // The frame's texture goes first, then the duplication it came from, then the device;
    // metadata_ stays for the destructor.
    acquired_ = nullptr;
    duplication_ = nullptr;
    device_ = nullptr;
}
