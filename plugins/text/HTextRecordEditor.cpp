#include "HTextRecordEditor.h"

#include "HEditTextDialog.h"
#include "HLogger.h"

int HTextRecordEditor::Edit(Lumo::HTextResourceFile *record)
{
    if (!record)
        return 0;
    HEditTextDialog dialog;
    dialog.setModal(true);
    dialog.SetResourceFile(record, true);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    Lumo::HTextResourceFile *copy = dialog.GetResourceFile();
    if (!copy || !copy->Save(copy->fileDes)) {
        LogWarning("Edited text resource not saved to " + (copy ? copy->fileDes : QString()).toStdString());
        return -1;
    }
    // The picture follows the record, never goes before it.
    if (!dialog.CommitPicture())
        return -1;
    *record = *copy;
    return 1;
}

bool HTextRecordEditor::Fill(Lumo::HTextResourceFile &record)
{
    HEditTextDialog dialog;
    dialog.SetResourceFile(&record, false);
    dialog.setModal(true);
    if (dialog.exec() != QDialog::Accepted || !dialog.CommitPicture())
        return false;
    record = *dialog.GetResourceFile();
    return true;
}
