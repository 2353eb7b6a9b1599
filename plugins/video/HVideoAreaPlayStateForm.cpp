/*
 * Builds the row's widget tree in code: a check box at the left, and at the right the thumbnail
 * with its two text lines above the seek slider. Build makes the outer parts and calls one helper
 * for each block, which stores the widgets the row needs later in the form's pointers. Those
 * pointers own nothing: the widgets are children of the row and are deleted with it. Build must
 * run once, before the row touches a pointer or connects slots by name.
 */
#include "HVideoAreaPlayStateForm.h"

#include "HVideoImageButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Sets the object name together with the parent, since automatic connection searches the row's
// children by name: "horizontalSlider" is what binds on_horizontalSlider_valueChanged.
template<class Widget>
Widget *Named(QWidget *parent, const char *name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QWidget *ThumbnailBlock(HVideoAreaPlayStateForm &form, QWidget *row)
{
    auto *block = Named<QWidget>(row, "widget_2");
    form.imageWidget = Named<QWidget>(block, "imageWidget");
    form.imageWidget->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    auto *imageLayout = new QVBoxLayout(form.imageWidget);
    imageLayout->setSpacing(0);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    form.labelImg = Named<HVideoImageButton>(form.imageWidget, "labelImg");
    imageLayout->addWidget(form.labelImg);

    auto *texts = Named<QWidget>(block, "widget_4");
    auto *textLayout = new QVBoxLayout(texts);
    textLayout->setSpacing(0);
    textLayout->setContentsMargins(0, 0, 0, 0);
    form.labelName = Named<QLabel>(texts, "labelName");
    form.labelName->setWordWrap(false);
    form.labelPlayDuration = Named<QLabel>(texts, "labelPlayDuration");
    textLayout->addWidget(form.labelName);
    textLayout->addWidget(form.labelPlayDuration);

    auto *layout = new QHBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form.imageWidget);
    layout->addWidget(texts);
    return block;
}

QWidget *SliderBlock(HVideoAreaPlayStateForm &form, QWidget *row)
{
    auto *block = Named<QWidget>(row, "widget_3");
    // 16777215 is Qt's largest widget size, so the width is unlimited and just the height is
    // capped.
    block->setMaximumSize(16777215, 30);
    form.horizontalSlider = Named<QSlider>(block, "horizontalSlider");
    form.horizontalSlider->setOrientation(Qt::Horizontal);
    form.horizontalSlider->setMaximumSize(16777215, 15);
    auto *layout = new QHBoxLayout(block);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->addWidget(form.horizontalSlider);
    return block;
}

} // namespace

void HVideoAreaPlayStateForm::Build(QWidget *row)
{
    row->setObjectName(QStringLiteral("HVideoAreaPlayState"));
    row->resize(563, 194);
    row->setStyleSheet(QStringLiteral("border-color: rgb(228, 228, 228);"));

    auto *checkArea = Named<QWidget>(row, "ckWidget");
    checkBox = Named<QCheckBox>(checkArea, "checkBox");
    checkBox->setText(QString());
    auto *checkLayout = new QHBoxLayout(checkArea);
    checkLayout->setContentsMargins(5, 0, 0, 0);
    checkLayout->addWidget(checkBox);

    auto *rightSide = new QVBoxLayout;
    // A margin of -1 keeps the style's default for that side; the 0 lets the slider block reach
    // the bottom edge.
    rightSide->setContentsMargins(-1, -1, -1, 0);
    rightSide->addWidget(ThumbnailBlock(*this, row));
    rightSide->addWidget(SliderBlock(*this, row));

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, -1, -1, -1);
    top->addWidget(checkArea);
    top->addLayout(rightSide);
    // Index 1 is the right side. The check box area keeps stretch 0, so spare width goes to the
    // thumbnail, texts and slider.
    top->setStretch(1, 5);

    auto *outer = new QVBoxLayout(row);
    outer->setSpacing(2);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addLayout(top);
}
