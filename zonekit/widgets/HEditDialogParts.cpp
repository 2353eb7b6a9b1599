/*
 * Builds and drives small widgets for edit dialogs without keeping any state of its own. A style
 * button's state lives in a property on the button, and the containers built here take over the
 * widgets placed in them.
 */
#include "HEditDialogParts.h"

#include "HMosaicWidget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>

namespace {
const int smallestFontSize = 6;
const int largestFontSize = 99;
const char *const stateProperty = "customerProperty";
const int buttonSide = 24;
} // namespace

void HEditDialogParts::FillFontSizes(QComboBox *box)
{
    // Both ends are included, which gives 94 items; the item for size s is at index s - 6 in a box
    // that was empty.
    for (int size = smallestFontSize; size <= largestFontSize; ++size)
        box->addItem(QString::number(size));
}

int HEditDialogParts::FontSize(const QString &text)
{
    bool isNumber = false;
    const int size = text.toInt(&isNumber);
    // Text that is not wholly a number fails the conversion: "12" gives 12, while "12px", "0",
    // "-3" and an empty text give 0.
    return isNumber && size > 0 ? size : 0;
}

void HEditDialogParts::SetStyleState(QAbstractButton *button, bool on)
{
    button->setChecked(on);
    button->setProperty(stateProperty, on);
}

bool HEditDialogParts::ToggleStyleState(QAbstractButton *button)
{
    // Reads the property and not isChecked(), because a click on a checkable button has already
    // flipped the check mark. A button whose property was never set reads as off, so its first
    // toggle turns it on.
    const bool on = !button->property(stateProperty).toBool();
    SetStyleState(button, on);
    return on;
}

QScrollArea *HEditDialogParts::PreviewArea(QWidget *parent, QLabel *picture)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    // Lets the backdrop grow with the viewport, which gives the spacers room to centre the
    // picture.
    area->setWidgetResizable(true);
    // Needs no parent here, since setWidget below hands it to the scroll area.
    auto *backdrop = new HMosaicWidget;
    backdrop->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *grid = new QGridLayout(backdrop);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    // The layout moves the picture under the backdrop, so it is then destroyed with the preview
    // area.
    grid->addWidget(picture, 1, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    area->setWidget(backdrop);
    return area;
}

QToolButton *HEditDialogParts::SquareButton(QWidget *parent, const char *name)
{
    auto *button = Make<QToolButton>(parent, name);
    button->setFixedSize(buttonSide, buttonSide);
    return button;
}

QWidget *HEditDialogParts::Row(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets) {
        widget->setParent(row);
        layout->addWidget(widget);
    }
    // The stretch takes the spare width, so the widgets stay packed to the left.
    layout->addStretch();
    return row;
}
