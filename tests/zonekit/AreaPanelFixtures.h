#pragma once

#include <QString>

class IHAreaPlayState;
class QIcon;
class QImage;
class QLabel;
class QWidget;

// Drives the area panels as an operator does: the panels send an edit only
// while its control has keyboard focus.
namespace Lumo {
class IHD3DAreaUnitBase;
}

namespace AreaPanelFixtures {

// Shows the widget and makes its window the active one.
bool ShowActive(QWidget &widget);
// Gives the control keyboard focus; false when it did not get it.
bool Focus(QWidget *control);
// Focuses a spin box or line edit, selects its text and replaces it by `text`
// in one key event, as an input method commits it (empty: one Backspace),
// then confirms it with Return where the field waits for that.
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
// The time text of a shown row of the unit's area once the row has the unit's
// state, as the engine reports it.
QString RowTimeText(IHAreaPlayState &row, Lumo::IHD3DAreaUnitBase &unit);
// The thumbnail of a shown row of the unit's area once the row has the unit's state.
QImage RowThumbnail(IHAreaPlayState &row, Lumo::IHD3DAreaUnitBase &unit);

} // namespace AreaPanelFixtures
