/*
 * Presents an image record in the shared media info dialog, under an image title.
 */
#include "HShowImgInfoDialog.h"

#include "resources/HImageResourceFile.h"

HShowImgInfoDialog::HShowImgInfoDialog(QWidget *parent)
    : HMediaInfoDialog(staticMetaObject, QT_TRANSLATE_NOOP("HShowImgInfoDialog", "Image Info"), parent)
{
}

void HShowImgInfoDialog::InitResourceInfo(Lumo::HImageResourceFile *record)
{
    // The check avoids forming a member address from a null record; the base then receives null
    // for both.
    HMediaInfoDialog::InitResourceInfo(record, record ? &record->data.codecFormat : nullptr);
}
