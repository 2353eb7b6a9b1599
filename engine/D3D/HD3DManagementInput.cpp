// Pointer and key input of the canvas widget, the zoom strip's zoom, fit and
// fill requests, and the hand tool that drags the view.
#include "HD3DMainScrollArea.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HD3dWidget.h"

#include <HMousePressEvt.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRectF>
#include <QScrollBar>

#include <cfloat>

namespace Lumo {

namespace {

// The bounds of a quad's four corners; edges that only touch still meet.
QRectF Bounds(const DirectX::XMFLOAT4X4 &corners)
{
    // Each matrix row holds one corner, with x in column 0 and y in column 1. The first corner
    // seeds all four limits, so negative coordinates and any corner order give the right bounds.
    float left = corners.m[0][0];
    float right = left;
    float top = corners.m[0][1];
    float bottom = top;
    for (int row = 1; row < 4; ++row) {
        left = std::min(left, corners.m[row][0]);
        right = std::max(right, corners.m[row][0]);
        top = std::min(top, corners.m[row][1]);
        bottom = std::max(bottom, corners.m[row][1]);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The comparisons include equality, so a quad flattened to a line or point can still meet another;
// QRectF::intersects would deny that for a rectangle without extent.
bool Meet(const QRectF &a, const QRectF &b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Ctrl alone, as the canvas's copy and toggle gestures want it.
bool CtrlHeld()
{
    // The whole modifier set is compared, so Ctrl+Shift does not count as Ctrl.
    return QGuiApplication::keyboardModifiers() == Qt::ControlModifier;
}

// The extent of every corner seen; empty until one is added.
struct CornerBounds
{
    float minX = FLT_MAX;
    float minY = FLT_MAX;
    // The maxima start at 0, so the extent reaches at least to the canvas origin: corners from x =
    // -50 to -10 give minX -50 and maxX 0.
    float maxX = 0.0f;
    float maxY = 0.0f;
    // Tells an empty canvas apart, where minX and minY are still FLT_MAX and useless as a scroll
    // position.
    bool seen = false;

    void Add(const DirectX::XMFLOAT4X4 &corners)
    {
        for (int row = 0; row < 4; ++row) {
            minX = std::min(minX, corners.m[row][0]);
            minY = std::min(minY, corners.m[row][1]);
            maxX = std::max(maxX, corners.m[row][0]);
            maxY = std::max(maxY, corners.m[row][1]);
        }
        seen = true;
    }
};

} // namespace

// The pointer and key handlers use mainCanvas unchecked after this test, so it has to stay their
// first step. A hidden canvas still takes input unless the setting forbids it.
bool HD3DManagement::InputIgnored() const
{
    return !mainCanvas || (!visible && settings->uneditableWhenBlackScreen);
}

// Turns widget pixels into canvas units by undoing the zoom: at scale 0.5 the widget position 200
// is 400 on the canvas. Needs a scale other than zero.
POINTF HD3DManagement::CanvasPosition(QPointF widgetPosition) const
{
    return POINTF{float(widgetPosition.x()) / scale, float(widgetPosition.y()) / scale};
}

void HD3DManagement::MousePress(std::shared_ptr<QMouseEvent> event)
{
    if (InputIgnored())
        return;
    const POINTF point = CanvasPosition(event->localPos());
    // Taken before the canvas handles the press, so that a change made by the press itself counts
    // as part of the gesture.
    contentAtPress = CanvasContent();
    mainCanvas->MousePress(point.x, point.y, int(event->button()), CtrlHeld());
    lastMousePos = point;
}

void HD3DManagement::MouseRelease(std::shared_ptr<QMouseEvent> event)
{
    if (InputIgnored())
        return;
    SendEvent(HMousePressEvt());
    const POINTF point = CanvasPosition(event->localPos());
    const int copied = mainCanvas->MouseRelease(point.x, point.y, int(event->button()), CtrlHeld());
    if (copied > 0) {
        // The copy is shifted by the whole drag in canvas units: pressed at (100, 50) and released
        // at (140, 80), it lands 40 right and 30 down. A result of 0 or less from the release
        // means nothing is to be copied.
        const POINTF press = mainCanvas->GetPressPoint();
        CloneItem(copied, point.x - press.x, point.y - press.y);
    }
    // The gesture is judged by where it ended: a drag back to its start changed nothing.
    if (contentAtPress)
        MarkChangedSince(*contentAtPress);
    // Emptied so that a release without a press of its own is not compared with the content of an
    // older gesture.
    contentAtPress.reset();
}

void HD3DManagement::MouseMove(std::shared_ptr<QMouseEvent> event)
{
    if (InputIgnored())
        return;
    const POINTF point = CanvasPosition(event->localPos());
    // What the move changed counts once the button is released.
    mainCanvas->MouseMove(point.x, point.y, point.x - lastMousePos.x, point.y - lastMousePos.y, int(event->buttons()),
                          CtrlHeld(), nullptr);
    // Kept in canvas units and updated by every handled move, with or without a button, so each
    // delta covers just the way since the previous event.
    lastMousePos = point;
}

void HD3DManagement::KeyPress(std::shared_ptr<QKeyEvent> event)
{
    if (InputIgnored())
        return;
    // The key is matched to an operation first and run at the end, which leaves one place for the
    // lock check.
    void (HD3DMainWindows::*operation)() = nullptr;
    switch (event->key()) {
    case Qt::Key_Space:
        operation = &HD3DMainWindows::PlayPauseSelected;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        operation = &HD3DMainWindows::PreviousPageSelected;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        operation = &HD3DMainWindows::NextPageSelected;
        break;
    default:
        return; // other keys (Ctrl of a shortcut, letters) are not the canvas's
    }
    // Tested only once the key is known to be the canvas's, so unrelated keys do not raise the
    // prohibition signal while the canvas is locked.
    if (mainCanvas->IsGlobalLocked()) {
        emit ProhibitSignal(0);
        return;
    }
    (mainCanvas->*operation)();
}

void HD3DManagement::KeyRelease(std::shared_ptr<QKeyEvent>) {}

void HD3DManagement::WheelEvent(std::shared_ptr<QWheelEvent>) {}

void HD3DManagement::ScrollEvent(int dx, int dy)
{
    if (mainCanvas)
        mainCanvas->ScrollEvent(dx, dy);
}

// Only the sign of the value counts: 5 zooms in by one step just as 1 does, while 0 and negative
// values zoom out by one.
void HD3DManagement::ScalValueChangeSlot(int value)
{
    ApplyZoomStep(value > 0 ? 1 : -1);
}

// Fits the canvas units and the simulated areas into the viewport in three steps: gather their
// extent, zoom, then scroll to its top left corner.
void HD3DManagement::ShowFullSlot()
{
    if (!mainCanvas || !scrollArea || !scrollArea->horizontalScrollBar() || !scrollArea->verticalScrollBar())
        return;
    CornerBounds bounds;
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems())
        bounds.Add(unit->GetVertex());
    for (IHD3DAreaUnit *unit : mainCanvas->GetSimulativeAreaUnits())
        bounds.Add(unit->GetVertex());

    if (!bounds.seen) {
        // Nothing to show: the widest view from the origin.
        ZoomTowards(0.0f);
        scrollArea->horizontalScrollBar()->setValue(0);
        scrollArea->verticalScrollBar()->setValue(0);
        return;
    }
    // A side without extent (a single point or line) sets no limit to the fit.
    const QSize view = scrollArea->viewport()->size();
    // FLT_MAX stands for no limit. The tighter side wins: a 1000 x 600 viewport and content of
    // 4000 x 1200 give 0.25 and 0.5, so the fit is 0.25.
    float fit = FLT_MAX;
    if (bounds.maxX > bounds.minX)
        fit = float(view.width()) / (bounds.maxX - bounds.minX);
    if (bounds.maxY > bounds.minY)
        fit = std::min(fit, float(view.height()) / (bounds.maxY - bounds.minY));
    // When neither side has an extent the zoom stays as it is and only the scroll position
    // changes.
    if (fit < FLT_MAX)
        ZoomTowards(fit);
    // Has to follow the zoom, because it needs the new scale: minX 300 at scale 0.5 scrolls to
    // 150.
    scrollArea->horizontalScrollBar()->setValue(int(bounds.minX * scale));
    scrollArea->verticalScrollBar()->setValue(int(bounds.minY * scale));
}

void HD3DManagement::ZoomTowards(float fit)
{
    // The target step is found before any step is taken, since each step taken changes the scale.
    // The search relies on zoom values that rise with the index.
    const int from = GetZoomIndex();
    int index = from;
    if (scale > fit) {
        // Out to the first step that fits.
        while (index > 0 && ZoomValueAt(index) > fit)
            --index;
        // From step 6 with step 4 as the first that fits, this zooms out twice.
        for (int step = index; step < from; ++step)
            ScalValueChangeSlot(-1);
        return;
    }
    // In to one step below the first that reaches the fit.
    while (index < maxZoomIndex && ZoomValueAt(index) < fit)
        ++index;
    // From step 2 with step 5 as the first to reach the fit, this runs for 3 and 4 and ends on
    // step 4, so the content is not enlarged past the view. If the current step already reaches
    // the fit, nothing happens.
    for (int step = from + 1; step < index; ++step)
        ScalValueChangeSlot(1);
}

// Stretches the one selected unit over all simulated areas it touches. With none or several
// selected it does nothing.
void HD3DManagement::FillIntersectWindowsSlot()
{
    if (!mainCanvas)
        return;
    const std::vector<int> selected = mainCanvas->GetSelectedUnitIds();
    if (selected.size() != 1)
        return;
    IHD3DAreaUnitBase *area = mainCanvas->GetUnitItem(selected.front());
    if (!area)
        return;
    QList<DirectX::XMFLOAT4X4> displayAreas;
    for (IHD3DAreaUnit *unit : mainCanvas->GetSimulativeAreaUnits())
        displayAreas.append(unit->GetVertex());
    const QRect filled = CalculateBoundingRect(HXMFLOAT4X4(area->GetVertex()), displayAreas);
    // A null rectangle means that no area was touched. A real result is at least 1 wide and high,
    // so the two cannot be confused.
    if (filled.isNull())
        return;
    const float left = float(filled.left());
    const float top = float(filled.top());
    // QRect::right() is left + width - 1, which the extra 1 in CalculateBoundingRect makes up for:
    // an area from 300 to 2220 comes back with width 1921, and right() is 2220 again.
    const float right = float(filled.right());
    const float bottom = float(filled.bottom());
    // Corners run clockwise from the top left, one per row.
    DirectX::XMFLOAT4X4 corners(left, top, 0, 0, right, top, 0, 0, right, bottom, 0, 0, left, bottom, 0, 0);
    EditCanvas([&] { area->UpdateAreaSize(&corners, true, false); });
}

QRect HD3DManagement::CalculateBoundingRect(HXMFLOAT4X4 area, QList<DirectX::XMFLOAT4X4> displayAreas)
{
    const QRectF bounds = Bounds(area.matrix);
    QRectF united;
    bool any = false;
    for (const DirectX::XMFLOAT4X4 &display : displayAreas) {
        const QRectF other = Bounds(display);
        if (!Meet(bounds, other))
            continue;
        // Takes in the full bounds of each area touched, not just the overlap, so a unit that
        // crosses a border between two areas fills both.
        united = any ? united.united(other) : other;
        any = true;
    }
    if (!any)
        return QRect(0, 0, 0, 0);
    return QRect(int(united.left()), int(united.top()), int(united.width() + 1), int(united.height() + 1));
}

// The argument is ignored: each call switches between the hand tool and normal input, so callers
// cannot ask for a particular mode.
void HD3DManagement::GrabModeSlot(bool)
{
    if (!canvasWidget)
        return;
    // The first stored connection doubles as the mode flag: unset means normal input is active.
    if (!grabConnections[0]) {
        // The normal handlers are cut off first; otherwise a drag of the view would also move
        // units on the canvas.
        disconnect(canvasWidget, &HD3dWidget::MousePressSignals, this, &HD3DManagement::MousePress);
        disconnect(canvasWidget, &HD3dWidget::MouseMoveSignals, this, &HD3DManagement::MouseMove);
        disconnect(canvasWidget, &HD3dWidget::MouseReleaseSignals, this, &HD3DManagement::MouseRelease);
        // A drag left over from an earlier use of the tool must not go on without a new press.
        grabbing = false;
        grabReanchor = false;
        grabConnections[0] = connect(canvasWidget, &HD3dWidget::MousePressSignals, this, &HD3DManagement::GrabPress);
        grabConnections[1] = connect(canvasWidget, &HD3dWidget::MouseMoveSignals, this, &HD3DManagement::GrabMove);
        grabConnections[2] =
            connect(canvasWidget, &HD3dWidget::MouseReleaseSignals, this, &HD3DManagement::GrabRelease);
        return;
    }
    canvasWidget->setCursor(Qt::ArrowCursor);
    connect(canvasWidget, &HD3dWidget::MousePressSignals, this, &HD3DManagement::MousePress);
    connect(canvasWidget, &HD3dWidget::MouseReleaseSignals, this, &HD3DManagement::MouseRelease);
    connect(canvasWidget, &HD3dWidget::MouseMoveSignals, this, &HD3DManagement::MouseMove);
    for (QMetaObject::Connection &connection : grabConnections) {
        disconnect(connection);
        // The handle is emptied so that the next call finds the hand tool off and can turn it on
        // again.
        connection = QMetaObject::Connection();
    }
}

void HD3DManagement::GrabPress(std::shared_ptr<QMouseEvent> event)
{
    canvasWidget->setCursor(Qt::ClosedHandCursor);
    grabAnchor = event->localPos();
    grabbing = true;
}

void HD3DManagement::GrabMove(std::shared_ptr<QMouseEvent> event)
{
    // Scrolling moves the widget under the pointer, so the position of the move
    // after a scroll is stale: only every second move scrolls.
    grabReanchor = !grabReanchor;
    // The anchor also follows moves without a button. While dragging, a move to x = 100 may only
    // set the anchor, and the next one to 110 then scrolls by 10.
    if (!grabbing || grabReanchor) {
        grabAnchor = event->localPos();
        return;
    }
    canvasWidget->setCursor(Qt::ClosedHandCursor);
    const QPointF d = event->localPos() - grabAnchor;
    if (!scrollArea)
        return;
    QScrollBar *horizontal = scrollArea->horizontalScrollBar();
    QScrollBar *vertical = scrollArea->verticalScrollBar();
    // Subtracting makes the content follow the pointer: a drag 10 to the right lowers the bar's
    // value by 10. Fractions of a pixel are dropped.
    horizontal->setValue(horizontal->value() - int(d.x()));
    vertical->setValue(vertical->value() - int(d.y()));
}

void HD3DManagement::GrabRelease(std::shared_ptr<QMouseEvent>)
{
    canvasWidget->setCursor(Qt::OpenHandCursor);
    // The tool itself stays on; later moves only renew the anchor until the next press.
    grabbing = false;
}

} // namespace Lumo
