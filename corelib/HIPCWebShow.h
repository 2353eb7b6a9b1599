#pragma once

#include "HBaseIPCWebType.h"

#include <QRect>

namespace Lumo {

// Plug-in to host: show (true) or hide (false) the host's edit window. A show
// may name the frame of the window that opened the edit, in the desktop's
// coordinates, which the edit window opens centred over; a message without it
// (an older plug-in, or no opener) leaves the window where it was. It may name
// that window's native id too, which the edit window is kept above while it
// shows; without it (0) the edit window is above no window in particular. A
// show of the window shown brings it to the front with the keyboard's focus.
class CORELIB_EXPORT HIPCWebShow : public HBaseIPCWebType
{
    Q_OBJECT
    Q_PROPERTY(bool show MEMBER show)
    Q_PROPERTY(int openerX MEMBER openerX)
    Q_PROPERTY(int openerY MEMBER openerY)
    Q_PROPERTY(int openerWidth MEMBER openerWidth)
    Q_PROPERTY(int openerHeight MEMBER openerHeight)
    Q_PROPERTY(int openerWindow MEMBER openerWindow)

public:
    HIPCWebShow();
    explicit HIPCWebShow(bool show, const QRect &opener = QRect(), int openerWindow = 0);

    // The opener's frame; empty when none was named.
    QRect Opener() const { return QRect(openerX, openerY, openerWidth, openerHeight); }

    bool show;
    int openerX = 0;
    int openerY = 0;
    int openerWidth = 0;
    int openerHeight = 0;
    int openerWindow = 0;
};

} // namespace Lumo
