#pragma once

#include "CaptureStatus.h"
#include "CaptureThreadRecord.h"

#include <memory>
#include <thread>

// The capture threads of one start, one per captured output, with their parameter blocks.
class CaptureThreadSet
{
public:
    // What every thread of a launch shares.
    struct Launch {
        DesktopDuplicationCapture *owner = nullptr;
        bool (*attachToInputDesktop)() = nullptr;
        UINT outputIndex = 0;
        UINT outputCount = 0;
        ManualResetEvent *unexpectedError = nullptr;
        ManualResetEvent *expectedError = nullptr;
        ManualResetEvent *terminate = nullptr;
        HANDLE sharedHandle = nullptr;
        RECT desktop = {};
    };

    ~CaptureThreadSet();

    // Cleans the set, then sets up and starts each thread; stops at the first failure.
    CaptureStatus Start(const Launch &launch);
    // Returns once every thread has ended.
    void WaitForAll();
    // Joins, then closes the threads and releases every thread's resources.
    void Clean();

private:
    int count_ = 0;
    std::unique_ptr<std::thread[]> threads_;
    std::unique_ptr<CaptureThreadRecord[]> records_;
};
