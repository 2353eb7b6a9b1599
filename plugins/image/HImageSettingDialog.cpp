/*
 * Builds the image setting form by adding a read-only resolution row to the shared effect dialog.
 * Edit runs the dialog for a record, Init fills it and binds the preview, and a save writes the
 * form's values to a copy of the record.
 */
#include "HImageSettingDialog.h"

#include "HImageEffectWidget.h"
#include "resources/HImageResourceFile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HImageSettingDialog::HImageSettingDialog(QWidget *parent)
    : HEffectSettingDialog(Multiple::Single, parent)
{
    auto *preview = new HImageEffectWidget;
    // BuildForm must precede the insertion into ui.rows below, where index 1 places the resolution
    // row second.
    BuildForm(preview);
    label_4 = new QLabel(Tr("Image Resolution:"));
    label_4->setObjectName(QStringLiteral("label_4"));
    label_4->setMinimumWidth(100);
    labelReso = new QLabel;
    labelReso->setObjectName(QStringLiteral("labelReso"));
    auto *resolutionRow = new QHBoxLayout;
    resolutionRow->addWidget(label_4);
    resolutionRow->addWidget(labelReso);
    resolutionRow->addStretch();
    ui.rows->insertLayout(1, resolutionRow);
    resize(842, 565);
    FinishForm(Tr("Image Setting"));
}

bool HImageSettingDialog::Init(Lumo::HImageResourceFile *record)
{
    // The size comes from the record, for example "1920 * 1080", even when the preview loads an
    // optimised copy of another size.
    labelReso->setText(QStringLiteral("%1 * %2").arg(record->data.resolutionWidth).arg(record->data.resolutionHeight));
    auto *preview = static_cast<HImageEffectWidget *>(ui.widgetEffect);
    return Bind(record, record->data, [preview, record] { return preview->SetData(record); });
}

int HImageSettingDialog::Edit(Lumo::HImageResourceFile *record)
{
    return EditRecord<HImageSettingDialog>(record);
}

void HImageSettingDialog::on_HImageSettingDialog_accepted()
{
    SaveAgain();
}

// The argument is ignored because the resolution is only displayed: OK and any other save write
// the same effect fields.
bool HImageSettingDialog::SaveEdited(bool)
{
    return SaveThroughCopy<Lumo::HImageResourceFile>(static_cast<Lumo::HImageResourceFile *>(record_),
                                                     [this](Lumo::HImageResourceFile &copy) { WriteBack(copy.data); });
}
