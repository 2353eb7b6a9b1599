#pragma once

#include "StagecoreGlobal.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QScreen;
class OtherProgramsWindows;
class QWidget;

// The program's own windows beside its outputs. An output off the operator's
// display stays on top of every window on its display: a window of the program
// left there can be neither seen nor reached with the mouse. Whenever the
// server or Qt reports a window of the operator's shown, moved, resized or
// maximised there (a drag, a manager's keyboard move, a dialog opening, a
// place the manager gives late), it is brought to the operator's display. So
// is a window of another program's kept above one of the operator's (the
// browser host's edit window), whenever the server reports one moved or shown.
class STAGECORE_EXPORT OperatorWindows : public QObject
{
    Q_OBJECT

public:
    explicit OperatorWindows(QObject *parent);
    ~OperatorWindows() override;

    // Looks at the windows once the events in hand are handled: every shown
    // main window and dialog of the program whose middle lies on a display
    // that a shown output covers goes to the operator's display (the primary
    // screen); a maximised one stays maximised there, a restored one keeps its
    // size and lies centred on the work area. A window dragged there goes once
    // the button is let go.
    void CheckSoon();

signals:
    // Windows were just moved off a covered display.
    void WindowsMoved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Check();
    // Moves the other programs' windows off; how many it moved. Sets `dragged`
    // when one lies there while a button is held.
    int PlaceOtherProgramsWindows(const QList<QRect> &covered, QScreen *operatorsDisplay, bool &dragged);

    QTimer check_;
    OtherProgramsWindows *others_;
    // Moved off, while the server may still report the place they left.
    QList<QPointer<QWidget>> placed_;
    // A window is being moved off: what Qt reports of that move is our own.
    bool placing_ = false;
};
