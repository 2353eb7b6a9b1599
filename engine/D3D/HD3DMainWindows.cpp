/*
 * Sets up and tears down the editing canvas and passes view and global settings on to its units.
 * Init runs device creation on a pool thread, then the guide and axis units, which need that
 * device, while the calling thread keeps handling events. The setters share one pattern: store the
 * value in the canvas, then push it to the units already listed. Teardown frees what the canvas
 * owns and queues units that were still held for the base to delete.
 */
#include "HD3DMainWindows.h"

#include "MainCanvasPointer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>

using namespace DirectX;
using namespace Lumo::MainCanvasPointer;

namespace Lumo {

namespace {

const XMFLOAT4 kCyan{0.0f, 1.0f, 1.0f, 1.0f};
const XMFLOAT4 kGuideLine{240.0f / 255.0f, 134.0f / 255.0f, 80.0f / 255.0f, 1.0f};
const XMFLOAT4 kGuideSelectedLine{0.0f, 1.0f, 0.0f, 1.0f};
// The canvas origin (300, 300) and a square of 65535 canvas pixels from it.
constexpr float kCanvasOrigin = 300.0f;
constexpr float kCanvasEnd = 65835.0f;
// Finish mode 2 with the played flag set: a unit that draws nothing.
constexpr int kHiddenFinishMode = 2;

void LayOut(IHD3DAreaUnit &unit, XMFLOAT4X4 corners)
{
    unit.UpdateAreaSize(&corners, true, false);
}

// A framed unit lays its frame out again as well.
void Rescale(IHD3DAreaUnitBase *unit, float scale)
{
    if (auto *framed = qobject_cast<IHD3DAreaUnit *>(unit))
        framed->updataScale(scale);
    else
        unit->updataScale(scale);
}

} // namespace

HD3DMainWindows::HD3DMainWindows(QObject *parent, float scale)
    : HD3DMainWindows(parent, scale, QCoreApplication::applicationDirPath())
{
}

HD3DMainWindows::HD3DMainWindows(QObject *parent, float scale, const QString &applicationFolder)
    : HD3DWindows(parent, scale, applicationFolder)
{
    LoadAreaPlugins();
}

HD3DMainWindows::~HD3DMainWindows()
{
    delete rubberBand;
    rubberBand = nullptr;
    // The simulated units are owned here, unlike the area units, which the base deletes.
    DeleteSimulativeUnits();
    // Held units that left go as the listed ones do.
    unitLock.LockRun([&] {
        // A unit removed while held is in neither the drawing list nor the deletion queue, so
        // without this step it would leak.
        for (UnitList *list : {&leftWhileHeld, &letGo}) {
            pendingDeletion.insert(pendingDeletion.end(), list->begin(), list->end());
            list->clear();
        }
    });
    // The bounds unit, then the snap guides, go with the members; the area
    // units with the base.
}

HRESULT HD3DMainWindows::Init(HWND window, IDXGIAdapter *adapter, const DXGI_OUTPUT_DESC *output, bool fullScreen)
{
    if (output) {
        outputDesc = *output;
        // Desktop coordinates may start away from zero: left 1920 and right 3840 give a width of
        // 1920. Without an output, the current size stays.
        width = output->DesktopCoordinates.right - output->DesktopCoordinates.left;
        height = output->DesktopCoordinates.bottom - output->DesktopCoordinates.top;
    }
    nativeWindow = window;

    HRESULT result = E_FAIL;
    QEventLoop waiting;
    std::atomic<bool> finished{false};
    // The lambda captures locals of this call by reference, so Init must not return before it has
    // ended.
    QFuture<void> setUp = QtConcurrent::run([&] {
        result = InitDevice(adapter, fullScreen);
        if (SUCCEEDED(result)) {
            InitGuideUnits();
            InitAxisUnits();
        }
        finished = true;
        // Queued: a quit that comes before the loop runs waits for it.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // If set-up is already done, the loop is skipped; otherwise the queued quit ends it, whether
    // posted before or after exec starts.
    if (!finished)
        waiting.exec();
    // The worker sets the flag before it posts the quit, so it may still be using the event loop
    // object here.
    setUp.waitForFinished();
    return result;
}

std::unique_ptr<IHD3DAreaUnit> HD3DMainWindows::NewAuxiliary()
{
    auto unit = std::make_unique<IHD3DAreaUnit>(0, "", nullptr);
    // A QObject can only be pushed to another thread from the one it lives in, so this happens on
    // the set-up thread that made it.
    unit->moveToThread(thread());
    return unit;
}

void HD3DMainWindows::InitGuideUnits()
{
    const float w = float(width), h = float(height);
    // If the band fails, the snap guides and the bounds unit are not initialised either; a failing
    // guide below is merely skipped.
    std::unique_ptr<IHD3DAreaUnit> band = NewAuxiliary();
    if (!InitCanvasUnit(*band))
        return;
    LayOut(*band, Rectangle(0.0f, 0.0f, w, h));
    band->UpdateBackColor(kCyan);
    band->EnabledDrawLine(true);
    delete rubberBand;
    rubberBand = band.release();

    for (IHD3DAreaUnit &guide : snapGuides) {
        if (!InitCanvasUnit(guide))
            continue;
        guide.UpdateMaxDesktopCount(maxDesktopCount);
        guide.UpdateLineColor(kGuideLine, kGuideSelectedLine);
        guide.EnabledDrawLine(true);
        LayOut(guide, Rectangle(100.0f, 0.0f, w + 100.0f, h + 100.0f));
        guide.SetPlayFinishMode(kHiddenFinishMode);
        guide.SetPlayFinished(true);
    }

    if (InitCanvasUnit(canvasBounds)) {
        canvasBounds.UpdateMaxDesktopCount(maxDesktopCount);
        LayOut(canvasBounds, Rectangle(kCanvasOrigin, kCanvasOrigin, kCanvasEnd, kCanvasEnd));
    }
}

void HD3DMainWindows::InitAxisUnits()
{
    // A slot is filled only after its axis is completely set up, so a failure leaves it as it was.
    for (std::shared_ptr<IHD3DAreaUnit> &slot : axisUnits) {
        std::shared_ptr<IHD3DAreaUnit> axis = NewAuxiliary();
        if (!InitCanvasUnit(*axis))
            return; // a failed first axis leaves neither, a failed second only the first
        axis->EnabledBackgrounp(true);
        LayOut(*axis, Rectangle(0.0f, 0.0f, float(width), float(height)));
        axis->UpdateBackColor(kCyan);
        axis->EnabledDrawLine(true);
        slot = std::move(axis);
    }
}

void HD3DMainWindows::UpdateMaxDesktopCount(int count)
{
    maxDesktopCount = count;
    for (IHD3DAreaUnitBase *unit : GetUnitItems())
        unit->UpdateMaxDesktopCount(count);
}

void HD3DMainWindows::ScrollEvent(int x, int y)
{
    // RebuildFrameConstants takes no arguments, so the new origin has to be stored first.
    origin = XMFLOAT2(float(x), float(y));
    RebuildFrameConstants();
}

void HD3DMainWindows::SetScale(float newScale)
{
    if (newScale == scale)
        return;
    scale = newScale;
    RebuildFrameConstants();
    for (IHD3DAreaUnitBase *unit : GetUnitItems())
        Rescale(unit, newScale);
    for (IHD3DAreaUnit *unit : GetSimulativeAreaUnits())
        unit->updataScale(newScale);
}

void HD3DMainWindows::UpdateGlobalLock(bool locked)
{
    globalLock = locked;
    for (IHD3DAreaUnitBase *unit : GetUnitItems())
        unit->SetGlobalLocked(locked);
}

void HD3DMainWindows::UpdateGlobalVolume(int volume)
{
    globalVolume = volume;
    for (IHD3DAreaUnitBase *unit : GetUnitItems())
        unit->UpdateGlobalVolume(volume);
}

} // namespace Lumo
