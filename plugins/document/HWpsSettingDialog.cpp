/*
 * Builds and runs the setting form for a document record, on top of the shared effect dialog. The
 * constructor creates the extra resolution row and the edit button, and Init then fills them from
 * a record, shows those its sub-type uses, and binds the record to the form and preview. Edits
 * stay in the widgets until a save, which writes them to a copy of the record through
 * SaveThroughCopy. Whether the two resolution boxes differ from the record is reported separately,
 * through OwnFieldsChanged.
 */
#include "HWpsSettingDialog.h"

#include "HWpsEffectWidget.h"
#include "resources/HLocalDocument.h"
#include "resources/HWpsResourceFile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These limits are applied when the user finishes editing a box, not when a record is loaded, so a
// stored value outside them is shown as it is.
constexpr int kMinResolution = 300;
constexpr int kMaxResolution = 4096;

template <class T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QSpinBox *ResolutionBox(const char *name)
{
    auto *box = Named(new QSpinBox, name);
    // Wider than the 300 to 4096 that FixSpinBoxNumBer enforces: a stored 0 can be shown
    // unchanged, and a number can be typed digit by digit before it is corrected.
    box->setRange(0, 99999);
    box->setMinimumHeight(30);
    return box;
}

} // namespace

HWpsSettingDialog::HWpsSettingDialog(QWidget *parent)
    : HEffectSettingDialog(Multiple::DoubleZeroIsOne, parent)
{
    // The form has to exist before the lines below adjust its labels and rows. ResolutionRow must
    // likewise run before the connections at the end, because it creates both spin boxes.
    BuildForm(new HWpsEffectWidget);
    ui.label->setMinimumWidth(130);
    ui.labelEffectShow->setMinimumWidth(40);
    ui.labelSpeed->setMinimumWidth(40);
    ui.rows->setSpacing(10);
    ui.rows->insertWidget(1, ResolutionRow());
    editDocBtn = Named(new QToolButton, "editDocBtn");
    editDocBtn->setMinimumSize(80, 30);
    ui.nameRow->addWidget(editDocBtn);
    resize(922, 489);
    FinishForm(Tr("Document Setting"));
    editDocBtn->setText(Tr("Edit Document"));
    editDocBtn->setToolTip(Tr("Edit Document"));
    connect(editDocBtn, &QToolButton::clicked, this, &HWpsSettingDialog::OpenDocument);
    connect(widthSpinBox, &QSpinBox::editingFinished, this, &HWpsSettingDialog::FixSpinBoxNumBer);
    connect(heightSpinBox, &QSpinBox::editingFinished, this, &HWpsSettingDialog::FixSpinBoxNumBer);
}

QWidget *HWpsSettingDialog::ResolutionRow()
{
    resolutionWidget = Named(new QWidget, "resolutionWidget");
    resolutionWidget->setMinimumHeight(30);
    labelReso = Named(new QLabel(Tr("Document Resolution:")), "labelReso");
    labelReso->setMinimumWidth(130);
    labelWidth = Named(new QLabel(Tr("Width")), "labelWidth");
    widthSpinBox = ResolutionBox("widthSpinBox");
    labelHeight = Named(new QLabel(Tr("Height")), "labelHeight");
    heightSpinBox = ResolutionBox("heightSpinBox");
    // Only a starting value: Init overwrites both boxes with the record's numbers.
    heightSpinBox->setValue(kMaxResolution);
    auto *row = new QHBoxLayout(resolutionWidget);
    row->setContentsMargins(0, 0, 0, 0);
    // Adding the widgets to this layout makes them children of resolutionWidget, so hiding that
    // one widget in Init hides the whole row.
    for (QWidget *widget : std::initializer_list<QWidget *>{labelReso, labelWidth, widthSpinBox, labelHeight,
                                                            heightSpinBox})
        row->addWidget(widget);
    row->addStretch();
    return resolutionWidget;
}

Lumo::HWpsResourceFile *HWpsSettingDialog::Record() const
{
    return static_cast<Lumo::HWpsResourceFile *>(record_);
}

bool HWpsSettingDialog::Init(Lumo::HWpsResourceFile *record)
{
    // The boxes are filled even when their row stays hidden. OwnFieldsChanged compares them for
    // every sub-type, and values within the box range then compare equal to the record's.
    widthSpinBox->setValue(record->data.clipRectW);
    heightSpinBox->setValue(record->data.clipRectH);
    const int subType = record->data.PluginSubType();
    // Sub-type 1 gets the resolution row and the edit button, sub-type 0 the button alone, and
    // other sub-types neither.
    resolutionWidget->setVisible(subType == 1);
    editDocBtn->setVisible(subType == 0 || subType == 1);
    auto *preview = static_cast<HWpsEffectWidget *>(ui.widgetEffect);
    return Bind(record, record->data, [preview, record] { return preview->SetData(record); });
}

int HWpsSettingDialog::Edit(Lumo::HWpsResourceFile *record)
{
    return EditRecord<HWpsSettingDialog>(record);
}

QStringList HWpsSettingDialog::EditableSuffixes(int subType)
{
    switch (subType) {
    case 0:
        return {QStringLiteral("doc"), QStringLiteral("docx")};
    case 1:
        return {QStringLiteral("xls"), QStringLiteral("xlsx")};
    // The empty list matches Init, which hides the edit button for these sub-types.
    default:
        return {};
    }
}

void HWpsSettingDialog::on_HWpsSettingDialog_accepted()
{
    SaveAgain();
}

void HWpsSettingDialog::FixSpinBoxNumBer()
{
    // One slot serves both boxes, so the sender tells which to correct; called directly rather
    // than by a signal, it does nothing. An entry of 120 becomes 300, 5000 becomes 4096, and 1080
    // stays.
    auto *box = qobject_cast<QSpinBox *>(sender());
    if (box)
        box->setValue(std::clamp(box->value(), kMinResolution, kMaxResolution));
}

void HWpsSettingDialog::OpenDocument()
{
    if (Record()) {
        // The stored path may carry double quotes; they are removed from a temporary string, and
        // the record keeps its own form.
        const QString path = QString(Record()->data.url).remove(QLatin1Char('"'));
        Lumo::HLocalDocument::Open(path, EditableSuffixes(Record()->data.PluginSubType()));
    }
}

bool HWpsSettingDialog::OwnFieldsChanged() const
{
    return widthSpinBox->value() != Record()->data.clipRectW || heightSpinBox->value() != Record()->data.clipRectH;
}

bool HWpsSettingDialog::SaveEdited(bool fromOk)
{
    // The pages the area found since its file was written go in with the edit.
    const QStringList pages = Record()->data.files;
    // Both page values are taken before the copy is made and captured by value, so the callback
    // puts the live record's pages into the copy whatever the copy held.
    const QString firstPage = Record()->data.file;
    return SaveThroughCopy<Lumo::HWpsResourceFile>(Record(), [this, fromOk, pages,
                                                              firstPage](Lumo::HWpsResourceFile &copy) {
        WriteBack(copy.data);
        copy.data.files = pages;
        copy.data.file = firstPage;
        if (!fromOk)
            return;
        // The resolution is written only when the save comes from OK, and each side on its own: a
        // box at 0 leaves that side of the copy as it was.
        if (widthSpinBox->value() > 0)
            copy.data.clipRectW = widthSpinBox->value();
        if (heightSpinBox->value() > 0)
            copy.data.clipRectH = heightSpinBox->value();
    });
}
