/*
 * Hands an office document's record and its codec format to the shared media info dialog.
 */
#include "HShowWpsInfoDialog.h"

#include "resources/HWpsResourceFile.h"

HShowWpsInfoDialog::HShowWpsInfoDialog(QWidget *parent)
    : HMediaInfoDialog(staticMetaObject, QT_TRANSLATE_NOOP("HShowWpsInfoDialog", "document Info"), parent)
{
}

void HShowWpsInfoDialog::InitResourceInfo(Lumo::HWpsResourceFile *record)
{
    // Without a record the format pointer is null too, so nothing is read through it.
    HMediaInfoDialog::InitResourceInfo(record, record ? &record->data.codecFormat : nullptr);
}
