#pragma once

#include <QString>

class QIcon;
class QLabel;
class QWidget;

// Drives the area panels as an operator does: the panels send an edit only
// while its control has keyboard focus.
namespace AreaPanelFixtures {

// Shows the widget and makes its window the active one.
bool ShowActive(QWidget &widget);
// Gives the control keyboard focus; false when it did not get it.
bool Focus(QWidget *control);
// Focuses a spin box or line edit, selects its text and replaces it by `text`
// in one key event, as an input method commits it (empty: one Backspace).
bool Type(QWidget *control, const QString &text);
// Moves the pointer onto the widget's centre, or off its window, and waits
// until the widget knows.
bool Hover(QWidget *widget);
bool Unhover(QWidget *widget);
// Both icons draw the same 16-pixel picture.
bool SameIcon(const QIcon &a, const QIcon &b);
// The label of a row's thumbnail button that plays its animation; null when it has none.
QLabel *AnimationLabel(const QWidget &button);
// The label is shown with its animation running.
bool Animating(const QLabel &animation);

} // namespace AreaPanelFixtures
