/*
 * Finds which part of a frameless window a native screen point falls on, and what a resize code
 * means to Qt. The point is made logical, compared with the size grips, and only then with the
 * bands along the window's edges, whose width follows the window state and pixel ratio. The
 * functions keep no state of their own.
 */
#include "FramelessHitTest.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSizeGrip>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

// The frame and padded-border metrics of a standard Windows 10 window at 100 %.
constexpr int kFrameMetric = 4;
constexpr int kPaddedBorderMetric = 4;

QScreen *ScreenOf(const QWidget *window)
{
    if (const QWindow *handle = window->windowHandle())
        if (QScreen *screen = handle->screen())
            return screen;
    return QGuiApplication::primaryScreen();
}

bool IsOnSizeGrip(const QWidget *window, const QPoint &logical)
{
    for (const QSizeGrip *grip : window->findChildren<QSizeGrip *>()) {
        // Qt::SubWindow has several bits and shares one with Qt::Dialog: a mere non-zero test
        // would skip the grips of dialogs too.
        const bool inSubWindow = (grip->window()->windowFlags() & Qt::SubWindow) == Qt::SubWindow;
        if (!grip->isEnabled() || inSubWindow)
            continue;
        // A grip's geometry is in its parent's coordinates, so the point is mapped into the
        // parent, not into the grip.
        if (grip->geometry().contains(grip->parentWidget()->mapFromGlobal(logical)))
            return true;
    }
    return false;
}

// Rounds down below zero too, where a plain cast would round up: -1.5 gives -2, so screens left of
// or above the origin keep even steps.
int Floor(qreal value)
{
    return static_cast<int>(std::floor(value));
}

} // namespace

int FrameBorderWidth(Qt::WindowStates state, qreal ratio)
{
    const Qt::WindowStates sized = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    // With no border, points inside the frame get no edge code, and the top row answers Caption
    // over its whole width.
    if (state & sized)
        return 0;
    // The sum is 8: a ratio of 1.5 gives 5 logical pixels, a ratio of 2 gives 4.
    return Floor((kFrameMetric + kPaddedBorderMetric) / ratio);
}

int ZoneHitTest(const QRect &frame, const QPoint &point, int border, int captionBand)
{
    enum { First, Middle, Last };
    int row = Middle;
    bool onTopEdge = false;
    if (point.y() < frame.top() + captionBand) {
        row = First;
        onTopEdge = point.y() < frame.top() + border;
    } else if (point.y() > frame.bottom() - border) {
        // QRect's bottom is its last row: for rows 0 to 99 and a border of 8 this takes 92 to 99,
        // exactly 8 rows.
        row = Last;
    }
    int column = Middle;
    if (point.x() < frame.left() + border)
        column = First;
    else if (point.x() > frame.right() - border)
        column = Last;

    static const int codes[3][3] = {
        {HitTest::TopLeft, HitTest::Caption, HitTest::TopRight},
        {HitTest::Left, HitTest::Nowhere, HitTest::Right},
        {HitTest::BottomLeft, HitTest::Bottom, HitTest::BottomRight},
    };
    // With a caption band no higher than the border, the middle of the top row is always Top;
    // Caption needs a higher band or a border of 0.
    if (row == First && column == Middle && onTopEdge)
        return HitTest::Top;
    return codes[row][column];
}

// At ratio 2 and origin 1920, native 2020 gives 1010 + 960 = 1970; LogicalToNative takes it back
// as 50 * 2 + 1920.
QPoint NativeToLogical(const QPoint &native, qreal ratio, const QPoint &origin)
{
    return QPoint(Floor(native.x() / ratio) + Floor(origin.x() - origin.x() / ratio),
                  Floor(native.y() / ratio) + Floor(origin.y() - origin.y() / ratio));
}

QPoint LogicalToNative(const QPoint &logical, qreal ratio, const QPoint &origin)
{
    return QPoint(Floor((logical.x() - origin.x()) * ratio) + origin.x(),
                  Floor((logical.y() - origin.y()) * ratio) + origin.y());
}

int NativeHitTest(const QWidget *window, const QPoint &native, int captionBand)
{
    if (window->isFullScreen())
        return HitTest::Nowhere;
    // The window's screen, not the point's: FramelessNativeFrame scales with the same one, so the
    // two conversions match.
    const QScreen *screen = ScreenOf(window);
    const qreal ratio = screen->devicePixelRatio();
    const QPoint logical = NativeToLogical(native, ratio, screen->geometry().topLeft());
    if (IsOnSizeGrip(window, logical))
        return HitTest::BottomRight;
    const int border = FrameBorderWidth(window->windowState(), ratio);
    // The window is its own frame: Qt's frame margins may have been read while a
    // window manager was still building its frame, and kept.
    return ZoneHitTest(window->geometry(), logical, border, captionBand);
}

// Empty edges also tell the callers that a code is no resize code: a press then starts no resize.
Qt::Edges HitCodeEdges(int code)
{
    switch (code) {
    case HitTest::Left: return Qt::LeftEdge;
    case HitTest::Right: return Qt::RightEdge;
    case HitTest::Top: return Qt::TopEdge;
    case HitTest::TopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case HitTest::TopRight: return Qt::TopEdge | Qt::RightEdge;
    case HitTest::Bottom: return Qt::BottomEdge;
    case HitTest::BottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case HitTest::BottomRight: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
    }
}

Qt::CursorShape HitCodeCursor(int code)
{
    switch (code) {
    case HitTest::Left:
    case HitTest::Right: return Qt::SizeHorCursor;
    case HitTest::Top:
    case HitTest::Bottom: return Qt::SizeVerCursor;
    case HitTest::TopLeft:
    case HitTest::BottomRight: return Qt::SizeFDiagCursor;
    case HitTest::TopRight:
    case HitTest::BottomLeft: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}
