/*
 * Turns clicks on the zoom strip into signals and shows the zoom it is told; it keeps no current
 * zoom and moves no canvas itself. The two zoom buttons go through slots that send a step of 1 or
 * -1, while the other four forward their click straight to a signal. The way back is
 * UpdatedScaleText, which the strip does not call, so the label keeps its first text until a scale
 * is reported.
 */
#include "HScalButtonWin.h"

#include "ui_HScalButtonWin.h"

#include <cmath>

HScalButtonWin::HScalButtonWin(QWidget *parent)
    : QFrame(parent)
    , ui_(new Ui::HScalButtonWin)
{
    ui_->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // A window of its own: the canvas presents into a native viewport beside it,
    // which would cover a strip painted by the scroll area.
    setAttribute(Qt::WA_NativeWindow);
    // Nothing shows through a native window: it takes the canvas's clear colour.
    setStyleSheet("QFrame#HScalButtonWin { background-color: rgb(14, 16, 19); }");
    SetIcons();
    ui_->labelScalValue->setText(QString::number(initialScaleValue_) + "%");

    connect(ui_->toolButtonUp, &QToolButton::clicked, this, &HScalButtonWin::ScalUpButtonClickedSlot);
    connect(ui_->toolButtonDown, &QToolButton::clicked, this, &HScalButtonWin::ScalDownButtonClickedSlot);
    connect(ui_->toolButtonReset, &QToolButton::clicked, this, &HScalButtonWin::BackToOriginSignal);
    // The button's checked state travels along as grabMode.
    connect(ui_->toolButtonGrab, &QToolButton::clicked, this, &HScalButtonWin::GrabModeSignal);
    connect(ui_->toolButtonFull, &QToolButton::clicked, this, &HScalButtonWin::ShowFullSignal);
    connect(ui_->toolButtonFill, &QToolButton::clicked, this, &HScalButtonWin::FillIntersectWindowsSignal);
}

HScalButtonWin::~HScalButtonWin()
{
    delete ui_;
}

void HScalButtonWin::RetranslateUi()
{
    ui_->retranslateUi(this);
}

void HScalButtonWin::ScalUpButtonClickedSlot()
{
    emit ScalValueChangeSignal(1);
}

void HScalButtonWin::ScalDownButtonClickedSlot()
{
    emit ScalValueChangeSignal(-1);
}

void HScalButtonWin::ResetScalButtonClickedSlot()
{
    emit ResetScalValueChangeSignal();
}

void HScalButtonWin::UpdatedScaleText(float scale)
{
    const float sixteenths = scale * 16;
    // 0.5 gives 8 and shows "8/16"; 0.3 gives about 4.8 and shows "30%"; 1 is kept out of the
    // fractions and shows "100%". Under one sixteenth the percentage is used too: 0.03125 gives
    // 0.5 and shows "3.125%".
    const bool wholeSixteenths = scale > 0 && scale < 1 && sixteenths >= 1 && std::floor(sixteenths) == sixteenths;
    if (wholeSixteenths)
        ui_->labelScalValue->setText(QString("%1/16").arg(static_cast<int>(sixteenths)));
    else
        ui_->labelScalValue->setText(QString::number(scale * 100, 'g', 6) + "%");
}

void HScalButtonWin::SetIcons()
{
    const struct { QToolButton *button; const char *file; } icons[] = {
        {ui_->toolButtonFill, "fill"},  {ui_->toolButtonFull, "full"}, {ui_->toolButtonReset, "origin"},
        {ui_->toolButtonUp, "zoom_in"}, {ui_->toolButtonDown, "zoom_out"}, {ui_->toolButtonGrab, "grab"},
    };
    for (const auto &icon : icons)
        icon.button->setIcon(QIcon(QString(":/Stagecore/ScalButton/%1.svg").arg(icon.file)));
}
