#include "OperatorWindows.h"

#include "HDeputyWindow.h"

#include <FramelessScreen.h>
#include <ServerPlace.h>
#include <WindowInUse.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// A window the operator works in: not an output, nor a label or menu that
// stays on top of everything by itself.
bool IsOperatorsWindow(const QWidget *window)
{
    return IsWorkWindow(window) && !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
        && !qobject_cast<const HDeputyWindow *>(window);
}

bool LiesOnCoveredDisplay(const QWidget *window, const QList<QRect> &coveredDisplays)
{
    // Under a window manager Qt's record of the place may be behind the server's.
    const QPoint middle = FrameOnServer(window).center();
    for (const QRect &display : coveredDisplays) {
        if (display.contains(middle))
            return true;
    }
    return false;
}

void PlaceOn(QWidget *window, QScreen *screen)
{
    const QRect area = screen->availableGeometry();
    const bool maximised = window->isMaximized();
    // Read before the restore: a window manager gives the restored size later.
    QRect place(QPoint(), window->normalGeometry().size().boundedTo(area.size()));
    place.moveCenter(area.center());
    if (maximised)
        window->showNormal();
    window->setGeometry(place);
    // The screen is taken at once, so that the maximised size is the work
    // area of the operator's display, not of the one the window leaves.
    if (QWindow *handle = window->windowHandle())
        handle->setScreen(screen);
    if (!maximised)
        return;
    window->showMaximized();
    // The widget took the restored size at once, while its native window keeps
    // the size the server last reported, the maximised one: the server's report
    // of the maximised size to come is then no resize in Qt's eyes, and the
    // widget would keep the restored size. It takes the work area now, which
    // the server is asked for too.
    KeepWithinWorkArea(window);
}

} // namespace

int OperatorWindows::BringOffOutputsOnTop(const QList<QRect> &coveredDisplays)
{
    QScreen *operatorsDisplay = QGuiApplication::primaryScreen();
    if (coveredDisplays.isEmpty() || !operatorsDisplay)
        return 0;
    int moved = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!IsOperatorsWindow(window) || !LiesOnCoveredDisplay(window, coveredDisplays))
            continue;
        PlaceOn(window, operatorsDisplay);
        ++moved;
    }
    return moved;
}
