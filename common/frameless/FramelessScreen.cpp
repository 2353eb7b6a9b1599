#include "FramelessScreen.h"

#include "ServerPlace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

void CenterOnPrimaryScreen(QWidget *window)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    window->move(available.center() - window->rect().center());
}

void ShowMaximizedCentred(QWidget *window)
{
    window->adjustSize();
    CenterOnPrimaryScreen(window);
    window->showMaximized();
    // Without a window manager nothing else gives the new window the keyboard:
    // its shortcuts would do nothing until a click.
    window->activateWindow();
}

void FitMaximizedToWorkArea(QWidget *window)
{
    if (!window->isMaximized())
        return;
    // Before the first show the native geometry would be overwritten by the
    // widget's own when it is shown: fit once it is on screen.
    if (!window->isVisible()) {
        QTimer::singleShot(0, window, [window] { FitMaximizedToWorkArea(window); });
        return;
    }
    // Through the native window: QWidget::setGeometry would take the maximised state away.
    QWindow *handle = window->windowHandle();
    if (!handle || !handle->screen())
        return;
    // The screen the window lies on: Qt's screen of a window placed before its
    // first show may still be the one it was made on.
    QScreen *screen = QGuiApplication::screenAt(handle->geometry().center());
    const QRect workArea = (screen ? screen : handle->screen())->availableGeometry();
    if (handle->geometry() != workArea)
        handle->setGeometry(workArea);
}

namespace {

// The restored window's place moved, and made smaller where it must, to lie
// within the area; never smaller than the window may be.
QRect WithinArea(const QRect &place, const QRect &area, const QSize &smallest)
{
    QRect within(place.topLeft(), place.size().boundedTo(area.size()).expandedTo(smallest));
    within.moveLeft(std::max(area.left(), std::min(within.left(), area.right() + 1 - within.width())));
    within.moveTop(std::max(area.top(), std::min(within.top(), area.bottom() + 1 - within.height())));
    return within;
}

// Qt keeps only the last of a window's queued notices from the server, and
// tells the widget of no resize when that one gives the size last asked for:
// the widget would keep a size asked before, which the native window no
// longer has.
void WidgetTakesNativePlace(QWidget *window, QWindow *handle)
{
    if (window->size() != handle->size()) {
        QResizeEvent resize(handle->size(), window->size());
        QCoreApplication::sendEvent(handle, &resize);
    }
    FollowNativePlace(window);
}

struct FramePlace {
    QRect frame;
    QMargins margins; // of the frame around the widget's geometry
};

// The window with its frame where the server has it, else where Qt has it.
FramePlace PlaceOf(const QWidget *window)
{
    const QRect frame = FrameOnScreen(window);
    const QRect client = window->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    return {FrameOnServer(window), margins};
}

} // namespace

bool LiesWithinWorkArea(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    if (!handle || !handle->screen())
        return true;
    const FramePlace place = PlaceOf(window);
    return handle->screen()->availableGeometry().contains(place.frame);
}

void KeepWithinWorkArea(QWidget *window)
{
    if (!window->isVisible()) {
        QTimer::singleShot(0, window, [window] { KeepWithinWorkArea(window); });
        return;
    }
    QWindow *handle = window->windowHandle();
    if (!handle || !handle->screen() || window->isMinimized() || window->isFullScreen())
        return;
    const QRect workArea = handle->screen()->availableGeometry();
    if (window->isMaximized()) {
        // Qt's record may say the window has the work area while the server has it
        // larger, and Qt passes on no request for the place it already records.
        const std::optional<QRect> server = ServerGeometry(handle);
        if (handle->geometry() == workArea && server && *server != workArea)
            handle->setGeometry(*server);
        if (handle->geometry() != workArea)
            handle->setGeometry(workArea);
        WidgetTakesNativePlace(window, handle);
        return;
    }
    const FramePlace place = PlaceOf(window);
    if (workArea.contains(place.frame))
        return;
    const QSize smallest = window->minimumSize().grownBy(place.margins);
    window->setGeometry(WithinArea(place.frame, workArea, smallest).marginsRemoved(place.margins));
}
