#pragma once

#include <QString>

#include <functional>

class QDialog;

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

} // namespace EditDialogChecks
