// The frameless screen management dialog moves by its title and resizes by its
// right and bottom borders.
#include "HScreenManageDialog.h"

#include "ui_HScreenManageDialog.h"

#include <FramelessScreen.h>
#include <QCoreApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTimer>

// Cuts the border into eight zones in the dialog's own coordinates. The sides leave out the
// corners, so no point lies in two zones. For 800 by 600 with a margin of 5, Right is 5 by 590 at
// (795, 5) and BottomRight is 5 by 5 at (795, 595). The zones follow the size only when this runs
// again, so it belongs after every change of size or margin.
void HScreenManageDialog::RebuildResizeZones()
{
    const int m = borderMargin_, w = width(), h = height();
    zones_[Left] = QRect(0, m, m, h - 2 * m);
    zones_[Right] = QRect(w - m, m, m, h - 2 * m);
    zones_[Top] = QRect(m, 0, w - 2 * m, m);
    zones_[Bottom] = QRect(m, h - m, w - 2 * m, m);
    zones_[TopLeft] = QRect(0, 0, m, m);
    zones_[TopRight] = QRect(w - m, 0, m, m);
    zones_[BottomLeft] = QRect(0, h - m, m, m);
    zones_[BottomRight] = QRect(w - m, h - m, m, m);
}

// Watches the title widget and the dialog itself. No event is swallowed here; each goes on to
// QDialog's filter after it is handled.
bool HScreenManageDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui_->titleWidget)
        HandleTitleEvent(event);
    else if (watched == this) {
        switch (event->type()) {
        case QEvent::HoverMove:
            if (resizable_)
                HandleHover(static_cast<QHoverEvent *>(event));
            break;
        case QEvent::MouseButtonPress:
            HandlePress(static_cast<QMouseEvent *>(event));
            break;
        case QEvent::MouseButtonRelease:
            HandleRelease();
            break;
        case QEvent::Show:
            CenterOnPrimaryScreen(this);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void HScreenManageDialog::HandleTitleEvent(QEvent *event)
{
    // The type is checked before the cast, which is valid for mouse events only.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return;
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton && dragAllowed_) {
            titleDragging_ = true;
            // The distance from the dialog's corner to the pointer stays fixed during a move.
            // Pressed at (500, 300) with the dialog at (400, 250) it is (100, 50), so a pointer at
            // (520, 310) puts the dialog at (420, 260).
            dragOffset_ = mouse->globalPos() - pos();
        }
        break;
    case QEvent::MouseMove:
        if (!isMaximized() && dragAllowed_ && cursor().shape() == Qt::ArrowCursor)
            move(mouse->globalPos() - dragOffset_);
        break;
    case QEvent::MouseButtonRelease:
        titleDragging_ = false;
        break;
    default:
        break;
    }
}

// Sets the cursor for the zone under the pointer, decides whether the title may move the dialog,
// and carries out a resize begun by HandlePress.
void HScreenManageDialog::HandleHover(QHoverEvent *event)
{
    dragAllowed_ = false;
    const QPoint at = event->pos();
    int zone = -1;
    for (int k = 0; k < kResizeZones && zone < 0; ++k) {
        if (zones_[std::size_t(k)].contains(at))
            zone = k;
    }
    if (zone == Right)
        setCursor(Qt::SizeHorCursor);
    else if (zone == Bottom)
        setCursor(Qt::SizeVerCursor);
    else if (zone == BottomRight)
        setCursor(Qt::SizeFDiagCursor);
    else if (zone < 0) {
        // The cursor is read before it is reset, so the first move off a border still refuses a
        // title drag and the next one allows it.
        dragAllowed_ = cursor().shape() == Qt::ArrowCursor;
        setCursor(Qt::ArrowCursor);
    }
    // Sizes are reckoned from the geometry at the press, not from the current one, so steps do not
    // add up: a width of 800 with the pointer 30 to the right gives 830. The active flag, not the
    // pointer's zone, picks the direction, so the resize goes on when the pointer leaves the
    // border.
    const QPoint d = mapToGlobal(at) - pressPosition_;
    if (zoneActive_[Right])
        resize(pressGeometry_.width() + d.x(), height());
    else if (zoneActive_[Bottom])
        resize(width(), pressGeometry_.height() + d.y());
    else if (zoneActive_[BottomRight])
        resize(pressGeometry_.width() + d.x(), pressGeometry_.height() + d.y());
}

void HScreenManageDialog::HandlePress(QMouseEvent *event)
{
    pressPosition_ = event->globalPos();
    pressGeometry_ = geometry();
    for (int k = 0; k < kResizeZones; ++k) {
        if (zones_[std::size_t(k)].contains(event->pos())) {
            // Only the right and bottom borders and their shared corner start a resize, since
            // HandleHover changes the size and never the position.
            zoneActive_[std::size_t(k)] = k == Right || k == Bottom || k == BottomRight;
            return;
        }
    }
    titleDragging_ = true;
}

void HScreenManageDialog::HandleRelease()
{
    setCursor(Qt::ArrowCursor);
    titleDragging_ = false;
    zoneActive_.fill(false);
    ui_->titleWidget->setProperty("rounded", false);
    // A style sheet rule that depends on a property is not applied again when the property
    // changes; unpolish and polish force it.
    ui_->titleWidget->style()->unpolish(ui_->titleWidget);
    ui_->titleWidget->style()->polish(ui_->titleWidget);
    ui_->titleWidget->update();
}

// Shows the dialog without putting it on the screen so that its layouts reach their final sizes,
// then hides it. A dialog already visible is left alone, as the hide at the end would close it.
void HScreenManageDialog::LayOutUnseen()
{
    if (isVisible())
        return;
    setAttribute(Qt::WA_DontShowOnScreen, true);
    show();
    // The layouts and the scroll areas settle through posted events, which
    // only shown widgets act on; a settled layout posts to its children again.
    for (int pass = 0; pass < 2; ++pass) {
        // Guarded pointers, because handling one object's events may delete another in the list.
        // The list is gathered anew in each pass and so includes widgets the first one created.
        QList<QPointer<QObject>> tree{this};
        for (QWidget *widget : findChildren<QWidget *>())
            tree << widget;
        for (const QPointer<QObject> &object : tree) {
            if (object)
                QCoreApplication::sendPostedEvents(object, 0);
        }
    }
    hide();
    // Cleared only after the hide; left set, it would keep the next real show off the screen.
    setAttribute(Qt::WA_DontShowOnScreen, false);
}

// The add-port and split dialogs are windows of their own whose X window may
// be older than this one's: with no window manager to raise a window that
// shows, they would open under it and type into it.
void HScreenManageDialog::RaiseOnceShown(QDialog &dialog)
{
    // The zero timer fires once control is back in the event loop, when the dialog has been shown.
    // The dialog is also the timer's context, so the call is dropped if it is destroyed first and
    // the captured reference is not used.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
}
