/*
 * Reports a click on the plus button or a press on the entry around it through one signal that
 * carries the entry's type.
 */
#include "HAddListItemWidget.h"

#include "ui_HAddListItemWidget.h"

HAddListItemWidget::HAddListItemWidget(int type, QSize fixedSize, QWidget *parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::HAddListItemWidget>())
    , type_(type)
{
    // Also connects on_toolButtonAdd_clicked by its name, so the slot and the button must keep
    // matching names.
    ui_->setupUi(this);
    setFixedSize(fixedSize);
    applyLabelText();
}

HAddListItemWidget::~HAddListItemWidget() = default;

void HAddListItemWidget::RetranslateUi()
{
    ui_->retranslateUi(this);
    // Runs last, as retranslateUi may put the form's text back.
    applyLabelText();
}

void HAddListItemWidget::on_toolButtonAdd_clicked()
{
    emit AddItemButtonClickSignal(type_);
}

void HAddListItemWidget::mousePressEvent(QMouseEvent *event)
{
    emit AddItemButtonClickSignal(type_);
    QWidget::mousePressEvent(event);
}

void HAddListItemWidget::applyLabelText()
{
    ui_->label->setText(type_ == 0 ? tr("Click to Save Plan As") : tr("Click to Add Resource"));
}
