/*
 * Drives a Direct3D preview canvas from Qt events on one side and a render thread on the other.
 * InitPreview must run first, because it creates the canvas and the strips and wires the signals;
 * until then most handlers return at their null check. Mouse positions are divided by the zoom
 * factor before they reach the canvas, and zoom changes pass through ZoomStep, which updates the
 * canvas and then resizes the scrollable widget. The render thread holds a mutex while it draws
 * and scans the selection, and the same mutex guards the enable and stop flags. Teardown stops and
 * joins that thread before the canvas is deleted.
 */
#include "HD3DDScreenManagement.h"

#include "HD3DMainScrollArea.h"
#include "HD3dWidget.h"
#include "HScalButtonWin.h"
#include "HScreenSplitWidget.h"

#include <QApplication>
#include <QPointer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <stdexcept>

using namespace Lumo;

namespace {

// Steps of 1/16 up to 1.0 at index 15, then steps of 0.5 up to 3.0 at index 19. The order must
// stay ascending, because a zoom step is an index change of one.
const float kScaleTable[] = {0.0625f, 0.125f, 0.1875f, 0.25f,   0.3125f, 0.375f, 0.4375f, 0.5f, 0.5625f, 0.625f,
                             0.6875f, 0.75f,  0.8125f,  0.875f, 0.9375f, 1.0f,   1.5f,    2.0f, 2.5f,    3.0f};
// Must be a valid index into kScaleTable; InitScaleTable uses it unchecked.
constexpr int kStartScaleIndex = 3;
constexpr std::chrono::nanoseconds kRenderPeriod{15'000'000};
constexpr std::chrono::nanoseconds kSelectionScan{100'000'000};
constexpr std::chrono::milliseconds kMinimumRest{1};

enum ContextCommand { RemoveUnits = 7, BackToOrigin = 12, ResetRotations = 13, ResetZoom = 15 };

// A template because the screen, sub-screen and area lists hold different unit types; each pointer
// converts to the common base in the loop.
template<typename List>
void ResetRotationOf(const List &units)
{
    for (IHD3DAreaUnitBase *unit : units)
        unit->ResetAreaRotation();
}

} // namespace

HD3DDScreenManagement::HD3DDScreenManagement(QObject *parent)
    : HD3DDScreenManagement(parent, QString())
{
}

// The folder comes from the running application, so the QCoreApplication object has to exist
// before this constructor is used.
HD3DDScreenManagement::HD3DDScreenManagement(QObject *parent, QString projectFile)
    : HD3DDScreenManagement(parent, std::move(projectFile), QCoreApplication::applicationDirPath())
{
}

HD3DDScreenManagement::HD3DDScreenManagement(QObject *parent, QString projectFile, QString applicationFolder)
    : QObject(parent)
    , projectFile_(std::move(projectFile))
    , applicationFolder_(std::move(applicationFolder))
{
    // Filling the table here means the index lookups find a non-empty table even before
    // InitPreview.
    InitScaleTable();
}

// The order matters: the loops are told to stop, then joined, and only then is the canvas they
// draw on deleted. Joining without Stop would wait forever, and destroying a std::thread that is
// still joinable terminates the process.
HD3DDScreenManagement::~HD3DDScreenManagement()
{
    // Deleting the strip also takes it out of its parent's child list, so the scroll area does not
    // delete it a second time.
    delete zoomStrip_;
    zoomStrip_ = nullptr;
    Stop();
    for (std::unique_ptr<std::thread> &thread : renderThreads_) {
        if (thread->joinable())
            thread->join();
    }
    renderThreads_.clear();
    delete mainControlWindow_;
    mainControlWindow_ = nullptr;
    adapters_.clear();
    dxgiFactory_ = nullptr;
}

// Changes only the controller's own values; the canvas and the widgets keep the old zoom until
// ZoomStep runs, as the ResetZoom command does with a delta of 0.
void HD3DDScreenManagement::InitScaleTable()
{
    scaleIndex_ = kStartScaleIndex;
    scaleTable_.assign(std::begin(kScaleTable), std::end(kScaleTable));
    maxScaleIndex_ = int(scaleTable_.size()) - 1;
    scale_ = scaleTable_[std::size_t(kStartScaleIndex)];
}

// The caller owns the result. It starts with the controller's current zoom, so the two agree
// before the first ZoomStep.
HD3DScreenWindows *HD3DDScreenManagement::NewCanvas()
{
    return new HD3DScreenWindows(this, scale_, applicationFolder_);
}

int HD3DDScreenManagement::InitPreview(HD3DMainScrollArea *scrollArea, HD3dWidget *canvasWidget, int desktopCount)
{
    d3dMainScrollArea_ = scrollArea;
    canvasWidget_ = canvasWidget;
    desktopCount_ = desktopCount;
    mainControlWindow_ = NewCanvas();
    // NewCanvas is virtual, so an override may return null even though plain new would throw.
    if (!mainControlWindow_)
        throw std::runtime_error("mainControlWindow_ = new HD3DScreenWindows(this, scale_);");
    // winId() forces the viewport to have a native window, which the canvas draws into. On failure
    // the pointer is cleared before the throw, so the null checks elsewhere and the destructor see
    // no canvas.
    if (FAILED(mainControlWindow_->Init(reinterpret_cast<HWND>(scrollArea->viewport()->winId())))) {
        delete mainControlWindow_;
        mainControlWindow_ = nullptr;
        throw std::runtime_error("mainControlWindow_->Init((HWND)d3dMainScrollArea_->viewport()->winId());");
    }
    mainControlWindow_->SetMaxDesktopCount(desktopCount_);
    // The surface covers the viewport: the pointer is over the surface, and
    // the surface's cursor is the one shown.
    QPointer<HD3dWidget> surface = canvasWidget;
    // The setter captures a QPointer, which turns null when the widget is destroyed, so a canvas
    // that outlives its surface does not touch a dead widget.
    mainControlWindow_->SetCursorSetter([surface](const QCursor &cursor) {
        if (surface)
            surface->setCursor(cursor);
    });
    zoomStrip_ = new HScalButtonWin(nullptr);
    zoomStrip_->setParent(scrollArea);
    splitStrip_ = new HScreenSplitWidget(scrollArea);
    zoomStrip_->hide();
    splitStrip_->hide();
    PlaceZoomStrip();
    auto *corner = new QWidget;
    corner->setStyleSheet("background-color: rgba(38, 43, 54, 200)");
    scrollArea->setCornerWidget(corner);
    ConnectPreview();
    // Runs last because it needs the canvas, the scroll area and the canvas widget all in place.
    UpdateCanvasSize();
    return 0;
}

// Expects the canvas, both widgets and the zoom strip to exist already; InitPreview calls it after
// creating them. A second call would connect everything twice and deliver each event twice.
void HD3DDScreenManagement::ConnectPreview()
{
    using Self = HD3DDScreenManagement;
    connect(d3dMainScrollArea_, &HD3DMainScrollArea::ScrollSignals, canvasWidget_, &HD3dWidget::ScrollEvent);
    connect(d3dMainScrollArea_, &HD3DMainScrollArea::ScrollSignals, this, &Self::ScrollEvent);
    connect(d3dMainScrollArea_, &HD3DMainScrollArea::ScalValueChangeSignal, this,
            [this](int value) { ScalValueChangeSlot(value); }, Qt::DirectConnection);
    connect(canvasWidget_, &HD3dWidget::MousePressSignals, this, &Self::MousePress);
    // qOverload picks the slot, since the class also has a MouseRelease signal without arguments.
    connect(canvasWidget_, &HD3dWidget::MouseReleaseSignals, this,
            qOverload<std::shared_ptr<QMouseEvent>>(&Self::MouseRelease));
    connect(canvasWidget_, &HD3dWidget::MouseMoveSignals, this, &Self::MouseMove);
    connect(canvasWidget_, &HD3dWidget::KeyPressSignals, this, &Self::KeyPress);
    connect(canvasWidget_, &HD3dWidget::KeyReleaseSignals, this, &Self::KeyRelease);
    connect(canvasWidget_, &HD3dWidget::WheelSignals, this, &Self::WheelEvent);
    connect(zoomStrip_, &HScalButtonWin::ScalValueChangeSignal, this, &Self::ScalValueChangeSlot);
    connect(zoomStrip_, &HScalButtonWin::ResetScalValueChangeSignal, this, &Self::ResetScalValueChangeSlot);
    connect(this, &Self::UpdatedScaleStatusSignal, zoomStrip_, &HScalButtonWin::UpdatedScaleText);
    // Queued, so the signal is passed on from the event loop after the canvas has finished the
    // handler that raised it; a receiver may then open a menu or change units without re-entering
    // that handler.
    connect(mainControlWindow_, &HD3DScreenWindows::RClickedSignal, this, &Self::RClickedSignal, Qt::QueuedConnection);
    // A screen of another pixel ratio draws the preview at another size.
    if (QWindow *native = d3dMainScrollArea_->viewport()->windowHandle())
        connect(native, &QWindow::screenChanged, this, &Self::UpdateCanvasSize);
}

void HD3DDScreenManagement::StartRenderThread()
{
    renderThreads_.push_back(std::make_unique<std::thread>([this] { RenderLoop(); }));
}

// Only asks the loops to end; the destructor does the joining. The flag is set under the mutex so
// that a loop between testing its condition and going to sleep cannot miss the notification.
void HD3DDScreenManagement::Stop()
{
    {
        std::lock_guard<std::mutex> lock(renderMutex_);
        stop_ = true;
    }
    renderCondition_.notify_all();
}

// The loop holds the same mutex while it draws, so this call can block for the length of one
// frame. Once it returns after passing false, no frame is in progress and none starts until the
// flag is raised again.
void HD3DDScreenManagement::SetRenderEnabled(bool enabled)
{
    {
        std::lock_guard<std::mutex> lock(renderMutex_);
        renderEnabled_ = enabled;
    }
    renderCondition_.notify_all();
}

void HD3DDScreenManagement::RenderLoop()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastScan = Clock::now();
    for (;;) {
        std::unique_lock<std::mutex> lock(renderMutex_);
        // A stop wakes a loop that waits for the flag, so a controller whose
        // preview is hidden can still be destroyed.
        renderCondition_.wait(lock, [this] { return renderEnabled_ || stop_; });
        if (stop_)
            return;
        const Clock::time_point t1 = Clock::now();
        if (mainControlWindow_)
            mainControlWindow_->RenderFrame();
        // The selection is looked up at most about ten times a second rather than on each frame.
        if (Clock::now() - lastScan > kSelectionScan && mainControlWindow_) {
            lastScan = Clock::now();
            IHAreaStateModel *current = nullptr;
            // Later lists win: a screen over a sub-screen over an area.
            const auto scan = [&current](const auto &units) {
                // The unit's flag, not its record's: the GUI thread writes both.
                const auto found = std::find_if(units.begin(), units.end(),
                                                [](IHD3DAreaUnitBase *unit) { return unit->CurrentSelected(); });
                if (found != units.end())
                    current = (*found)->GetState();
            };
            scan(mainControlWindow_->GetAreaUnits());
            scan(mainControlWindow_->GetSubScreenUnits());
            scan(mainControlWindow_->GetScreenUnits());
            // Published once after all three scans, so a reader never sees an intermediate result;
            // it becomes null when nothing is selected.
            currentState_ = current;
        }
        // Half the rest of the period, and at least a millisecond: a software
        // device often overruns the period, and a loop that never sleeps
        // starves the GUI thread of the render lock. The rest is without the
        // lock: one taken back at once would keep the GUI thread waiting for
        // seconds.
        const auto rest = kRenderPeriod - (Clock::now() - t1);
        // A frame of 5 ms leaves 10 ms and rests 5 ms. A frame of 20 ms gives a negative rest,
        // which the std::max below raises to 1 ms.
        const auto half = std::chrono::duration_cast<std::chrono::milliseconds>(rest / 2);
        lock.unlock();
        restBetweenFrames_(std::max(kMinimumRest, half));
    }
}

// Writes the clamped value back into the caller's index, so zooming on at either end does not pile
// up steps that must be undone later: 20 becomes 19 and -1 becomes 0.
float HD3DDScreenManagement::GetScaleByIndex(int &index)
{
    index = std::max(0, std::min(index, maxScaleIndex_));
    return scaleTable_[std::size_t(index)];
}

float HD3DDScreenManagement::GetWindowScaleIndex()
{
    GetScaleByIndex(scaleIndex_);
    return float(scaleIndex_);
}

float HD3DDScreenManagement::GetWindowScale()
{
    scale_ = GetScaleByIndex(scaleIndex_);
    return scale_;
}

// scale_ has to be set before UpdateCanvasSize, which computes the widget size from it. From index
// 3 a delta of 1 gives index 4 and a zoom of 0.3125.
void HD3DDScreenManagement::ZoomStep(int delta)
{
    if (!mainControlWindow_ || maxScaleIndex_ < 0)
        return;
    scaleIndex_ += delta;
    scale_ = GetScaleByIndex(scaleIndex_);
    mainControlWindow_->SetScale(scale_);
    emit UpdatedScaleStatusSignal(scale_);
    UpdateCanvasSize();
}

// Only the sign of value counts, and zero zooms out. The split strip is placed afterwards because
// its position depends on the new zoom.
void HD3DDScreenManagement::ScalValueChangeSlot(int value)
{
    ZoomStep(value <= 0 ? -1 : 1);
    PlaceSplitStrip();
}

void HD3DDScreenManagement::ResetScalValueChangeSlot()
{
    ContextMenuItem(0, ResetZoom);
}

QSize HD3DDScreenManagement::GetCanvasWindowSize()
{
    return mainControlWindow_ ? mainControlWindow_->GetWindowSize() : QSize(0, 0);
}

float HD3DDScreenManagement::DevicePixelRatio() const
{
    return d3dMainScrollArea_ ? float(d3dMainScrollArea_->devicePixelRatioF()) : 1.0f;
}

void HD3DDScreenManagement::UpdateCanvasSize()
{
    if (!d3dMainScrollArea_)
        return;
    // The visible size is taken from the scroll area itself, since the viewport is fixed to the
    // output size below and can be larger.
    const QRect area = d3dMainScrollArea_->geometry();
    const float ratio = DevicePixelRatio();
    if (mainControlWindow_)
        mainControlWindow_->SetPixelRatio(ratio);
    // The back buffer has the output's device pixels; the viewport covers as many.
    const QSize window = GetCanvasWindowSize();
    // Converts device pixels to Qt's logical ones, rounding up so the viewport is never smaller
    // than the output: 1920 at a ratio of 1.5 becomes 1280.
    const int w = int(std::ceil(float(window.width()) / ratio));
    const int h = int(std::ceil(float(window.height()) / ratio));
    d3dMainScrollArea_->viewport()->setFixedSize(w, h);
    if (!canvasWidget_)
        return;
    const int canvasWidth = int(float(window.width() * desktopCount_) * scale_);
    const int canvasHeight = int(float(window.height() * desktopCount_) * scale_);
    // Adds the part of the viewport that lies outside the visible area, so that widget minus
    // viewport equals canvas minus visible area. With a canvas of 960, a viewport of 1280 and a
    // visible width of 800, the widget is 1440 wide and 160 remain to scroll.
    canvasWidget_->setFixedSize(canvasWidth + w - area.width(), canvasHeight + h - area.height());
    canvasWidget_->SetViewSize(area.width(), area.height());
    canvasWidget_->SetCanvasSize(canvasWidth, canvasHeight);
}

void HD3DDScreenManagement::PlaceZoomStrip()
{
    if (!d3dMainScrollArea_ || !zoomStrip_)
        return;
    // The margin is 40 device pixels, so it is 20 logical ones at a ratio of 2.
    const float r = DevicePixelRatio();
    zoomStrip_->move(int(float(d3dMainScrollArea_->width() - zoomStrip_->width()) - 40.0f / r),
                     int(float(d3dMainScrollArea_->height() - zoomStrip_->height()) - 40.0f / r));
}

void HD3DDScreenManagement::PlaceSplitStrip()
{
    if (!mainControlWindow_ || !splitStrip_ || !d3dMainScrollArea_)
        return;
    // The cast gives null when nothing is current or the current unit is not a screen, and the
    // strip is then hidden.
    const auto *screen = qobject_cast<HSimulativeScreenUnit *>(mainControlWindow_->GetCurrentUnit());
    if (!screen || screen->GetState()->renderSuppressed) {
        splitStrip_->hide();
        return;
    }
    splitStrip_->show();
    const DirectX::XMFLOAT4X4 corners = screen->GetVertex();
    // Takes the bounding box of the four corners, because a rotated screen may have any of them
    // lowest or outermost.
    float minX = corners.m[0][0], maxX = minX, maxY = corners.m[0][1];
    for (int k = 1; k < 4; ++k) {
        minX = std::min(minX, corners.m[k][0]);
        maxX = std::max(maxX, corners.m[k][0]);
        maxY = std::max(maxY, corners.m[k][1]);
    }
    // The clamp is applied before the scroll offset is subtracted, so the strip still scrolls out
    // of view with its screen. Corners from 0 to 1920 and a bottom of 1080 at zoom 0.25 give x 140
    // and y 280.
    const float x = std::max(0.0f, (minX + maxX) / 2.0f * scale_ - 100.0f);
    const float y = std::max(0.0f, maxY * scale_ + 10.0f);
    splitStrip_->move(int(x - float(d3dMainScrollArea_->horizontalScrollBar()->value())),
                      int(y - float(d3dMainScrollArea_->verticalScrollBar()->value())));
}

// At zoom 0.25 a widget position of 100 is canvas position 400.
POINTF HD3DDScreenManagement::CanvasPoint(std::shared_ptr<QMouseEvent> event) const
{
    return POINTF{float(event->localPos().x()) / scale_, float(event->localPos().y()) / scale_};
}

// Compares pointers only and never dereferences before, so it may point to a unit that the canvas
// has since deleted.
void HD3DDScreenManagement::ReportCurrentChange(IHD3DAreaUnit *before)
{
    IHD3DAreaUnit *now = mainControlWindow_->GetCurrentUnit();
    if (now != before)
        emit mainControlWindow_->changeCurrentSelected(now);
}

void HD3DDScreenManagement::MousePress(std::shared_ptr<QMouseEvent> event)
{
    if (!mainControlWindow_)
        return;
    // An exact comparison: Ctrl together with Shift does not count as Ctrl.
    const bool ctrl = QApplication::keyboardModifiers() == Qt::ControlModifier;
    const POINTF p = CanvasPoint(event);
    IHD3DAreaUnit *before = mainControlWindow_->GetCurrentUnit();
    mainControlWindow_->OnMousePress(p.x, p.y, int(event->button()), ctrl);
    // Remembered so that the first move after the press reports its distance from the press point.
    lastPoint_ = p;
    ReportCurrentChange(before);
}

void HD3DDScreenManagement::MouseRelease(std::shared_ptr<QMouseEvent> event)
{
    if (!mainControlWindow_)
        return;
    const bool ctrl = QApplication::keyboardModifiers() == Qt::ControlModifier;
    const POINTF p = CanvasPoint(event);
    IHD3DAreaUnit *before = mainControlWindow_->GetCurrentUnit();
    mainControlWindow_->OnMouseRelease(p.x, p.y, int(event->button()), ctrl);
    ReportCurrentChange(before);
}

void HD3DDScreenManagement::MouseMove(std::shared_ptr<QMouseEvent> event)
{
    if (!mainControlWindow_)
        return;
    const bool ctrl = QApplication::keyboardModifiers() == Qt::ControlModifier;
    const POINTF p = CanvasPoint(event);
    // The distance moved is in canvas units, and buttons() is the mask of all buttons held,
    // whereas press and release pass the single button that changed.
    mainControlWindow_->OnMouseMove(p.x, p.y, p.x - lastPoint_.x, p.y - lastPoint_.y, int(event->buttons()), ctrl);
    lastPoint_ = p;
}

void HD3DDScreenManagement::KeyPress(std::shared_ptr<QKeyEvent> event)
{
    if (!mainControlWindow_)
        return;
    switch (event->key()) {
    // Removes nothing itself; the receivers of the removal signals act on each selected id.
    case Qt::Key_Delete:
        for (int id : mainControlWindow_->GetSelectedIds())
            RequestRemoval(id);
        break;
    case Qt::Key_Shift:
        shiftHeld_ = true;
        break;
    case Qt::Key_Control:
        ctrlHeld_ = true;
        break;
    default:
        break;
    }
}

void HD3DDScreenManagement::KeyRelease(std::shared_ptr<QKeyEvent> event)
{
    if (!mainControlWindow_)
        return;
    if (event->key() == Qt::Key_Shift)
        shiftHeld_ = false;
    else if (event->key() == Qt::Key_Control)
        ctrlHeld_ = false;
}

void HD3DDScreenManagement::WheelEvent(std::shared_ptr<QWheelEvent>)
{
    // Ctrl+wheel zooms through the scroll area's ScalValueChangeSignal.
}

void HD3DDScreenManagement::ScrollEvent(int dx, int dy)
{
    if (!mainControlWindow_)
        return;
    mainControlWindow_->SetScrollOffset(dx, dy);
    PlaceSplitStrip();
}

void HD3DDScreenManagement::UpdateGlobalLock(bool lock)
{
    if (mainControlWindow_)
        mainControlWindow_->SetGlobalLock(lock);
}

void HD3DDScreenManagement::UpdateAreaStateSlot(int id, IHAreaStateModel *stateModel,
                                                IHAreaStateModel *restoreStateModel)
{
    if (mainControlWindow_)
        mainControlWindow_->UpdateAreaState(id, stateModel, restoreStateModel);
}

// An id alone does not tell which kind of unit it names, so the request goes out for all three
// kinds.
void HD3DDScreenManagement::RequestRemoval(int id)
{
    emit RemoveAreaStateSignal(id);
    emit RemoveScreenState(id);
    emit RemoveSubScreenState(id);
}

void HD3DDScreenManagement::ContextMenuItem(int id, int cmdType)
{
    if (!mainControlWindow_)
        return;
    switch (cmdType) {
    case RemoveUnits:
        RequestRemoval(id);
        break;
    case BackToOrigin:
        if (d3dMainScrollArea_)
            d3dMainScrollArea_->ScrollToOrigin();
        break;
    case ResetRotations:
        ResetRotation(id);
        break;
    case ResetZoom:
        InitScaleTable();
        ZoomStep(0);
        break;
    default:
        break;
    }
}

// The caller must have checked that the canvas exists. For a single id all three lookups are
// tried, and those that find nothing yield null and are skipped.
void HD3DDScreenManagement::ResetRotation(int id)
{
    if (id == -1) {
        ResetRotationOf(mainControlWindow_->GetScreenUnits());
        ResetRotationOf(mainControlWindow_->GetSubScreenUnits());
        ResetRotationOf(mainControlWindow_->GetAreaUnits());
        return;
    }
    IHD3DAreaUnitBase *units[] = {mainControlWindow_->FindScreenUnit(id), mainControlWindow_->FindSubScreenUnit(id),
                                  mainControlWindow_->FindAreaUnit(id)};
    for (IHD3DAreaUnitBase *unit : units) {
        if (unit)
            unit->ResetAreaRotation();
    }
}
