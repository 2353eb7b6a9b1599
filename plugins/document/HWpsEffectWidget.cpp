/*
 * Previews the picture taken from a document's record in the shared effect widget.
 */
#include "HWpsEffectWidget.h"

#include "resources/HWpsResourceFile.h"

HWpsEffectWidget::HWpsEffectWidget(QWidget *parent)
    : HEffectPreviewWidget(Precision::Double, parent)
{
    UseBlackPanel();
}

bool HWpsEffectWidget::SetData(const Lumo::HWpsResourceFile *record)
{
    // The record must not be null: its data is read unchecked.
    return LoadRecord(RecordPictureOf(record->data));
}
