#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace Lumo {
class IHD3DAreaUnitBase;
}

// Checks every content kind's edit dialog and its unit's Edit go through alike.
namespace EditDialogChecks {

// The name rule run as a table against a loaded dialog: typing warnings in
// "labelWarn", and what OK (the button named `okButton`) accepts.
void ExpectNameRule(QDialog &dialog, const char *okButton);

// With the Chinese catalogues loaded, a dialog made by `make` shows its name
// label and the empty-name warning in Chinese; the language goes back to English.
void ExpectChineseNameTexts(const std::function<QDialog *()> &make, const char *okButton);

// Answers a modal dialog: `name` typed into "lineEditName", then OK clicked.
std::function<void(QDialog *)> AcceptNamed(const QString &name, const char *okButton);

// The unit's Edit: cancelled and an unwritable fileDes give -1 with the record
// and file untouched; accepted and saved gives 1 with the file holding the new
// name and the record taking it.
void ExpectEditCommitsOnlySavedCopies(Lumo::IHD3DAreaUnitBase &unit, const char *okButton);

// A click on the widget as the operator makes it: on its window, where the widget is.
void ClickOnWindow(QWidget *widget);

// The resource library renames a resource in its file, not in the records of
// the areas made from it. The unit's Edit, its dialog answered by `answer` (an
// edit of the kind's own, then OK), leaves the library's name in the file and
// gives it to the unit's record: for a rename made before the edit and for one
// made while the dialog is open.
void ExpectEditKeepsTheLibrarysRename(Lumo::IHD3DAreaUnitBase &unit, const std::function<void(QDialog *)> &answer);

// After a rename in the resource library the unit's Edit shows the new name in
// its dialog's label `nameLabel` (the dialog is then cancelled).
void ExpectEditShowsTheLibrarysName(Lumo::IHD3DAreaUnitBase &unit, const char *nameLabel);

// An operator's answer to the effect dialog of the picture kinds: the next
// move effect picked from the list, then OK, by clicks and keys on the window.
std::function<void(QDialog *)> NextEffectThenOk();

} // namespace EditDialogChecks
