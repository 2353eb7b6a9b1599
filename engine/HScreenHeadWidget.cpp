/*
 * Passes clicks on its two buttons on as signals; the slots need no connect call because setupUi
 * joins them by name, so renaming a button or a slot breaks the link.
 */
#include "HScreenHeadWidget.h"

#include "ui_HScreenHeadWidget.h"

HScreenHeadWidget::HScreenHeadWidget(QWidget *parent)
    : QWidget(parent)
    , ui_(new Ui::HScreenHeadWidget)
{
    ui_->setupUi(this);
    ui_->toolButtonAdd->hide();
    ui_->toolButtonExpand->hide();
}

HScreenHeadWidget::~HScreenHeadWidget()
{
    delete ui_;
}

void HScreenHeadWidget::on_toolButtonAdd_clicked()
{
    emit ScreenAddSignal();
}

void HScreenHeadWidget::on_toolButtonExpand_clicked()
{
    collapsed_ = !collapsed_;
    ui_->toolButtonExpand->setIcon(QIcon(collapsed_ ? "images/arrow-right.png" : "images/arrow-down.png"));
    emit ScreenExpandSignal();
}
