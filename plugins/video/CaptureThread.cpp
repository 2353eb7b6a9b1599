/*
 * Carries one capture thread from its parameter block to its end. Run keeps the updater, the
 * duplication and the opened texture on its own stack, Capture sets them up in order, and
 * CaptureFrames then loops over GetFrame, Apply and DoneWithFrame. The first status other than Ok
 * travels back up to Run, which turns it into an event, the only report the thread's owner gets.
 */
#include "CaptureThread.h"

#include "CaptureFailure.h"
#include "CaptureThreadRecord.h"
#include "DuplicationManager.h"
#include "ManualResetEvent.h"
#include "SurfaceUpdater.h"

using Microsoft::WRL::ComPtr;

namespace {

// Acquires, applies and releases frames until told to stop or a step fails.
CaptureStatus CaptureFrames(CaptureThreadRecord &record, DuplicationManager &duplication, SurfaceUpdater &updater,
                            ID3D11Texture2D *captureTexture)
{
    const POINT offset = {record.offsetX, record.offsetY};
    while (!record.terminate->IsSet()) {
        AcquiredFrame frame;
        bool timedOut = false;
        CaptureStatus status = duplication.GetFrame(&frame, &timedOut);
        if (status != CaptureStatus::Ok)
            return status;
        // A timeout acquired nothing, so there is no frame to release; going round again rereads
        // the terminate event even when the desktop stands still.
        if (timedOut)
            continue;
        status = updater.Apply(frame, captureTexture, duplication.OutputDesc(), offset);
        if (status != CaptureStatus::Ok) {
            // The frame is given back even though applying it failed; the result of the release is
            // dropped so that the first failure is the one reported.
            duplication.DoneWithFrame();
            return status;
        }
        status = duplication.DoneWithFrame();
        if (status != CaptureStatus::Ok)
            return status;
    }
    return CaptureStatus::Ok;
}

CaptureStatus Capture(CaptureThreadRecord &record, DuplicationManager &duplication, SurfaceUpdater &updater,
                      ComPtr<ID3D11Texture2D> *captureTexture)
{
    if (!record.attachToInputDesktop())
        return CaptureStatus::ExpectedError;
    const HRESULT hr = record.dx.device->OpenSharedResource(
        record.sharedHandle, __uuidof(ID3D11Texture2D), reinterpret_cast<void **>(captureTexture->GetAddressOf()));
    if (FAILED(hr))
        return CaptureFailure::Classify(record.dx.device.Get(), "Opening shared texture failed", hr,
                                        CaptureFailure::ExpectedList::Transition);
    const CaptureStatus status = duplication.Initialize(record.dx.device.Get(), record.outputIndex);
    if (status != CaptureStatus::Ok)
        return status;
    return CaptureFrames(record, duplication, updater, captureTexture->Get());
}

} // namespace

void CaptureThread::Run(CaptureThreadRecord *record)
{
    if (!record || !record->owner)
        return;
    SurfaceUpdater updater(record->dx);
    DuplicationManager duplication;
    ComPtr<ID3D11Texture2D> captureTexture;
    const CaptureStatus status = Capture(*record, duplication, updater, &captureTexture);
    // Ok, the result of a requested stop, sets neither event.
    if (status == CaptureStatus::ExpectedError)
        record->expectedError->Set();
    else if (status == CaptureStatus::UnexpectedError)
        record->unexpectedError->Set();
    // These go before the thread ends; the device in record->dx stays until
    // CaptureThreadSet::Clean has joined the thread.
    captureTexture = nullptr;
    duplication.Release();
    updater.Release();
}
