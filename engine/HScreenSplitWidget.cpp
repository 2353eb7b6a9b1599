#include "HScreenSplitWidget.h"

#include "ui_HScreenSplitWidget.h"

HScreenSplitWidget::HScreenSplitWidget(QWidget *parent)
    : QWidget(parent)
    , ui_(new Ui::HScreenSplitWidget)
{
    ui_->setupUi(this);
    for (QToolButton *button : Buttons())
        savedToolTips_ << button->toolTip();
}

HScreenSplitWidget::~HScreenSplitWidget()
{
    delete ui_;
}

QToolButton *HScreenSplitWidget::GetSplit1x1Button() const
{
    return ui_->screen_split_1;
}

QToolButton *HScreenSplitWidget::GetSplit1x2Button() const
{
    return ui_->screen_split_2;
}

QToolButton *HScreenSplitWidget::GetSplit1x3Button() const
{
    return ui_->screen_split_3;
}

QToolButton *HScreenSplitWidget::GetSplit2x2Button() const
{
    return ui_->screen_split_4;
}

QToolButton *HScreenSplitWidget::GetSplit2x1Button() const
{
    return ui_->screen_split_5;
}

QToolButton *HScreenSplitWidget::GetSplit3x1Button() const
{
    return ui_->screen_split_6;
}

QToolButton *HScreenSplitWidget::GetCustomSplitButton() const
{
    return ui_->screen_split_7;
}

void HScreenSplitWidget::ClearToolTips()
{
    for (QToolButton *button : Buttons())
        button->setToolTip(QString());
}

void HScreenSplitWidget::RestoreToolTips()
{
    const QList<QToolButton *> buttons = Buttons();
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setToolTip(savedToolTips_[i]);
}

QList<QToolButton *> HScreenSplitWidget::Buttons() const
{
    return {ui_->screen_split_1, ui_->screen_split_2, ui_->screen_split_3, ui_->screen_split_4,
            ui_->screen_split_5, ui_->screen_split_6, ui_->screen_split_7};
}
