/*
 * Builds the row's widgets and their layout: a top line of check box, picture, name block and
 * expand button, with the slider strip under it. Each widget that the row or its slots use gets an
 * object name and is kept in a member. Qt's parent chain owns them, so the struct holds plain
 * pointers and deletes nothing.
 */
#include "HPlayingListAreaPlayStateForm.h"

#include "areapanels/HPlayListImageButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

template<class Widget>
Widget *Named(QWidget *row, const char *name)
{
    auto *widget = new Widget(row);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// Once for a row: a second call would add a second set of widgets under the same names, while Qt
// keeps the row's first layout.
void HPlayingListAreaPlayStateForm::Build(QWidget *row)
{
    row->resize(563, 194);
    row->setStyleSheet(QStringLiteral("border-color: rgb(228, 228, 228);"));

    checkBox = Named<QCheckBox>(row, "checkBox");
    checkBox->setMinimumSize(15, 15);
    checkBox->setText(QString());
    auto *checkArea = new QWidget(row);
    checkArea->setMinimumWidth(20);
    auto *checkLayout = new QVBoxLayout(checkArea);
    checkLayout->setContentsMargins(0, 0, 0, 0);
    // This moves checkBox under checkArea; connecting by name still finds it, as Qt searches all
    // descendants.
    checkLayout->addWidget(checkBox);

    imageWidget = Named<QWidget>(row, "imageWidget");
    imageWidget->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    // In no layout: its size is the one its user sets, as OnInit does together with imageWidget's.
    labelImg = Named<HPlayListImageButton>(imageWidget, "labelImg");

    QFont nameFont = row->font();
    nameFont.setPointSize(9);
    labelName = Named<QLabel>(row, "labelName");
    labelName->setMinimumWidth(200);
    labelName->setWordWrap(false);
    labelName->setFont(nameFont);
    labelPlayDuration = Named<QLabel>(row, "labelPlayDuration");
    labelPlayDuration->setMinimumWidth(200);
    labelPlayDuration->setFont(nameFont);
    auto *nameBlock = new QVBoxLayout;
    nameBlock->addWidget(labelName);
    nameBlock->addWidget(labelPlayDuration);

    expandToolBtn = Named<QToolButton>(row, "expandToolBtn");
    expandToolBtn->setToolTip(QStringLiteral("Play/Pause"));
    expandToolBtn->setText(QString());
    expandToolBtn->setIconSize(QSize(24, 24));

    auto *top = new QHBoxLayout;
    top->addWidget(checkArea);
    top->addWidget(imageWidget);
    // The stretch of 1 gives the name block the spare width.
    top->addLayout(nameBlock, 1);
    top->addWidget(expandToolBtn);

    horizontalSlider = Named<QSlider>(row, "horizontalSlider");
    horizontalSlider->setOrientation(Qt::Horizontal);
    horizontalSlider->setMaximumHeight(15);
    auto *sliderStrip = new QWidget(row);
    sliderStrip->setMaximumHeight(30);
    auto *sliderLayout = new QHBoxLayout(sliderStrip);
    sliderLayout->setContentsMargins(0, 0, 0, 0);
    sliderLayout->addWidget(horizontalSlider);

    auto *outer = new QVBoxLayout(row);
    outer->setSpacing(2);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addLayout(top);
    outer->addWidget(sliderStrip);
}
