/*
 * Holds a row of seven split buttons and hands them out for others to connect; it performs no
 * split itself. The tool tips are kept as a list in the order of Buttons(), so they can be blanked
 * and put back by position. A language change renews that list and then blanks the buttons again
 * if they were blank.
 */
#include "HScreenSplitWidget.h"

#include "ui_HScreenSplitWidget.h"

#include <QEvent>

HScreenSplitWidget::HScreenSplitWidget(QWidget *parent)
    : QWidget(parent)
    , ui_(new Ui::HScreenSplitWidget)
{
    ui_->setupUi(this);
    SaveToolTips();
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
    toolTipsCleared_ = true;
    for (QToolButton *button : Buttons())
        button->setToolTip(QString());
}

// Relies on savedToolTips_ having one entry per button in the same order. After a language change
// these are the translated texts.
void HScreenSplitWidget::RestoreToolTips()
{
    toolTipsCleared_ = false;
    const QList<QToolButton *> buttons = Buttons();
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setToolTip(savedToolTips_[i]);
}

void HScreenSplitWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui_->retranslateUi(this);
        // The tips must be saved between the translation and the clearing: earlier would keep the
        // old language, later would save empty texts.
        SaveToolTips();
        if (toolTipsCleared_)
            ClearToolTips();
    }
    QWidget::changeEvent(event);
}

void HScreenSplitWidget::SaveToolTips()
{
    savedToolTips_.clear();
    for (QToolButton *button : Buttons())
        savedToolTips_ << button->toolTip();
}

// The one place that fixes the button order; saving and restoring both go through it.
QList<QToolButton *> HScreenSplitWidget::Buttons() const
{
    return {ui_->screen_split_1, ui_->screen_split_2, ui_->screen_split_3, ui_->screen_split_4,
            ui_->screen_split_5, ui_->screen_split_6, ui_->screen_split_7};
}
