#include "HTextRecordEditor.h"

#include "HEditTextDialog.h"
#include "area/HEditCommit.h"

namespace {

using Lumo::HTextResourceFile;

// The fields the text dialog sets, taken from its copy onto a record; the
// name by HEditCommit::EditedName against the one the dialog showed.
void TakeEditedFields(const HTextResourceFile &edited, const QString &shownName, HTextResourceFile &target)
{
    target.name = Lumo::HEditCommit::EditedName(shownName, edited.name, target.name);
    const Lumo::HTextResourceFileDetailData &from = edited.data;
    Lumo::HTextResourceFileDetailData &to = target.data;
    to.isEmptyText = from.isEmptyText;
    to.selectBgColor = from.selectBgColor;
    to.html = from.html;
    to.antialias = from.antialias;
    to.hAlign = from.hAlign;
    to.vAlign = from.vAlign;
    to.effectInt = from.effectInt;
    to.effects = from.effects;
    to.moveSpeed = from.moveSpeed;
    to.moveSpeedMultiple = from.moveSpeedMultiple;
    to.holdTime = from.holdTime;
    to.fontSize = from.fontSize;
    to.resolutionWidth = from.resolutionWidth;
    to.resolutionHeight = from.resolutionHeight;
}

} // namespace

int HTextRecordEditor::Edit(HTextResourceFile *record)
{
    if (!record)
        return 0;
    // The dialog shows the name the file holds now: the resource library
    // renames a resource in its file, not in the records that areas hold.
    HTextResourceFile shown = *record;
    HTextResourceFile onDisk;
    if (onDisk.Load(record->fileDes))
        shown.name = onDisk.name;
    HEditTextDialog dialog;
    dialog.setModal(true);
    dialog.SetResourceFile(&shown, true);
    if (dialog.exec() != QDialog::Accepted || !dialog.GetResourceFile())
        return -1;
    const HTextResourceFile edited = *dialog.GetResourceFile();
    // The picture follows the saved record, never goes before it.
    return Lumo::HEditCommit::CommitFields<HTextResourceFile>(
        record, [&edited, &shown](HTextResourceFile &target) { TakeEditedFields(edited, shown.name, target); },
        Lumo::HEditCommit::OnCallerThread, [&dialog] { return dialog.CommitPicture(); });
}

bool HTextRecordEditor::Fill(HTextResourceFile &record)
{
    HEditTextDialog dialog;
    dialog.SetResourceFile(&record, false);
    dialog.setModal(true);
    if (dialog.exec() != QDialog::Accepted || !dialog.CommitPicture())
        return false;
    record = *dialog.GetResourceFile();
    return true;
}
