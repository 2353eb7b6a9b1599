#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;
class QWindow;

// Where the X server has a top-level window, and Qt's record made to match it.
// Qt reads a window's place when it handles the server's notice of a change,
// and a window manager may have moved the window since: openbox reparents a new
// window into a frame made at the screen's corner and only then puts the frame
// at the place asked for, without a notice to the window, since in its eyes the
// window did not move. A window moved before its first show (a dialog centred
// over its opener, a maximised start) may so keep a place in Qt that it never had.

// The window's rectangle on the root as the server has it now, in Qt's logical
// coordinates. None off X, when the server does not answer, and while the
// window is not viewable: a manager that has mapped it inside a frame it has
// not yet shown may not have put that frame in place.
std::optional<QRect> ServerGeometry(const QWindow *window);

// The window with its frame as Qt has it. A frameless window's frame is the
// window itself: Qt's frame margins may have been read while a window manager
// was still building its frame, and kept.
QRect FrameOnScreen(const QWidget *window);

// The same frame where the server has the window now (Qt's record may lag
// behind a move or resize); where Qt has it off X or while the server gives none.
QRect FrameOnServer(const QWidget *window);

// Makes Qt's record of a shown top-level window's place (its native window's
// and its widget's) the server's; false, and nothing changed, when the server
// gave none. Nothing is changed where they agree, nor while a change of size is
// still on its way to Qt.
bool FollowServerPlace(QWidget *window);

// The widget takes its native window's place as Qt has it: Qt reports no move
// to the widget when only the native window's record changed, nor when the
// native window lies where Qt had it before a move given before the first show.
// Only for a window on the screen: the move makes Qt read the manager's frame
// margins, which a frame still being built would give wrong for good.
void FollowNativePlace(QWidget *window);

// The frame a window manager puts around the window, as the manager announces
// it on the window (`_NET_FRAME_EXTENTS`), in Qt's logical pixels. None off X,
// when the server does not answer and where none or an empty one is announced:
// openbox announces an empty frame for a window it let go, as after a hide.
std::optional<QMargins> ManagerFrame(const QWindow *window);

// Asks a manager to announce the frame it would put around the window before
// the window is shown (`_NET_REQUEST_FRAME_EXTENTS`); a manager that offers it
// answers soon after, for ManagerFrame to read. Nothing off X.
void AskManagerFrame(const QWindow *window);

// Makes the top-level window transient for the X window `opener`, which may be
// another program's (`WM_TRANSIENT_FOR`): a window manager keeps it above that
// window. An opener of 0 makes it transient for none. Set before the window
// maps, for a manager to read as it frames it. Nothing off X.
void SetTransientFor(const QWindow *window, quint32 opener);

// Takes WM_TAKE_FOCUS out of the protocols Qt lists for every window. A
// window that refuses the input focus (Qt::WindowDoesNotAcceptFocus) but lists
// it counts for a manager as one that takes the keyboard when asked: openbox
// hands the keyboard to it when a window closes, and since it takes nothing,
// the keyboard stays with the manager's own window. For a created window
// before it is shown; nothing off X.
void NeverOfferKeyboard(const QWindow *window);

// Asks the window manager to move the top-level window with the pointer, from
// globalPos (Qt's coordinates), where the button went down. Qt's own request
// starts from the last place the pointer had on the window's own X window,
// which is stale when the press fell on a native child of it (a title bar made
// native beside a canvas): the window would jump by the difference. False
// without a manager that offers it; nothing off X.
bool StartServerMove(const QWindow *window, const QPoint &globalPos);

// Asks a window manager to bring the X window `window`, which may be another
// program's, to the front with the keyboard, as a task bar does
// (`_NET_ACTIVE_WINDOW`); a minimised one comes back. Nothing off X.
void AskManagerToActivate(quint32 window);

// Whether a pointer button is held down now, as the server has it: while a
// window manager moves a window with the pointer it holds the pointer, and Qt
// never sees the release. Qt's record off X.
bool PointerButtonHeld();

// Gives the shown window the keyboard focus at the server's present time. Qt
// asks with the time of the last event this process saw, which the server
// refuses when another program took the focus later. Nothing off X.
void TakeKeyboardFocus(const QWindow *window);
