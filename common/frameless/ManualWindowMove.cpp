/*
 * Watches the whole application's events, so the drag goes on when the pointer is over another
 * widget, and keeps the pointer's offset from the window as it was at the press.
 */
#include "ManualWindowMove.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

ManualWindowMove::ManualWindowMove(QWidget *window, const QPoint &pressGlobalPos)
    : QObject(window)
    , window_(window)
    , pressOffset_(pressGlobalPos - window->pos())
{
    qApp->installEventFilter(this);
}

bool ManualWindowMove::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // No button held means the release went unseen, so the drag ends here.
        if (mouse->buttons() == Qt::NoButton)
            Finish();
        else if (!window_->isMaximized())
            window_->move(mouse->globalPos() - pressOffset_);
        break;
    }
    case QEvent::MouseButtonRelease:
        Finish();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ManualWindowMove::Finish()
{
    qApp->removeEventFilter(this);
    // Deferred, since this runs inside the object's own event filter.
    deleteLater();
}
