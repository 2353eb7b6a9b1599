/*
 * Runs the form for a new display port and leaves the judging to its owner, who reaches the
 * widgets through the accessors. exec() resets the row and the tip, then starts the modal loop; a
 * click in the table records a row, and OK is refused while the name tip is on screen. The form's
 * texts and the title are set together, at construction and at each language switch.
 */
#include "HScreenAddDialog.h"

#include "ClearHoverLook.h"
#include "ui_HScreenAddDialog.h"

#include <QEvent>

// The base gets no parent, so whoever creates the dialog must delete it.
HScreenAddDialog::HScreenAddDialog(QWidget *)
    : HBaseDialog(nullptr)
    , ui_(new Ui::HScreenAddDialog)
{
    ui_->setupUi(this);
    SetContent(ui_->subCenterFrame);
    RetranslateUi();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    SetUpTable();

    connect(ui_->tableWidget, &QTableWidget::cellClicked, this, [this](int row, int) { selectedRow = row; });
    connect(ui_->pushButtonOK, &QPushButton::clicked, this, &HScreenAddDialog::AcceptUnlessTipShown);
    connect(ui_->pushButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

HScreenAddDialog::~HScreenAddDialog()
{
    delete ui_;
}

QTableWidget *HScreenAddDialog::GetTableWidget() const
{
    return ui_->tableWidget;
}

QLineEdit *HScreenAddDialog::GetNameEdit() const
{
    return ui_->lineEditName;
}

QSpinBox *HScreenAddDialog::GetWidthSpinBox() const
{
    return ui_->spinBoxWidth;
}

QSpinBox *HScreenAddDialog::GetHeightSpinBox() const
{
    return ui_->spinBoxHeight;
}

void HScreenAddDialog::HideNameTips()
{
    ui_->label_NameValidTips->hide();
}

void HScreenAddDialog::ShowNameTips(QString text)
{
    ui_->label_NameValidTips->setText(text);
    ui_->label_NameValidTips->show();
}

int HScreenAddDialog::exec()
{
    // Row 0 counts as the choice until the operator clicks a cell, as only cellClicked moves it.
    selectedRow = 0;
    HideNameTips();
    ClearHoverLook({ui_->pushButtonCancel, ui_->pushButtonOK});
    return QDialog::exec();
}

void HScreenAddDialog::SetUpTable()
{
    QTableWidget *table = ui_->tableWidget;
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(0);
    table->verticalHeader()->setMinimumSectionSize(0);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void HScreenAddDialog::AcceptUnlessTipShown()
{
    // isVisible() is also false while the dialog itself is hidden, so this test means something
    // only during a run.
    if (!ui_->label_NameValidTips->isVisible())
        accept();
}

void HScreenAddDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    HBaseDialog::changeEvent(event);
}

void HScreenAddDialog::RetranslateUi()
{
    ui_->retranslateUi(this);
    SetTitle(tr("Add display port"));
}
