#pragma once

class QWidget;

// Moves a window so that its centre lies on the centre of the primary screen's
// available area.
void CenterOnPrimaryScreen(QWidget *window);

// Shows a window maximised, with the keyboard. Its restored place is centred
// on the primary screen's available area at the size its layout gives it, and
// it is set before the first show, so that a window manager restores the
// window there.
void ShowMaximizedCentred(QWidget *window);

// Gives a maximised window exactly the available area (the work area) of its screen.
// A window manager does the same; without one a frameless window would keep its size.
void FitMaximizedToWorkArea(QWidget *window);

// Whether the window, with its frame, lies within its screen's work area, where
// the server has it (off X: where Qt has it).
bool LiesWithinWorkArea(const QWidget *window);

// Keeps a shown window within its screen's work area, as the server has it too:
// a maximised window gets exactly the work area; a restored one that reaches
// beyond it moves back inside, made smaller where it is larger than the area.
void KeepWithinWorkArea(QWidget *window);
