/*
 * Offers a width and a height between fixed minimums and the source's size. The getters read the
 * spin boxes directly, so they give the current values after Cancel too, and the caller has to
 * look at the result first.
 */
#include "HImageOptimization.h"

#include "HDialogForm.h"
#include "ui_HImageOptimization.h"

namespace {

const int MinWidth = 20;
const int MinHeight = 10;

} // namespace

HImageOptimization::HImageOptimization(int width, int height, QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HImageOptimization>())
{
    InstallForm(this, *ui);
    SetTitle(tr("Image Optimization"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->pushButtonOK, &QToolButton::clicked, this, &HImageOptimization::on_pushButtonOK_clicked);
    connect(ui->pushButtonCancel, &QToolButton::clicked, this, &HImageOptimization::on_pushButtonCancel_clicked);
    SetSize(width, height);
}

HImageOptimization::~HImageOptimization() = default;

void HImageOptimization::SetSize(int width, int height)
{
    // The range goes first, because setValue clamps to the range in force; a larger source would
    // otherwise be cut to the old maximum.
    ui->widthSpinBox->setRange(MinWidth, width);
    ui->widthSpinBox->setValue(width);
    ui->heightSpinBox->setRange(MinHeight, height);
    ui->heightSpinBox->setValue(height);
}

int HImageOptimization::GetWidth() const
{
    return ui->widthSpinBox->value();
}

int HImageOptimization::GetHeight() const
{
    return ui->heightSpinBox->value();
}

void HImageOptimization::RetranslateUi()
{
    ui->retranslateUi(this);
    SetTitle(tr("Image Optimization"));
}

void HImageOptimization::on_pushButtonOK_clicked()
{
    accept();
}

void HImageOptimization::on_pushButtonCancel_clicked()
{
    // QDialog::Rejected is 0, so a caller that takes any nonzero result for OK would misread this.
    done(-1);
}
