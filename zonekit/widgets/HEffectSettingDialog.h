#pragma once

#include "HBaseDialog.h"
#include "area/HEditCommit.h"
#include "HEffectSettingForm.h"
#include "ZonekitGlobal.h"

#include <functional>

namespace Lumo {

class IHResourceFile;
class IHResourceFileDetailData;

// The setting dialog of a picture-like resource (image, document): the move
// effect, speed and speed multiple of one record, with a live preview. OK writes
// the values onto the record as its own file holds it, saves that and only then
// takes them over, so a dialog that ends rejected has changed nothing and a
// rename made in the resource library stays. Each kind's dialog adds its record type, preview and own rows; its
// slots, like these, connect by object name.
class ZONEKIT_EXPORT HEffectSettingDialog : public HBaseDialog
{
    Q_OBJECT

public:
    ~HEffectSettingDialog() override;

signals:
    // After a successful OK, with the record's address.
    void RefreshImgEffectSignal(void *address);

protected slots:
    void on_comboBoxEffect_currentIndexChanged(int index);
    void on_comboBoxSpeed_currentIndexChanged(int index);
    void on_doubleSpinBoxSpeedX_valueChanged(double value);
    void on_checkBoxnoClear_clicked(bool checked);
    void on_spinBoxHold_valueChanged(double value);
    void InitImgFailSlot();
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

protected:
    // How the kind holds the speed multiple: as the record's float, or in double
    // precision where a multiple of 0 is taken as 1.0.
    enum class Multiple { Single, DoubleZeroIsOne };

    explicit HEffectSettingDialog(Multiple multiple, QWidget *parent);

    // Builds the shared form around the kind's preview; the class name of the
    // kind's dialog is its object name and translation context.
    void BuildForm(HEffectPreviewWidget *preview);
    // Takes the form into the dialog under its title and connects the slots by name.
    void FinishForm(const QString &title);
    QString Tr(const char *text) const;

    // Binds the record: takes its values (a speed outside 1 to 9 becomes 5), asks
    // the preview to show it and fills the controls. When the preview refuses,
    // shows the "Tips" box naming `file` and returns false.
    bool Bind(IHResourceFile *record, const IHResourceFileDetailData &detail,
              const std::function<bool()> &showInPreview);
    // The accepted handler's second save.
    void SaveAgain();
    // Writes the working values into a kind's detail record.
    void WriteBack(IHResourceFileDetailData &detail) const;

    // The kind saves a copy of its record with the values written back (and,
    // when `fromOk`, its own fields) and takes it over only when saved.
    virtual bool SaveEdited(bool fromOk) = 0;
    // Whether the kind's own controls differ from the record.
    virtual bool OwnFieldsChanged() const { return false; }

    // Writes the dialog's values onto the record as its own file holds it now
    // and saves that; the record takes the values, and the file's name, only
    // when that save succeeded (HEditCommit::CommitFields).
    template <class Record>
    static bool SaveThroughCopy(Record *record, const std::function<void(Record &copy)> &write)
    {
        return HEditCommit::CommitFields<Record>(record, write, HEditCommit::OnCallerThread) == 1;
    }

    // The edit operation of a kind: the dialog on the record, 0 without showing
    // it when Init refuses the record, 1 when it ended accepted (the record
    // saved), -1 otherwise.
    template <class Dialog, class Record>
    static int EditRecord(Record *record)
    {
        Dialog dialog;
        if (!record || !dialog.Init(record))
            return 0;
        return dialog.exec() == QDialog::Accepted ? 1 : -1;
    }

    HEffectSettingForm ui;
    IHResourceFile *record_ = nullptr;
    bool modified_ = false;

private:
    void ShowSpeedControls(bool show);
    void ConnectSlotsByName();

    const Multiple multipleKind_;
    int effect_ = 0;
    int speed_ = 0;
    double multiple_ = 1.0;
    double hold_ = 0;
    bool noClear_ = false;
};

} // namespace Lumo
