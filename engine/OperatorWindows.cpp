#include "OperatorWindows.h"

#include "HDeputyWindow.h"
#include "OtherProgramsWindows.h"

#include <FramelessScreen.h>
#include <ServerPlace.h>
#include <WindowInUse.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// How often a window dragged onto a covered display is looked at until the
// button is let go: neither Qt nor the server tells of the release of a
// window manager's move.
constexpr int kDragLookMs = 100;

// A window the operator works in: not an output, nor a label or menu that
// stays on top of everything by itself.
bool IsOperatorsWindow(const QWidget *window)
{
    return IsWorkWindow(window) && !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
        && !qobject_cast<const HDeputyWindow *>(window);
}

// The parts of the displays other than the operator's that shown outputs
// staying on top cover. The operator's display is never covered: an output
// moved over it goes below the operator's windows there.
QList<QRect> CoveredDisplays(const QScreen *operatorsDisplay)
{
    QList<QRect> covered;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        const auto *output = qobject_cast<const HDeputyWindow *>(window);
        if (!output || !output->isVisible() || !output->StaysOnTop())
            continue;
        for (const QScreen *display : QGuiApplication::screens()) {
            const QRect part = output->geometry() & display->geometry();
            if (display != operatorsDisplay && !part.isEmpty())
                covered << part;
        }
    }
    return covered;
}

bool OnCovered(const QPoint &point, const QList<QRect> &coveredDisplays)
{
    for (const QRect &display : coveredDisplays) {
        if (display.contains(point))
            return true;
    }
    return false;
}

// Where a window of the size goes on the screen: centred on its work area.
QRect CentredOn(const QSize &size, const QScreen *screen)
{
    const QRect area = screen->availableGeometry();
    QRect place(QPoint(), size.boundedTo(area.size()));
    place.moveCenter(area.center());
    return place;
}

void PlaceOn(QWidget *window, QScreen *screen, const QRect &place)
{
    const bool maximised = window->isMaximized();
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

OperatorWindows::OperatorWindows(QObject *parent)
    : QObject(parent)
    , others_(new OtherProgramsWindows(this))
{
    check_.setSingleShot(true);
    connect(&check_, &QTimer::timeout, this, &OperatorWindows::Check);
    connect(others_, &OtherProgramsWindows::Changed, this, [this] {
        if (!check_.isActive())
            CheckSoon();
    });
    qApp->installEventFilter(this);
}

OperatorWindows::~OperatorWindows()
{
    qApp->removeEventFilter(this);
}

void OperatorWindows::CheckSoon()
{
    check_.start(0);
}

// The notices of the server (and Qt's own changes) that may put a window
// where an output covers it, or put an output over a window.
bool OperatorWindows::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        // The watcher's own moves are no news: they would start the next look.
        if (!placing_ && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()
            && !check_.isActive())
            CheckSoon();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void OperatorWindows::Check()
{
    placed_.removeAll(nullptr);
    QScreen *operatorsDisplay = QGuiApplication::primaryScreen();
    const QList<QRect> covered = CoveredDisplays(operatorsDisplay);
    if (covered.isEmpty() || !operatorsDisplay) {
        placed_.clear();
        return;
    }
    bool dragged = false;
    int moved = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!IsOperatorsWindow(window))
            continue;
        // Under a window manager Qt's record of the place may be behind the server's.
        if (!OnCovered(FrameOnServer(window).center(), covered)) {
            placed_.removeAll(window);
            continue;
        }
        // Moved off already: Qt has the new place until a notice says otherwise.
        const QWindow *handle = window->windowHandle();
        if (placed_.contains(window) && handle && !OnCovered(handle->geometry().center(), covered))
            continue;
        if (PointerButtonHeld()) {
            dragged = true;
            continue;
        }
        // At its restored size, read before a restore: a manager gives it later.
        const QRect place = CentredOn(window->normalGeometry().size(), operatorsDisplay);
        // A place still covered would only start the next move.
        if (OnCovered(place.center(), covered))
            continue;
        placing_ = true;
        PlaceOn(window, operatorsDisplay, place);
        placing_ = false;
        if (!placed_.contains(window))
            placed_ << window;
        ++moved;
    }
    moved += PlaceOtherProgramsWindows(covered, operatorsDisplay, dragged);
    if (dragged)
        check_.start(kDragLookMs);
    if (moved > 0)
        emit WindowsMoved();
}

int OperatorWindows::PlaceOtherProgramsWindows(const QList<QRect> &covered, QScreen *operatorsDisplay, bool &dragged)
{
    QList<xcb_window_t> ours;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle())
            ours << xcb_window_t(window->winId());
    }
    int moved = 0;
    for (const OtherProgramsWindows::Window &other : others_->KeptAbove(ours)) {
        if (!OnCovered(other.frame.center(), covered))
            continue;
        if (PointerButtonHeld()) {
            dragged = true;
            continue;
        }
        const QRect place = CentredOn(other.frame.size(), operatorsDisplay);
        if (OnCovered(place.center(), covered))
            continue;
        others_->MoveFrameTo(other, place.topLeft());
        ++moved;
    }
    return moved;
}
