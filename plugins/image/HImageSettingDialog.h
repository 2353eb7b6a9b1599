#pragma once

#include "widgets/HEffectSettingDialog.h"

class QLabel;
class HImageEffectWidget;

namespace Lumo {
class HImageResourceFile;
}

// Picturemod's "Image Setting" dialog: the move effect of one image record, with
// the picture's resolution shown read-only.
class HImageSettingDialog : public Lumo::HEffectSettingDialog
{
    Q_OBJECT

public:
    explicit HImageSettingDialog(QWidget *parent = nullptr);

    // False, after the "Tips" box, when the preview cannot show the record's
    // picture; the dialog must then not be shown.
    bool Init(Lumo::HImageResourceFile *record);

    // 0 without a dialog when Init refuses the record, 1 when the dialog ended
    // accepted (the record saved), -1 otherwise.
    static int Edit(Lumo::HImageResourceFile *record);

private slots:
    void on_HImageSettingDialog_accepted();

private:
    bool SaveEdited(bool fromOk) override;

    QLabel *label_4;
    QLabel *labelReso;
};
