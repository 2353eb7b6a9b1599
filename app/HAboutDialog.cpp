#include "HAboutDialog.h"

#include "HDialogForm.h"
#include "HBuildInfo.h"
#include "ui_HAboutDialog.h"

#include <QPixmap>

namespace {

const char *const makerSite = "https://www.lumaris.example";

} // namespace

HAboutDialog::HAboutDialog(QWidget *parent)
    : HRetranslatableDialog(parent)
    , ui(std::make_unique<Ui::HAboutDialog>())
{
    InstallForm(this, *ui);
    SetTitle(tr("About Lumaris"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->labelLogo->setPixmap(QPixmap(":/images/Lumaris Pro.png"));
    FillFixedTexts();
    ui->labelLNK->setText(QStringLiteral("<a style=\"color:#6EA8FE\" href=\"%1\">%1</a>").arg(makerSite));
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &HAboutDialog::on_pushButtonOk_clicked);
}

HAboutDialog::~HAboutDialog() = default;

QString HAboutDialog::VersionText()
{
    return "V" + HBuildInfo::Version() + "(" + HBuildInfo::BuildId() + ")";
}

void HAboutDialog::RetranslateUi()
{
    // Read before retranslateUi, which may overwrite the label with the form's text.
    const QString link = ui->labelLNK->text();
    // The generated code puts the form's own window properties, such as its title, on this
    // throwaway widget instead of the dialog.
    QWidget top;
    ui->retranslateUi(&top);
    ui->labelLNK->setText(link);
    FillFixedTexts();
    SetTitle(tr("About Lumaris"));
}

void HAboutDialog::FillFixedTexts()
{
    ui->labelCopy->setText("< font >&#169;</font>");
    ui->labelVersion->setText(VersionText());
}

void HAboutDialog::on_pushButtonOk_clicked()
{
    close();
}
