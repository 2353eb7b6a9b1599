#pragma once

#include "CaptureStatus.h"
#include "CaptureThreadSet.h"
#include "InputDesktop.h"
#include "OutputManager.h"

#include <memory>

class ManualResetEvent;

// Copies the live picture of one display output into a shared R8G8B8A8 texture
// and keeps it current: each start makes a new texture, hands its handle once
// to the frame callback (format code 4, reopen true, decoder flag false) and
// starts the capture threads that write the desktop's changed regions into it.
// The reader draws from it without a lock; a torn frame may show, freed
// storage never does.
//
// Threads: SetFrameCallback, Start, RequestStop, WaitForThreads and the
// destruction run on one thread (the area's texture thread); the capture
// threads share only the texture and the three events with it.
class DesktopDuplicationCapture
{
public:
    // The media player's callback type: user, Lumo::HUpdateTextureHandle*, reopen, decoder flag.
    using FrameCallback = void (*)(void *user, void *frame, bool reopen, bool decoderFlag);

    // How a capture thread attaches to the input desktop: the X display unless
    // a test passes its own.
    using InputDesktopAttach = bool (*)();
    explicit DesktopDuplicationCapture(InputDesktopAttach attachToInputDesktop = &AttachToInputDesktop);
    // Callers stop and wait for the threads first.
    ~DesktopDuplicationCapture();
    DesktopDuplicationCapture(const DesktopDuplicationCapture &) = delete;
    DesktopDuplicationCapture &operator=(const DesktopDuplicationCapture &) = delete;

    // Before Start.
    void SetFrameCallback(FrameCallback callback, void *user);
    // Ends the previous start's threads, then captures the output of that index.
    CaptureStatus Start(UINT outputIndex);
    // Asks the threads to end, without waiting.
    void RequestStop();
    // Returns once every capture thread has ended.
    void WaitForThreads();
    // How the last start's threads ended: ExpectedError or UnexpectedError once
    // one failed, Ok while they run and after a stop.
    CaptureStatus ThreadOutcome() const;

private:
    void CloseEvents();
    CaptureStatus CreateEvents();
    void HandOver(HANDLE sharedHandle);

    InputDesktopAttach attachToInputDesktop_;
    OutputManager output_;
    CaptureThreadSet threads_;
    std::unique_ptr<ManualResetEvent> unexpectedError_;
    std::unique_ptr<ManualResetEvent> expectedError_;
    std::unique_ptr<ManualResetEvent> terminate_;
    FrameCallback callback_ = nullptr;
    void *user_ = nullptr;
};
