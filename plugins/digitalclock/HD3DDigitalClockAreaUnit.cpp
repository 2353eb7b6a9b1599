/*
 * Paints the digital clock on the texture thread and uploads the pictures. Initializing prepares
 * the painter and asks for a first picture, after which either the second tick wakes the thread or
 * RunFree paces itself by the time of day. Both modes end in PaintAndUpload, and Edit changes the
 * record under the same lock that painting holds.
 */
#include "HD3DDigitalClockAreaUnit.h"

#include "HEditDigitalClockDialog.h"
#include "HMonotonicClock.h"
#include "area/HEditCommit.h"
#include "area/HGeneratedContent.h"
#include "generators/HDigitalClockRender.h"
#include "resources/HDigitalClockResourceFile.h"

namespace Lumo {

namespace {

// The value HEditDigitalClockDialog stores in `timeFormatIndex` when the user types a format.
const int customTimeFormat = -1;
const int idleMs = 500;

HDigitalClockResourceFile *ClockRecord(IHResourceFile *record)
{
    return static_cast<HDigitalClockResourceFile *>(record);
}

} // namespace

HD3DDigitalClockAreaUnit::HD3DDigitalClockAreaUnit(int areaId, const char *lmprPath)
    : IHD3DAreaUnit(areaId, lmprPath, new HDigitalClockResourceFile)
{
    HGeneratedContent::MarkState(GetState());
}

HD3DDigitalClockAreaUnit::~HD3DDigitalClockAreaUnit()
{
    ExitUpdateTextrueThread();
}

bool HD3DDigitalClockAreaUnit::SingleResource()
{
    return true;
}

bool HD3DDigitalClockAreaUnit::Initializing()
{
    HDigitalClockResourceFile *record = ClockRecord(getIHResourceFile());
    if (!painter)
        painter = std::make_unique<HDigitalClockRender>(record);
    // Runs on later calls too, so an existing painter is bound to the record again.
    painter->Init(record);
    wakeup.Request();
    return true;
}

void HD3DDigitalClockAreaUnit::TimerSecondChanging()
{
    if (painter)
        wakeup.Request();
}

int HD3DDigitalClockAreaUnit::Edit()
{
    return HEditCommit::Run<HEditDigitalClockDialog>(
        ClockRecord(getIHResourceFile()), [this](const std::function<void()> &work) { wakeup.Locked(work); },
        [](HEditDigitalClockDialog &dialog, HDigitalClockResourceFile *record) { dialog.LoadResource(record); });
}

void HD3DDigitalClockAreaUnit::UpdateTextrueThreadRunning()
{
    if (!painter)
        return;
    // Read once per thread run: a change of format to or from the custom one does not switch the
    // mode of a running thread.
    if (ClockRecord(getIHResourceFile())->data.timeFormatIndex == customTimeFormat) {
        RunFree();
        return;
    }
    wakeup.Serve([this] { return UpdateSubTextureThreadState(); }, [this] { PaintAndUpload(); });
}

void HD3DDigitalClockAreaUnit::UpdateTextrueThreadClosing()
{
    wakeup.WakeAll();
}

// Compares times of day in milliseconds, so 10:00:00.250 is 36000250. A reading equal to the last
// one brings a pause instead of a second identical picture; any other reading, including the drop
// at midnight, brings a new one.
void HD3DDigitalClockAreaUnit::RunFree()
{
    int lastPaintMs = 0;
    while (UpdateSubTextureThreadState()) {
        const int nowMs = HMonotonicClock::LocalTime().msecsSinceStartOfDay();
        if (nowMs == lastPaintMs) {
            wakeup.Pause(idleMs, [this] { return UpdateSubTextureThreadState(); });
            continue;
        }
        lastPaintMs = nowMs;
        // The lock is taken per picture and not around the loop, so that Edit can get in between
        // two pictures.
        wakeup.Locked([this] { PaintAndUpload(); });
    }
}

void HD3DDigitalClockAreaUnit::PaintAndUpload()
{
    // The thread state is asked again after painting, since a stop may have come meanwhile, and
    // then nothing is uploaded.
    if (shown.Take(painter->GetPixmap().toImage()) && UpdateSubTextureThreadState())
        UpdateTexture(shown.Picture());
}

} // namespace Lumo
