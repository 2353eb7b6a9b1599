#include "HMessageDialog.h"

#include "ui_HMessageDialog.h"

HMessageDialog::HMessageDialog(QWidget *parent, const QString &title, const QString &message, const QString &buttonText)
    : HBaseDialog(parent)
    , ui_(new Ui::HMessageDialog)
{
    ui_->setupUi(this);
    SetContent(ui_->subCenterFrame);
    SetTitle(tr("Tips"));
    connect(ui_->pushButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The title label keeps the generic title; the window title names the notice.
    setWindowTitle(title);
    ui_->label_Message->setText(message);
    ui_->pushButtonOK->setText(buttonText);
}

HMessageDialog::~HMessageDialog()
{
    delete ui_;
}
