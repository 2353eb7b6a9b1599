#pragma once

#include "ThreadDxResources.h"

class DesktopDuplicationCapture;
class ManualResetEvent;

// The parameter block of one capture thread. The events are borrowed from the
// capture, which outlives the thread.
struct CaptureThreadRecord {
    DesktopDuplicationCapture *owner = nullptr;
    bool (*attachToInputDesktop)() = nullptr;
    ManualResetEvent *unexpectedError = nullptr;
    ManualResetEvent *expectedError = nullptr;
    ManualResetEvent *terminate = nullptr;
    HANDLE sharedHandle = nullptr;
    UINT outputIndex = 0;
    int offsetX = 0;
    int offsetY = 0;
    ThreadDxResources dx;
};
