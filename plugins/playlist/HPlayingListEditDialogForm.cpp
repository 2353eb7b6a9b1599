/*
 * Builds the playlist editor's widgets in code and keeps pointers to those the dialog drives.
 * SetupUi works from the outside in: the name row, then the body with the list header, the list
 * beside its properties, and the button row. A builder creates its part under the given parent,
 * stores the widgets in members and returns the part for the caller to place. RetranslateUi comes
 * last, since it writes to widgets the builders have made. The object names matter: the dialog
 * connects its slots by them, so a name and its on_<name>_<signal> slot must change together.
 */
#include "HPlayingListEditDialogForm.h"

#include "views/HResourcesTreeWidget.h"
#include "widgets/HEditDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

using Parts = HEditDialogParts;

// Looks texts up in the dialog's own translation context, so the form and the dialog share one
// set. A text without a translation comes back unchanged.
QString Tr(const char *text)
{
    return QCoreApplication::translate("HPlayingListEditDialog", text);
}

// A layout under its name on `widget`; a negative margin keeps the style's.
template<class Layout>
Layout *Laid(QWidget *widget, const char *name, int left, int top, int right, int bottom, int spacing = -1)
{
    auto *layout = new Layout(widget);
    layout->setObjectName(QLatin1String(name));
    // Read after the layout is installed on the widget, because the default margins come from that
    // widget's style. With a style margin of 9, the arguments -1, 18, -1, -1 give 9, 18, 9, 9.
    const QMargins style = layout->contentsMargins();
    layout->setContentsMargins(left < 0 ? style.left() : left, top < 0 ? style.top() : top,
                               right < 0 ? style.right() : right, bottom < 0 ? style.bottom() : bottom);
    // Zero is a real spacing and is applied; only a negative value leaves the style's.
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

// Takes up spare width and pushes its neighbours aside. Each call makes a new one, because the
// layout it is added to owns it.
QSpacerItem *Stretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QToolButton *ListButton(QWidget *parent, const char *name)
{
    auto *button = Parts::Make<QToolButton>(parent, name);
    button->setMinimumSize(18, 18);
    return button;
}

QPushButton *DialogButton(QWidget *parent, const char *name)
{
    auto *button = Parts::Make<QPushButton>(parent, name);
    button->setMinimumSize(90, 40);
    // Starts from the button's own font, so that only the size changes and the family and weight
    // stay.
    QFont font = button->font();
    font.setPointSize(11);
    button->setFont(font);
    return button;
}

// The section's title button beside an expanding spacer.
QWidget *SectionTitle(QWidget *parent, const char *rowName, const char *layoutName, int top, QToolButton *&button,
                      const char *buttonName)
{
    auto *row = Parts::Make<QWidget>(parent, rowName);
    auto *layout = Laid<QHBoxLayout>(row, layoutName, -1, top, -1, 0);
    // `button` refers to the caller's member, so the member is set by the time this function
    // returns.
    button = Parts::Make<QToolButton>(row, buttonName);
    button->setMinimumHeight(28);
    layout->addWidget(button);
    // Without the spacer nothing would hold the button at the left edge of the row.
    layout->addItem(Stretch());
    return row;
}

// Equal limits pin the width and leave the height to the layout.
void FixWidth(QWidget *widget, int width)
{
    widget->setMinimumWidth(width);
    widget->setMaximumWidth(width);
}

// The object names for one fade row. FadeRows fills them by position, so the field order is part
// of the contract: a combo name in the place of the time name would compile, yet the dialog's
// slots would no longer find their controls.
struct FadeNames {
    const char *row, *layout, *effectLabel, *combo, *timeLabel, *time, *seconds;
};

// One fade row: effect label, effect choice, time label, seconds 0 to 4, unit.
QWidget *FadeRow(QWidget *parent, const FadeNames &names, QLabel *&effectLabel, QComboBox *&combo,
                 QLabel *&timeLabel, QSpinBox *&time, QLabel *&seconds)
{
    // The reference parameters are the form's members; each is filled here, so one function serves
    // both the fade-in and the fade-out row.
    auto *row = Parts::Make<QWidget>(parent, names.row);
    row->setMinimumHeight(30);
    auto *layout = Laid<QHBoxLayout>(row, names.layout, -1, 0, -1, 0);
    effectLabel = Parts::Make<QLabel>(row, names.effectLabel);
    FixWidth(effectLabel, 90);
    combo = Parts::Make<QComboBox>(row, names.combo);
    combo->setMinimumSize(140, 30);
    // Two blank entries hold the places for the texts from RetranslateUi, as setItemText changes
    // nothing at an index that does not exist. The index is also the value stored as the row's
    // effect.
    combo->addItems({QString(), QString()});
    timeLabel = Parts::Make<QLabel>(row, names.timeLabel);
    timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    time = Parts::Make<QSpinBox>(row, names.time);
    time->setMinimumSize(80, 30);
    // A longer stored fade would be shown as 4, since a spin box limits the value it is given.
    time->setRange(0, 4);
    seconds = Parts::Make<QLabel>(row, names.seconds);
    // The order here is the order on screen, from left to right.
    for (QWidget *widget : std::initializer_list<QWidget *>{effectLabel, combo, timeLabel, time, seconds})
        layout->addWidget(widget);
    return row;
}

} // namespace

void HPlayingListEditDialogForm::SetupUi(QWidget *dialog)
{
    dialog->setObjectName(QStringLiteral("HPlayingListEditDialog"));
    dialog->resize(1056, 743);
    dialog->setMouseTracking(true);
    // The frame becomes the content of the frameless dialog, which lays it out.
    subCenterFrame = Parts::Make<QFrame>(dialog, "subCenterFrame");
    subCenterFrame->setFrameShape(QFrame::StyledPanel);
    subCenterFrame->setFrameShadow(QFrame::Raised);
    // The frame has to exist by now: NameRow and Body both make their widgets as its children.
    auto *column = Laid<QVBoxLayout>(subCenterFrame, "verticalLayout_11", -1, 18, -1, -1);
    column->addLayout(NameRow());
    column->addWidget(Body());
    RetranslateUi(dialog);
}

QHBoxLayout *HPlayingListEditDialogForm::NameRow()
{
    listNameLabel = Parts::Make<QLabel>(subCenterFrame, "listNameLabel");
    nameLineEdit = Parts::Make<QLineEdit>(subCenterFrame, "nameLineEdit");
    FixWidth(nameLineEdit, 292);
    nameLineEdit->setMinimumHeight(30);
    // Starts without text, and RetranslateUi gives it none, so no warning is visible until one is
    // set.
    labelWarn = Parts::Make<QLabel>(subCenterFrame, "labelWarn");
    labelWarn->setMinimumWidth(50);
    labelWarn->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    // Made without a parent, as the frame already has its own layout; addLayout in SetupUi adopts
    // it. The widgets of this row are therefore direct children of the frame.
    auto *layout = new QHBoxLayout;
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(9, 0, 0, 0);
    layout->addWidget(listNameLabel);
    layout->addItem(new QSpacerItem(15, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->addWidget(nameLineEdit);
    layout->addWidget(labelWarn);
    layout->addItem(Stretch());
    return layout;
}

QWidget *HPlayingListEditDialogForm::Body()
{
    auto *body = Parts::Make<QWidget>(subCenterFrame, "widget");
    auto *layout = Laid<QVBoxLayout>(body, "verticalLayout_5", 0, 5, -1, -1);
    layout->addWidget(ListHeader(body));
    // The stretch of 1 gives all spare height to the list and its properties, while the header
    // above and the buttons below keep their own.
    layout->addWidget(ListAndProperties(body), 1);
    layout->addWidget(ButtonRow(body));
    return body;
}

QWidget *HPlayingListEditDialogForm::ListHeader(QWidget *parent)
{
    auto *header = Parts::Make<QWidget>(parent, "widget_4");
    auto *layout = Laid<QHBoxLayout>(header, "horizontalLayout_6", 0, 0, 0, 0);

    auto *tools = Parts::Make<QWidget>(header, "widget_5");
    // Keeps the left part, with the list's buttons, at least 477 wide however long the name shown
    // on the right is.
    tools->setMinimumWidth(477);
    auto *toolsLayout = Laid<QHBoxLayout>(tools, "horizontalLayout_2", -1, -1, -1, 4);
    playlistLabel = Parts::Make<QLabel>(tools, "playlistLabel");
    AddButton = ListButton(tools, "AddButton");
    upButton = ListButton(tools, "upButton");
    downButton = ListButton(tools, "downButton");
    deleteButton = ListButton(tools, "deleteButton");
    for (QWidget *widget : std::initializer_list<QWidget *>{playlistLabel, AddButton, upButton, downButton,
                                                             deleteButton})
        toolsLayout->addWidget(widget);

    auto *shown = Parts::Make<QWidget>(header, "widget_6");
    auto *shownLayout = Laid<QHBoxLayout>(shown, "horizontalLayout_3", -1, -1, -1, 4);
    // Gets neither text nor a width here. The dialog puts the current row's name in it and sets
    // its width in FitShownName, which leaves room for replaceButton.
    NameLabel = Parts::Make<QLabel>(shown, "NameLabel");
    NameLabel->setMinimumHeight(30);
    NameLabel->setWordWrap(true);
    replaceButton = Parts::Make<QToolButton>(shown, "replaceButton");
    shownLayout->addWidget(NameLabel);
    shownLayout->addWidget(replaceButton);

    layout->addWidget(tools);
    layout->addWidget(shown);
    return header;
}

QWidget *HPlayingListEditDialogForm::ListAndProperties(QWidget *parent)
{
    auto *both = Parts::Make<QWidget>(parent, "widget_7");
    auto *layout = Laid<QHBoxLayout>(both, "horizontalLayout_4", 2, -1, -1, -1);

    auto *list = Parts::Make<QWidget>(both, "widget_2");
    auto *listLayout = Laid<QVBoxLayout>(list, "verticalLayout_3", -1, 0, -1, 0);
    treeWidget = Parts::Make<Lumo::HResourcesTreeWidget>(list, "treeWidget");
    treeWidget->setMouseTracking(true);
    // One row at a time, in line with the move and delete buttons, which act on the current row.
    treeWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    // Stands in until the dialog's SetUpTree sets the real header with its columns; the tree then
    // deletes this one.
    auto *placeholder = new QTreeWidgetItem;
    placeholder->setText(0, QStringLiteral("1"));
    treeWidget->setHeaderItem(placeholder);
    listLayout->addWidget(treeWidget);

    auto *properties = Parts::Make<QWidget>(both, "attributeWidget");
    auto *propertiesLayout = Laid<QVBoxLayout>(properties, "verticalLayout_4", -1, -1, -1, -1, 2);
    propertiesLayout->addWidget(BasicSection(properties));
    propertiesLayout->addWidget(PlaybackSection(properties));
    // The filler keeps both sections at the top.
    auto *filler = Parts::Make<QWidget>(properties, "widget_9");
    Laid<QVBoxLayout>(filler, "verticalLayout_10", -1, -1, -1, -1)
        ->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Stretch 1 against 0 for the two sections: the filler takes the spare height, also when a
    // section is folded.
    propertiesLayout->addWidget(filler, 1);

    layout->addWidget(list);
    layout->addWidget(properties);
    return both;
}

QWidget *HPlayingListEditDialogForm::BasicSection(QWidget *parent)
{
    auto *section = Parts::Make<QWidget>(parent, "widget_15");
    auto *layout = Laid<QVBoxLayout>(section, "verticalLayout_6", -1, -1, -1, 9, 6);
    // The title is a sibling of basicAttrWidget and not its child, so hiding that widget folds the
    // section and leaves the button in reach.
    layout->addWidget(SectionTitle(section, "widget_11", "horizontalLayout_5", 2, basicAttrButton, "basicAttrButton"));

    basicAttrWidget = Parts::Make<QWidget>(section, "basicAttrWidget");
    auto *rows = Laid<QVBoxLayout>(basicAttrWidget, "verticalLayout", -1, 0, -1, 0, 12);
    auto *opacityRow = Parts::Make<QWidget>(basicAttrWidget, "widget_12");
    auto *opacityLayout = Laid<QHBoxLayout>(opacityRow, "horizontalLayout_7", -1, 0, -1, 0);
    label_4 = Parts::Make<QLabel>(opacityRow, "label_4");
    label_4->setMinimumWidth(80);
    opacitySpinBox = Parts::Make<QSpinBox>(opacityRow, "opacitySpinBox");
    opacitySpinBox->setMinimumSize(80, 30);
    // The 100 that a newly added entry gets is the top of this range.
    opacitySpinBox->setRange(0, 100);
    opacityLayout->addWidget(label_4);
    opacityLayout->addWidget(opacitySpinBox);
    opacityLayout->addItem(Stretch());
    auto *ratioRow = Parts::Make<QWidget>(basicAttrWidget, "widget_13");
    auto *ratioLayout = Laid<QHBoxLayout>(ratioRow, "horizontalLayout_8", -1, 0, -1, 0);
    keepRatioCheckBox = Parts::Make<QCheckBox>(ratioRow, "keepRatioCheckBox");
    keepRatioCheckBox->setMinimumWidth(80);
    ratioLayout->addWidget(keepRatioCheckBox);
    ratioLayout->addItem(Stretch());
    rows->addWidget(opacityRow);
    rows->addWidget(ratioRow);
    layout->addWidget(basicAttrWidget);
    return section;
}

QWidget *HPlayingListEditDialogForm::PlaybackSection(QWidget *parent)
{
    auto *section = Parts::Make<QWidget>(parent, "widget_10");
    auto *layout = Laid<QVBoxLayout>(section, "verticalLayout_8", -1, 0, -1, -1, 9);
    QWidget *title = SectionTitle(section, "widget_14", "horizontalLayout_10", 9, playAttrButton, "playAttrButton");
    // Leaves room for the 9 of top margin and the button's 28, 37 together, and stops the title
    // from growing when the section is taller than it needs to be.
    title->setMaximumHeight(40);
    layout->addWidget(title);

    // Holds the play mode and both fades, so that hiding this one widget folds the whole section
    // under its title.
    playAttrWidget = Parts::Make<QWidget>(section, "playAttrWidget");
    auto *rows = Laid<QVBoxLayout>(playAttrWidget, "verticalLayout_2", -1, 0, -1, 0, 12);
    rows->addWidget(PlayModeRows(playAttrWidget));
    rows->addWidget(FadeRows(playAttrWidget));
    layout->addWidget(playAttrWidget);
    return section;
}

QWidget *HPlayingListEditDialogForm::PlayModeRows(QWidget *parent)
{
    auto *modes = Parts::Make<QWidget>(parent, "widget_3");
    auto *layout = Laid<QHBoxLayout>(modes, "horizontalLayout_12", 5, 0, -1, 0, 6);

    // The two radio buttons share this parent, so they exclude each other.
    auto *choice = Parts::Make<QWidget>(modes, "widget_16");
    // Both columns, the choices here and their values below, list duration first and count second
    // with the same spacing of 12, so that each button stands beside its value.
    auto *choiceLayout = Laid<QVBoxLayout>(choice, "verticalLayout_7", -1, 0, 0, 0, 12);
    byDurationRadioBtn = Parts::Make<QRadioButton>(choice, "byDurationRadioBtn");
    byCountRadioBtn = Parts::Make<QRadioButton>(choice, "byCountRadioBtn");
    // At least 90 wide, and as wide as the translated text needs.
    byDurationRadioBtn->setMinimumWidth(90);
    byCountRadioBtn->setMinimumWidth(90);
    choiceLayout->addWidget(byDurationRadioBtn);
    choiceLayout->addWidget(byCountRadioBtn);

    auto *values = Parts::Make<QWidget>(modes, "widget_17");
    auto *valuesLayout = Laid<QVBoxLayout>(values, "verticalLayout_9", 0, 2, -1, 2);
    auto *inner = Parts::Make<QWidget>(values, "widget_19");
    auto *innerLayout = Laid<QVBoxLayout>(inner, "verticalLayout_13", 0, 0, -1, 0, 12);
    timeEdit = Parts::Make<QTimeEdit>(inner, "timeEdit");
    FixWidth(timeEdit, 140);
    timeEdit->setMinimumHeight(30);
    // The longest time that can be set is 23:59:59.999, or 86399999 ms, one less than a full day.
    timeEdit->setTimeRange(QTime(0, 0, 0, 0), QTime(23, 59, 59, 999));
    timeEdit->setTime(QTime(0, 0, 0, 0));
    // The number and its unit sit in a row of their own. For a row that is not a video the dialog
    // hides both, together with the count button, and leaves the time alone.
    auto *countRow = Parts::Make<QWidget>(inner, "widget_20");
    auto *countLayout = Laid<QHBoxLayout>(countRow, "horizontalLayout_14", 0, 0, -1, 0);
    byCountSpinBox = Parts::Make<QSpinBox>(countRow, "byCountSpinBox");
    FixWidth(byCountSpinBox, 80);
    byCountSpinBox->setMinimumHeight(30);
    byCountSpinBox->setRange(0, 99);
    labTimes = Parts::Make<QLabel>(countRow, "labTimes");
    countLayout->addWidget(byCountSpinBox);
    countLayout->addWidget(labTimes);
    innerLayout->addWidget(timeEdit);
    innerLayout->addWidget(countRow);
    valuesLayout->addWidget(inner);

    layout->addWidget(choice);
    layout->addWidget(values);
    layout->addItem(Stretch());
    return modes;
}

QWidget *HPlayingListEditDialogForm::FadeRows(QWidget *parent)
{
    auto *fades = Parts::Make<QWidget>(parent, "widget_8");
    auto *layout = Laid<QVBoxLayout>(fades, "verticalLayout_12", 5, 0, -1, 2, 12);
    // The names follow the field order of FadeNames, and the members the parameter order of
    // FadeRow. Three of the members are labels, so the compiler would not notice two of them
    // swapped.
    layout->addWidget(FadeRow(fades,
                              {"fadeInWidget", "horizontalLayout_9", "fadeInEffectLbl", "fadeInComboBox",
                               "fadeInTimeLbl", "fadeInTime", "fadeInSec"},
                              fadeInEffectLbl, fadeInComboBox, fadeInTimeLbl, fadeInTime, fadeInSec));
    layout->addWidget(FadeRow(fades,
                              {"fadeOutWidget", "horizontalLayout_13", "fadeOutEffectLbl", "fadeOutComboBox",
                               "fadeOutTimeLbl", "fadeOutTime", "fadeOutSec"},
                              fadeOutEffectLbl, fadeOutComboBox, fadeOutTimeLbl, fadeOutTime, fadeOutSec));
    return fades;
}

QWidget *HPlayingListEditDialogForm::ButtonRow(QWidget *parent)
{
    auto *buttons = Parts::Make<QWidget>(parent, "widget_18");
    auto *layout = Laid<QHBoxLayout>(buttons, "horizontalLayout_11", -1, -1, -1, -1);
    // The spelling is the one in the dialog's on_comfirmButton_clicked; changing it on one side
    // only would leave the button without its slot.
    comfirmButton = DialogButton(buttons, "comfirmButton");
    cancelButton = DialogButton(buttons, "cancelButton");
    // A spacer on either side keeps the two buttons centred at any dialog width.
    layout->addItem(Stretch());
    layout->addWidget(comfirmButton);
    layout->addWidget(cancelButton);
    layout->addItem(Stretch());
    return buttons;
}

// Sets texts only and creates nothing, so it can run again once the widgets exist. Tool tips and
// the texts of the two section buttons are not set here; the dialog's SetUpButtons supplies them,
// and it later replaces the title and the name label's text as well.
void HPlayingListEditDialogForm::RetranslateUi(QWidget *dialog)
{
    dialog->setWindowTitle(Tr("Add Composite Resources"));
    listNameLabel->setText(Tr("Name:"));
    playlistLabel->setText(Tr("Play List"));
    label_4->setText(Tr("Opacity:"));
    keepRatioCheckBox->setText(Tr("Keep Ratio"));
    byDurationRadioBtn->setText(Tr("By Duration"));
    byCountRadioBtn->setText(Tr("By Count"));
    // The format is a translated text too, so a translation decides the order and separators in
    // which hours, minutes, seconds and milliseconds appear.
    timeEdit->setDisplayFormat(Tr("HH:mm:ss:zzz"));
    labTimes->setText(Tr("times"));
    fadeInEffectLbl->setText(Tr("In effect:"));
    // The indexes match the two blank entries made in FadeRow: 0 is no effect and 1 the fade.
    fadeInComboBox->setItemText(0, Tr("None"));
    fadeInComboBox->setItemText(1, Tr("Fade In"));
    fadeInTimeLbl->setText(Tr("time:"));
    fadeInSec->setText(Tr("second"));
    fadeOutEffectLbl->setText(Tr("Out effect:"));
    fadeOutComboBox->setItemText(0, Tr("None"));
    fadeOutComboBox->setItemText(1, Tr("Fade Out"));
    fadeOutTimeLbl->setText(Tr("time:"));
    fadeOutSec->setText(Tr("second"));
    comfirmButton->setText(Tr("OK"));
    cancelButton->setText(Tr("Cancel"));
}
