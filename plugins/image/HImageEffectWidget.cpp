/*
 * Feeds an image record to the shared effect preview on a black panel, choosing which picture file
 * is loaded.
 */
#include "HImageEffectWidget.h"

#include "resources/HImageResourceFile.h"

HImageEffectWidget::HImageEffectWidget(QWidget *parent)
    : HEffectPreviewWidget(Precision::Single, parent)
{
    UseBlackPanel();
}

bool HImageEffectWidget::SetData(const Lumo::HImageResourceFile *record)
{
    RecordPicture picture = RecordPictureOf(record->data);
    // Only the picture path is replaced; the remaining fields stay as RecordPictureOf took them
    // from the record.
    if (!record->data.optimizePath.isEmpty())
        picture.picturePath = record->data.optimizePath;
    return LoadRecord(picture);
}
