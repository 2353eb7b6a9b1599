/*
 * Keeps an area's texture showing the current clock face. Initializing and the ticker thread only
 * file requests with the wake-up; the texture thread serves them by running PaintAndUpload. Size
 * changes and accepted edits reach the record through the same wake-up's lock.
 */
#include "HD3DAnalogClockAreaUnit.h"

#include "HEditAnalogClockDialog.h"
#include "IHAreaStateModel.h"
#include "area/HEditCommit.h"
#include "area/HGeneratedContent.h"
#include "generators/HAnalogClockRender.h"
#include "resources/HAnalogClockResourceFile.h"

#include <algorithm>
#include <chrono>

namespace Lumo {

namespace {

const qint64 nsPerSecond = 1'000'000'000;
const int largestFace = 5000;
// Marks an aspect choice not made yet: the constructor sets it, and ParseFile replaces it only if
// loading has left it in place.
const int keepUndecided = -1;
const int keepRatio = 1;

HAnalogClockResourceFile *ClockRecord(IHResourceFile *record)
{
    return static_cast<HAnalogClockResourceFile *>(record);
}

} // namespace

HD3DAnalogClockAreaUnit::HD3DAnalogClockAreaUnit(int areaId, const char *lmprPath,
                                                 std::chrono::milliseconds pass)
    : IHD3DAreaUnit(areaId, lmprPath, new HAnalogClockResourceFile)
    , tickerPass(pass)
{
    if (GetState())
        GetState()->keepAspectRatio = keepUndecided;
    HGeneratedContent::MarkState(GetState());
    // Started last, because RunTicker uses the wake-up, the mutex and the stop flag at once.
    ticker = std::thread([this] { RunTicker(); });
}

HD3DAnalogClockAreaUnit::~HD3DAnalogClockAreaUnit()
{
    // The texture thread has to end while the painter and the wake-up still exist.
    ExitUpdateTextrueThread();
    {
        // Setting the flag under the mutex keeps the notify from falling between the ticker's
        // check and its sleep, which would delay the join by up to a full pass.
        std::lock_guard<std::mutex> guard(tickerMutex);
        tickerStop = true;
    }
    tickerWake.notify_all();
    if (ticker.joinable())
        ticker.join();
}

void HD3DAnalogClockAreaUnit::ParseFile(QString lmprPath)
{
    // Loading comes first, so a stored choice such as 0 survives and only an untouched -1 becomes
    // 1.
    IHD3DAreaUnit::ParseFile(lmprPath);
    IHAreaStateModel *state = GetState();
    if (getIHResourceFile() && state && state->keepAspectRatio == keepUndecided) {
        state->keepAspectRatio = keepRatio;
        SyncAreaState(state);
    }
}

bool HD3DAnalogClockAreaUnit::SingleResource()
{
    return true;
}

bool HD3DAnalogClockAreaUnit::Initializing()
{
    HAnalogClockResourceFile *record = ClockRecord(getIHResourceFile());
    if (!painter)
        painter = std::make_unique<HAnalogClockRender>(record);
    painter->Init(record);
    wakeup.Request();
    return true;
}

int HD3DAnalogClockAreaUnit::Edit()
{
    return HEditCommit::Run<HEditAnalogClockDialog>(
        ClockRecord(getIHResourceFile()), [this](const std::function<void()> &work) { wakeup.Locked(work); },
        [](HEditAnalogClockDialog &dialog, HAnalogClockResourceFile *record) { dialog.LoadResource(record, true); });
}

void HD3DAnalogClockAreaUnit::UpdateTextrueThreadRunning()
{
    // PaintAndUpload uses the painter without a check, so nothing is served before one exists.
    if (!painter)
        return;
    wakeup.Serve([this] { return UpdateSubTextureThreadState(); }, [this] { PaintAndUpload(); });
}

void HD3DAnalogClockAreaUnit::UpdateTextrueThreadClosing()
{
    wakeup.WakeAll();
}

void HD3DAnalogClockAreaUnit::AreaSizeChanged(int width, int height)
{
    IHResourceFile *record = getIHResourceFile();
    if (!record)
        return;
    // An 800 by 600 area gives 600; one of 6000 by 7000 is held to 5000.
    wakeup.Locked([&] { ClockRecord(record)->data.renderPixel = std::min({width, height, largestFace}); });
}

void HD3DAnalogClockAreaUnit::RunTicker()
{
    qint64 lastSecond = 0;
    std::unique_lock<std::mutex> lock(tickerMutex);
    while (!tickerStop) {
        // Integer division drops the fraction, so 12.4 s and 12.9 s both give 12 and cause one
        // request between them.
        const qint64 second = HD3DAreaBase::GetSysTimeNano() / nsPerSecond;
        if (second != lastSecond) {
            lastSecond = second;
            wakeup.Request();
        }
        // The wait releases tickerMutex, which lets the destructor set the flag. The predicate
        // sends spurious wake-ups back to sleep.
        tickerWake.wait_for(lock, tickerPass, [this] { return tickerStop.load(); });
    }
}

void HD3DAnalogClockAreaUnit::PaintAndUpload()
{
    // The running state is asked again after painting, so a picture finished during shutdown is
    // not uploaded.
    if (shown.Take(painter->GetPixmap(false, -1, -1).toImage()) && UpdateSubTextureThreadState())
        UpdateTexture(shown.Picture());
}

} // namespace Lumo
