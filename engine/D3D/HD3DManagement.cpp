#include "HD3DManagement.h"

#include "HD3DMainScrollArea.h"
#include "HD3DMainWindows.h"
#include "HD3dWidget.h"
#include "HScalButtonWin.h"

#include <HPlanInfoChanged.h>
#include <HProjectInfoChanged.h>
#include <resources/IHResourceFile.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace Lumo {

namespace {

// Sixteen steps of 1/16 up to 1.0, then four steps of 0.5.
constexpr float kZoomSteps[] = {0.0625f, 0.125f, 0.1875f, 0.25f,   0.3125f, 0.375f, 0.4375f,
                                0.5f,    0.5625f, 0.625f, 0.6875f, 0.75f,   0.8125f, 0.875f,
                                0.9375f, 1.0f,    1.5f,   2.0f,    2.5f,    3.0f};
constexpr int kZoomStepCount = int(sizeof(kZoomSteps) / sizeof(kZoomSteps[0]));
constexpr int kInitialZoomIndex = 3;
// The zoom strip keeps this far from the scroll area's right edge, and shows
// only on a scroll area of at least the minimum size.
constexpr int kZoomStripMargin = 8;
constexpr int kZoomStripMinWidth = 200;
constexpr int kZoomStripMinHeight = 100;

// Whether the area stays on the canvas once the deletions under way end. One
// fading out or deleted is freed then, unless it is a master kept for a linked
// copy that stays: the copy shows what the master makes.
bool Stays(const HD3DWindows::UnitList &units, const IHD3DAreaUnitBase &area)
{
    return area.Operability() || std::any_of(units.begin(), units.end(), [&area](IHD3DAreaUnitBase *unit) {
               return unit->GetRelateId() == area.GetId() && unit->Operability();
           });
}

// The name a resource file holds; empty when it cannot be read.
QString StoredResourceName(const QString &path)
{
    IHResourceFile record;
    return record.Load(path) ? record.name : QString();
}

} // namespace

HD3DManagement::HD3DManagement(QObject *parent)
    : QObject(parent)
    , settings(std::make_shared<HSysConfigInfo>())
{
    BuildZoomTable();
}

HD3DManagement::~HD3DManagement()
{
    // The same line as a program switch writes, so the plan log sees the session's last plan end.
    if (!programId.isEmpty())
        WriteProgramLine("end");
    JoinRenderThreads();
    delete zoomStrip.data();
    delete mainCanvas;
    mainCanvas = nullptr;
    dxgiFactory = nullptr;
    adapters.clear();
    zoomTable.reset();
}

void HD3DManagement::BuildZoomTable()
{
    zoomTable.reset(new float[kZoomStepCount]);
    std::copy(std::begin(kZoomSteps), std::end(kZoomSteps), zoomTable.get());
    maxZoomIndex = kZoomStepCount - 1;
    zoomIndex = kInitialZoomIndex;
    scale = zoomTable[zoomIndex];
}

HD3DMainWindows *HD3DManagement::NewMainCanvas()
{
    return new HD3DMainWindows(this, scale);
}

int HD3DManagement::InitMainCanvas(HD3DMainScrollArea *scrollArea, HD3dWidget *canvasWidget, int maxDesktopCount)
{
    this->maxDesktopCount = maxDesktopCount;
    this->scrollArea = scrollArea;
    this->canvasWidget = canvasWidget;

    const HRESULT enumerated = EnumerateAdapters();
    if (FAILED(enumerated))
        return enumerated;

    const HMONITOR primary = DxgiAdapterInfo::PrimaryMonitor();
    for (const std::unique_ptr<DxgiAdapterInfo> &record : adapters) {
        for (IDXGIOutput *output : record->outputs) {
            DXGI_OUTPUT_DESC desc = {};
            if (FAILED(output->GetDesc(&desc)) || desc.Monitor != primary)
                continue;
            HD3DMainWindows *canvas = NewMainCanvas();
            const HWND window = reinterpret_cast<HWND>(scrollArea->viewport()->winId());
            const HRESULT result = canvas->Init(window, record->adapter, &desc, false);
            if (FAILED(result)) {
                delete canvas;
                return result;
            }
            mainCanvas = canvas;
            break;
        }
        if (mainCanvas)
            break;
    }
    if (!mainCanvas)
        return enumerated;

    mainCanvas->UpdateMaxDesktopCount(maxDesktopCount);
    canvasWidget->setAcceptDrops(true);
    zoomStrip = new HScalButtonWin(scrollArea);
    zoomStrip->hide();
    ReLocationScalBtnWinSlot();
    auto *corner = new QWidget;
    corner->setStyleSheet("background-color: rgba(38, 43, 54, 200)");
    scrollArea->setCornerWidget(corner);
    ConnectCanvas();
    LayoutCanvas();
    connect(this, &HD3DManagement::TimerOutSecondSignal, this, &HD3DManagement::TimerOutSecondSlot,
            Qt::QueuedConnection);
    return 0;
}

void HD3DManagement::ConnectCanvas()
{
    connect(scrollArea, &HD3DMainScrollArea::ScrollSignals, canvasWidget, &HD3dWidget::ScrollEvent);
    connect(canvasWidget, &HD3dWidget::DropSignals, this, &HD3DManagement::DropFile);
    // A screen of another pixel ratio draws the canvas at another size.
    if (QWindow *native = scrollArea->viewport()->windowHandle())
        connect(native, &QWindow::screenChanged, this, &HD3DManagement::LayoutCanvas);
    connect(canvasWidget, &HD3dWidget::Signal_enterEvent, this, [this] {
        canvasWidget->setCursor(grabConnections[0] ? Qt::OpenHandCursor : Qt::ArrowCursor);
    });
    connect(canvasWidget, &HD3dWidget::Signal_leaveEvent, this, [this] { canvasWidget->setCursor(Qt::ArrowCursor); });
    connect(this, &HD3DManagement::UpdatedScaleStatusSignal, zoomStrip, &HScalButtonWin::UpdatedScaleText);
    ConnectInput();

    using Canvas = HD3DMainWindows;
    using Self = HD3DManagement;
    connect(mainCanvas, &Canvas::RClickedSignal, this, &Self::RClickedSignal);
    connect(mainCanvas, qOverload<int>(&Canvas::DeleteSignal), this, qOverload<int>(&Self::DeleteSignal));
    connect(mainCanvas, qOverload<QStringList>(&Canvas::DeleteSignal), this,
            qOverload<QStringList>(&Self::DeleteSignal));
    connect(mainCanvas, &Canvas::BackSpaceSignal, this, &Self::BackSpaceSignal);
    connect(mainCanvas, &Canvas::LeftSignal, this, &Self::LeftSignal);
    connect(mainCanvas, &Canvas::RightSignal, this, &Self::RightSignal);
    connect(mainCanvas, &Canvas::ImmediatelyDeleteSignal, this, &Self::ImmediatelyDeleteSignal);
    connect(mainCanvas, &Canvas::ProhibitSignal, this, &Self::ProhibitSignal);
    connect(mainCanvas, &Canvas::AreaSelectedStateChangedSignal, this, &Self::AreaSelectedStateChangedSignal);
    connect(mainCanvas, &Canvas::DoubleClickSignal, this, &Self::DoubleClickSlot);

    connect(this, &Self::SwitchProgramSignal, this, &Self::SwitchProgramSlot, Qt::QueuedConnection);
    connect(this, &Self::RenderFPSSignal, this, &Self::RenderFPSSlot, Qt::QueuedConnection);
    desktop = QApplication::desktop();
    if (desktop) {
        // By name: the desktop's signals are deprecated as member pointers.
        connect(desktop, SIGNAL(resized(int)), this, SLOT(DesktopResizedSlot(int)));
        connect(desktop, SIGNAL(screenCountChanged(int)), this, SLOT(ScreenCountChanged(int)));
        connect(desktop, SIGNAL(primaryScreenChanged()), this, SLOT(PrimaryScreenChanged()));
    }
}

void HD3DManagement::ConnectInput()
{
    using Self = HD3DManagement;
    connect(scrollArea, &HD3DMainScrollArea::ScrollSignals, this, &Self::ScrollEvent);
    connect(canvasWidget, &HD3dWidget::MousePressSignals, this, &Self::MousePress);
    connect(canvasWidget, &HD3dWidget::MouseReleaseSignals, this, &Self::MouseRelease);
    connect(canvasWidget, &HD3dWidget::MouseMoveSignals, this, &Self::MouseMove);
    connect(canvasWidget, &HD3dWidget::KeyPressSignals, this, &Self::KeyPress);
    connect(canvasWidget, &HD3dWidget::WheelSignals, this, &Self::WheelEvent);
    connect(zoomStrip, &HScalButtonWin::ScalValueChangeSignal, this, &Self::ScalValueChangeSlot);
    connect(zoomStrip, &HScalButtonWin::ResetScalValueChangeSignal, this, &Self::ResetScalValueChangeSlot);
    connect(zoomStrip, &HScalButtonWin::BackToOriginSignal, this, &Self::BackToOriginSlot);
    connect(zoomStrip, &HScalButtonWin::GrabModeSignal, this, &Self::GrabModeSlot);
    connect(zoomStrip, &HScalButtonWin::ShowFullSignal, this, &Self::ShowFullSlot);
    connect(zoomStrip, &HScalButtonWin::FillIntersectWindowsSignal, this, &Self::FillIntersectWindowsSlot);
    // The canvas draws no cursor of its own: its area cursors go to the widget.
    QPointer<HD3dWidget> widget = canvasWidget;
    mainCanvas->SetCursorSetter([widget](const QCursor &cursor) {
        if (widget)
            widget->setCursor(cursor);
    });
}

HRESULT HD3DManagement::EnumerateAdapters()
{
    return DxgiAdapterInfo::EnumerateAdapters(dxgiFactory, adapters);
}

float HD3DManagement::ZoomValueAt(int &index) const
{
    index = std::max(0, std::min(index, maxZoomIndex));
    return zoomTable[index];
}

int HD3DManagement::GetZoomIndex() const
{
    for (int i = 0; i <= maxZoomIndex; ++i) {
        if (zoomTable[i] == scale)
            return i;
    }
    return zoomIndex;
}

void HD3DManagement::ApplyZoomStep(int delta)
{
    if (mainCanvas) {
        zoomIndex += delta;
        scale = ZoomValueAt(zoomIndex);
        mainCanvas->SetScale(scale);
        scaleChanged = true;
        emit UpdatedScaleStatusSignal(scale);
        LayoutCanvas();
    }
    // The main program learns that the project's zoom changed.
    if (parent() && parent()->inherits("Lumo::StagecoreWindow"))
        SendEvent(HProjectInfoChanged());
}

void HD3DManagement::SetZoomValue(float factor)
{
    for (int i = 0; i <= maxZoomIndex; ++i) {
        if (zoomTable[i] != factor)
            continue;
        int index = i;
        ZoomValueAt(index);
        zoomIndex = index;
        ApplyZoomStep(0);
    }
}

void HD3DManagement::LayoutCanvas()
{
    if (!scrollArea)
        return;
    const QRect area = scrollArea->geometry();
    const float ratio = GetDevicePixelRatio();
    if (mainCanvas)
        mainCanvas->SetPixelRatio(ratio);
    // The back buffer has the output's device pixels; the viewport covers as many.
    const QSize window = mainCanvas ? mainCanvas->GetWindowSize() : QSize(0, 0);
    const int w = int(std::ceil(float(window.width()) / ratio));
    const int h = int(std::ceil(float(window.height()) / ratio));
    // On Linux the viewport's native window follows its widget, so the fixed size
    // is the whole resize.
    scrollArea->viewport()->setFixedSize(w, h);
    if (!canvasWidget)
        return;
    const int canvasWidth = int(float(window.width() * maxDesktopCount) * scale);
    const int canvasHeight = int(float(window.height() * maxDesktopCount) * scale);
    canvasWidget->setFixedSize(canvasWidth + (w - area.width()), canvasHeight + (h - area.height()));
    canvasWidget->SetViewSize(area.width(), area.height());
    canvasWidget->SetCanvasSize(canvasWidth, canvasHeight);
}

void HD3DManagement::ReloadResourceAreas(QString resourceId, bool flag)
{
    if (!mainCanvas)
        return;
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems()) {
        if (unit->ResourceId() == resourceId)
            unit->Reload(flag, mainCanvas->IsPaused());
    }
}

void HD3DManagement::RefreshResourceAreaStates(QString resourceId)
{
    if (!mainCanvas)
        return;
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems()) {
        if (unit->ResourceId() == resourceId && unit->GetRelateId() == 0)
            emit UpdateAreaStateSignal(unit->GetId(), unit->GetUniqUuid(), unit->GetLmprFile());
    }
}

void HD3DManagement::FollowStoredResourceName(QString resourceId)
{
    if (!mainCanvas)
        return;
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems()) {
        // The areas of a resource show the name its file held when they last read it.
        if (unit->ResourceId() == resourceId && unit->GetState()) {
            // A copy: the follow renames this very record before it reaches the other areas.
            const QString shownName = unit->GetState()->name;
            FollowResourceRename(resourceId, shownName, StoredResourceName(unit->GetLmprFile()));
            return;
        }
    }
}

void HD3DManagement::FollowResourceRename(const QString &resourceId, const QString &oldName, const QString &newName)
{
    // A reload gives the state the file's name but keeps the alias, and a web
    // page's edit asks for no reload: the play-state rows show what the file holds.
    if (!mainCanvas || oldName.isEmpty() || newName.isEmpty() || oldName == newName)
        return;
    bool aliasFollowed = false;
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems()) {
        if (unit->ResourceId() != resourceId)
            continue;
        const QString alias = unit->GetAliasName();
        unit->FollowResourceRename(oldName, newName);
        aliasFollowed = aliasFollowed || unit->GetAliasName() != alias;
    }
    // The program file keeps the alias: a switch, a save or a close must write
    // it, or the next load puts the old name back.
    if (aliasFollowed) {
        modified = true;
        SendEvent(HPlanInfoChanged());
    }
}

int HD3DManagement::EditResourceArea(QString resourceId)
{
    const bool suppressed = autoSwitchSuppressed.exchange(true);
    ++editsRunning;
    int result = 0;
    if (mainCanvas) {
        const HD3DWindows::UnitList units = mainCanvas->GetUnitItems();
        for (IHD3DAreaUnitBase *unit : units) {
            // The edit goes to the area that makes the resource's picture and stays:
            // after a switch to a plan showing the same resource that is the old
            // area, kept as the master of the new one.
            if (unit->ResourceId() == resourceId && unit->GetRelateId() == 0 && Stays(units, *unit)) {
                // The plug-in's edit dialog runs inside this call, and commands
                // still come meanwhile: one may take the area off the canvas,
                // but it is freed only once its edit has ended.
                const QString path = unit->GetLmprFile();
                const QString nameBefore = StoredResourceName(path);
                mainCanvas->HoldUnit(unit);
                result = unit->Edit();
                mainCanvas->LetGoUnit(unit);
                FollowResourceRename(resourceId, nameBefore, StoredResourceName(path));
                break;
            }
        }
    }
    --editsRunning;
    autoSwitchSuppressed = suppressed;
    if (editsRunning == 0 && heldLoad) {
        const ProgramLoad load = *heldLoad;
        heldLoad.reset();
        LoadProgram(load.filePath, load.id, load.name, load.content, load.contentSaved);
    }
    return result;
}

void HD3DManagement::UpdateUILang()
{
    if (zoomStrip)
        zoomStrip->RetranslateUi();
}

void HD3DManagement::ReLocationScalBtnWinSlot()
{
    if (!scrollArea || !zoomStrip)
        return;
    if (scrollArea->width() < kZoomStripMinWidth || scrollArea->height() < kZoomStripMinHeight)
        return;
    zoomStrip->resize(zoomStrip->width(), scrollArea->height());
    zoomStrip->move(scrollArea->width() - zoomStrip->width() - kZoomStripMargin, 0);
    zoomStrip->show();
}

} // namespace Lumo
