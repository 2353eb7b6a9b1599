#pragma once

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;
class QWidget;

namespace Lumo {
class HResourcesTreeWidget;
}

// The widgets of the playlist editor, built on the dialog under the object
// names its slots are connected by: the name row, the entry list with its tool
// buttons, the basic and playback sections beside it and the OK/Cancel row.
class HPlayingListEditDialogForm
{
public:
    void SetupUi(QWidget *dialog);
    // The form's texts in the current language.
    void RetranslateUi(QWidget *dialog);

    QFrame *subCenterFrame;
    QLabel *listNameLabel;
    QLineEdit *nameLineEdit;
    QLabel *labelWarn;
    QLabel *playlistLabel;
    QToolButton *AddButton;
    QToolButton *upButton;
    QToolButton *downButton;
    QToolButton *deleteButton;
    QLabel *NameLabel;
    QToolButton *replaceButton;
    Lumo::HResourcesTreeWidget *treeWidget;
    QToolButton *basicAttrButton;
    QWidget *basicAttrWidget;
    QLabel *label_4;
    QSpinBox *opacitySpinBox;
    QCheckBox *keepRatioCheckBox;
    QToolButton *playAttrButton;
    QWidget *playAttrWidget;
    QRadioButton *byDurationRadioBtn;
    QRadioButton *byCountRadioBtn;
    QTimeEdit *timeEdit;
    QSpinBox *byCountSpinBox;
    QLabel *labTimes;
    QLabel *fadeInEffectLbl;
    QComboBox *fadeInComboBox;
    QLabel *fadeInTimeLbl;
    QSpinBox *fadeInTime;
    QLabel *fadeInSec;
    QLabel *fadeOutEffectLbl;
    QComboBox *fadeOutComboBox;
    QLabel *fadeOutTimeLbl;
    QSpinBox *fadeOutTime;
    QLabel *fadeOutSec;
    QPushButton *comfirmButton;
    QPushButton *cancelButton;

private:
    QHBoxLayout *NameRow();
    QWidget *Body();
    QWidget *ListHeader(QWidget *parent);
    QWidget *ListAndProperties(QWidget *parent);
    QWidget *BasicSection(QWidget *parent);
    QWidget *PlaybackSection(QWidget *parent);
    QWidget *PlayModeRows(QWidget *parent);
    QWidget *FadeRows(QWidget *parent);
    QWidget *ButtonRow(QWidget *parent);
};
