/*
 * Ties together the output's texture, the three events and the thread set for one capture at a
 * time. Start tears down the previous run, sets up the output, takes the shared handle of its
 * texture, creates fresh events and launches the threads, then passes the handle to the callback.
 * Afterwards the threads report only through the events, which ThreadOutcome reads without
 * waiting.
 */
#include "DesktopDuplicationCapture.h"

#include "CaptureFailure.h"
#include "HTextureFormat.h"
#include "HUpdateTextureHandle.h"
#include "ManualResetEvent.h"

#include <new>

using CaptureFailure::Classify;
using CaptureFailure::ExpectedList;
using Microsoft::WRL::ComPtr;

namespace {

// An event that cannot be had is reported as E_UNEXPECTED.
std::unique_ptr<ManualResetEvent> NewEvent()
{
    return std::unique_ptr<ManualResetEvent>(new (std::nothrow) ManualResetEvent);
}

} // namespace

DesktopDuplicationCapture::DesktopDuplicationCapture(InputDesktopAttach attachToInputDesktop)
    : attachToInputDesktop_(attachToInputDesktop)
{
}

// A thread still running would read the events after they are gone: it is
// stopped and waited for first, even when the caller forgot.
DesktopDuplicationCapture::~DesktopDuplicationCapture()
{
    RequestStop();
    threads_.Clean();
    CloseEvents();
    output_.Release();
}

void DesktopDuplicationCapture::SetFrameCallback(FrameCallback callback, void *user)
{
    callback_ = callback;
    user_ = user;
}

CaptureStatus DesktopDuplicationCapture::Start(UINT outputIndex)
{
    // The order matters: the threads end only once terminate is set, and they read the events
    // until they are joined, so the events are closed last. On a first start there is no event and
    // no thread, and all four calls do nothing.
    RequestStop();
    WaitForThreads();
    threads_.Clean();
    CloseEvents();
    RECT desktop = {};
    UINT outputCount = 0;
    const CaptureStatus setup = output_.Setup(outputIndex, &desktop, &outputCount);
    if (setup != CaptureStatus::Ok)
        return setup;
    ComPtr<IDXGIResource> resource;
    HANDLE sharedHandle = nullptr;
    if (SUCCEEDED(output_.CaptureTexture()->QueryInterface(__uuidof(IDXGIResource),
                                                          reinterpret_cast<void **>(resource.GetAddressOf()))))
        resource->GetSharedHandle(&sharedHandle);
    // A failed query and a failed GetSharedHandle both leave the handle null, so this one test
    // covers both.
    if (!sharedHandle) {
        CaptureFailure::Show("Failed to get handle of shared surface");
        return CaptureStatus::UnexpectedError;
    }
    const CaptureStatus events = CreateEvents();
    if (events != CaptureStatus::Ok)
        return events;
    CaptureThreadSet::Launch launch;
    launch.owner = this;
    launch.attachToInputDesktop = attachToInputDesktop_;
    launch.outputIndex = outputIndex;
    launch.outputCount = outputCount;
    launch.unexpectedError = unexpectedError_.get();
    launch.expectedError = expectedError_.get();
    launch.terminate = terminate_.get();
    launch.sharedHandle = sharedHandle;
    launch.desktop = desktop;
    const CaptureStatus launched = threads_.Start(launch);
    // The handle is passed on even when launching failed; the caller learns of that from the
    // returned status.
    HandOver(sharedHandle);
    return launched;
}

CaptureStatus DesktopDuplicationCapture::CreateEvents()
{
    // Each start gets new, unset events, so an error or stop from the previous run cannot leak
    // into this one. If a later one fails, those already made stay until CloseEvents.
    unexpectedError_ = NewEvent();
    if (!unexpectedError_)
        return Classify(nullptr, "unexpectedErrorEvent creation failed", E_UNEXPECTED, ExpectedList::None);
    expectedError_ = NewEvent();
    if (!expectedError_)
        return Classify(nullptr, "expectedErrorEvent creation failed", E_UNEXPECTED, ExpectedList::None);
    terminate_ = NewEvent();
    if (!terminate_)
        return Classify(nullptr, "terminateThreadsEvent creation failed", E_UNEXPECTED, ExpectedList::None);
    return CaptureStatus::Ok;
}

void DesktopDuplicationCapture::CloseEvents()
{
    unexpectedError_.reset();
    expectedError_.reset();
    terminate_.reset();
}

void DesktopDuplicationCapture::HandOver(HANDLE sharedHandle)
{
    // Without both a callback and a user pointer the capture still runs, but nobody receives the
    // handle.
    if (!callback_ || !user_)
        return;
    Lumo::HUpdateTextureHandle frame;
    frame.format = Lumo::TextureRgba8888;
    frame.flag = 0;
    frame.handles[0] = sharedHandle;
    callback_(user_, &frame, true, false);
}

void DesktopDuplicationCapture::RequestStop()
{
    if (terminate_)
        terminate_->Set();
}

void DesktopDuplicationCapture::WaitForThreads()
{
    threads_.WaitForAll();
}

CaptureStatus DesktopDuplicationCapture::ThreadOutcome() const
{
    // The unexpected error is tested first, so it wins when different threads have set both
    // events.
    if (unexpectedError_ && unexpectedError_->IsSet())
        return CaptureStatus::UnexpectedError;
    if (expectedError_ && expectedError_->IsSet())
        return CaptureStatus::ExpectedError;
    return CaptureStatus::Ok;
}
