#pragma once

#include "widgets/HEffectSettingDialog.h"

class QLabel;
class QSpinBox;
class QToolButton;
class QWidget;

namespace Lumo {
class HWpsResourceFile;
}

// Docmod's "Document Setting" dialog: the move effect of one document record, the
// page resolution of a spreadsheet, and "Edit Document", which opens a Word or
// spreadsheet source in the desktop's program for it.
class HWpsSettingDialog : public Lumo::HEffectSettingDialog
{
    Q_OBJECT

public:
    explicit HWpsSettingDialog(QWidget *parent = nullptr);

    // False, after the "Tips" box, when the preview cannot show the record; the
    // dialog must then not be shown.
    bool Init(Lumo::HWpsResourceFile *record);

    // 0 without a dialog when Init refuses the record, 1 when the dialog ended
    // accepted (the record saved), -1 otherwise.
    static int Edit(Lumo::HWpsResourceFile *record);

    // The source document suffixes "Edit Document" opens for a sub-type.
    static QStringList EditableSuffixes(int subType);

private slots:
    void on_HWpsSettingDialog_accepted();
    // A resolution box's value into 300 to 4096.
    void FixSpinBoxNumBer();
    void OpenDocument();

private:
    QWidget *ResolutionRow();
    bool SaveEdited(bool fromOk) override;
    bool OwnFieldsChanged() const override;
    Lumo::HWpsResourceFile *Record() const;

    QWidget *resolutionWidget;
    QLabel *labelReso;
    QLabel *labelWidth;
    QSpinBox *widthSpinBox;
    QLabel *labelHeight;
    QSpinBox *heightSpinBox;
    QToolButton *editDocBtn;
};
