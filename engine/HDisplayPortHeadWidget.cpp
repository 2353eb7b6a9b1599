/*
 * Builds the head row from its form, keeps the add button hidden and disabled, and passes clicks
 * on as signals through slots that setupUi connects by name.
 */
#include "HDisplayPortHeadWidget.h"

#include "ui_HDisplayPortHeadWidget.h"

HDisplayPortHeadWidget::HDisplayPortHeadWidget(QWidget *parent)
    : QWidget(parent)
    , ui_(new Ui::HDisplayPortHeadWidget)
{
    ui_->setupUi(this);
    ui_->toolButtonAdd->hide();
    ui_->toolButtonAdd->setEnabled(false);
}

HDisplayPortHeadWidget::~HDisplayPortHeadWidget()
{
    delete ui_;
}

void HDisplayPortHeadWidget::on_toolButtonAdd_clicked()
{
    emit DisplayPortAddSignal();
}

void HDisplayPortHeadWidget::on_toolButtonExpand_clicked()
{
    emit DisplayPortExpandSignal();
}
