/*
 * Owns two parallel arrays, in which thread i works on record i for its whole life. Start fills
 * and launches them one by one, and Clean joins before it frees anything. Joining does not ask a
 * thread to stop, so the terminate event must be set first or the wait lasts until the threads
 * fail by themselves.
 */
#include "CaptureThreadSet.h"

#include "CaptureFailure.h"
#include "CaptureThread.h"
#include "HLoggedThread.h"

#include <new>

using CaptureFailure::Classify;
using CaptureFailure::ExpectedList;

CaptureThreadSet::~CaptureThreadSet()
{
    Clean();
}

CaptureStatus CaptureThreadSet::Start(const Launch &launch)
{
    Clean();
    const int count = int(launch.outputCount);
    threads_.reset(new (std::nothrow) std::thread[count]);
    records_.reset(new (std::nothrow) CaptureThreadRecord[count]);
    if (!threads_ || !records_) {
        threads_.reset();
        records_.reset();
        return Classify(nullptr, "Failed to allocate array for threads", E_OUTOFMEMORY, ExpectedList::None);
    }
    // Set only once both arrays exist, because WaitForAll and Clean index them up to count_.
    count_ = count;
    for (int i = 0; i < count_; ++i) {
        CaptureThreadRecord &record = records_[i];
        record.owner = launch.owner;
        record.attachToInputDesktop = launch.attachToInputDesktop;
        record.unexpectedError = launch.unexpectedError;
        record.expectedError = launch.expectedError;
        record.terminate = launch.terminate;
        record.sharedHandle = launch.sharedHandle;
        record.outputIndex = launch.outputIndex;
        record.offsetX = launch.desktop.left;
        record.offsetY = launch.desktop.top;
        const CaptureStatus status = record.dx.Initialize();
        if (status != CaptureStatus::Ok)
            return status;
        // The thread keeps a reference to its record, so the array must stay in place until the
        // join. After a failure here, threads started earlier run on until they are stopped and
        // joined.
        if (!StartLoggedThread(threads_[i], "a desktop capture thread", [&record] { CaptureThread::Run(&record); }))
            return Classify(nullptr, "Failed to create thread", E_FAIL, ExpectedList::None);
    }
    return CaptureStatus::Ok;
}

void CaptureThreadSet::WaitForAll()
{
    for (int i = 0; i < count_; ++i) {
        if (threads_[i].joinable())
            threads_[i].join();
    }
}

void CaptureThreadSet::Clean()
{
    WaitForAll();
    for (int i = 0; i < count_; ++i)
        records_[i].dx.Release();
    threads_.reset();
    records_.reset();
    count_ = 0;
}
