/*
 * Edits a playlist as rows of a tree, one for each entry whose resource file loads, beside a form
 * that mirrors the current row. The constructor builds the widgets, fills the tree in LoadEntries
 * and only then connects the current-row signal and picks a first row. Adding, moving, deleting
 * and dropping work on the tree alone, so a row itself carries its entry's settings and, if it was
 * loaded from the list, the position it had there. ShowItemInfo copies a row into the form with
 * fillingForm raised, so that filling is not taken for an edit. Entries that fail to load get no
 * row and go to missingEntries.
 */
#include "HPlayingListEditDialog.h"

#include "HPlayingListResourceSelectorDialog.h"
#include "HPlaylistIcons.h"
#include "HPlaylistSources.h"

#include "HMessageBox.h"
#include "HNameRule.h"
#include "resources/HPictureRecordSize.h"
#include "resources/HPlayingListResourceFile.h"
#include "views/HResourceRowIcon.h"
#include "views/HTreeWidgetItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// What a picture, text or clock entry plays for when it is added.
const int DefaultItemMs = 60000;

// Splits milliseconds into clock fields: 3725500 gives 1 h, 125500 / 60000 = 2 min, 5500 / 1000 =
// 5 s and 500 ms. QTime holds less than a day, so the result is valid only from 0 up to 86399999.
QTime TimeOf(qint64 ms)
{
    return QTime(int(ms / 3600000), int(ms % 3600000 / 60000), int(ms % 60000 / 1000), int(ms % 1000));
}

// Null for a null item and for an item of another class, so callers test the result before using
// it.
Lumo::HTreeWidgetItem *Row(QTreeWidgetItem *item)
{
    return dynamic_cast<Lumo::HTreeWidgetItem *>(item);
}

// Works on the picker's rows, whose user data is a shared record. The rows of this dialog's own
// tree hold the entry's file instead, and for them the result is null.
QSharedPointer<Lumo::IHResourceFile> RecordOf(QTreeWidgetItem *item)
{
    Lumo::HTreeWidgetItem *row = Row(item);
    return row ? row->userData().value<QSharedPointer<Lumo::IHResourceFile>>() : nullptr;
}

bool IsVideo(const Lumo::IHResourceFile &record)
{
    return record.resourceType == QLatin1String("video");
}

// A document damaged, or not converted yet, has no pages the list could show.
bool IsDocumentWithoutPages(Lumo::IHResourceFile &record)
{
    return record.pluginType == QLatin1String("WPS") && !HPlaylistSources::HasPages(record.Data()->files);
}

// The first QLabel of the first QFrame of a row's thumbnail cell holds its path.
QString ThumbnailOfCell(QWidget *cell)
{
    // A missing cell, frame or label gives an empty path, which SetItemThumbnail in turn ignores.
    auto *frame = cell ? cell->findChild<QFrame *>() : nullptr;
    auto *label = frame ? frame->findChild<QLabel *>() : nullptr;
    return label ? label->property("thumbnail").toString() : QString();
}

} // namespace

HPlayingListEditDialog::HPlayingListEditDialog(QList<HResourceTagInfo *> *, Lumo::HPlayingListResourceFile *resource,
                                               QSharedPointer<Lumo::HResourceManager> library, void *mainWindow,
                                               Lumo::LoadResFileCallback rowFactory, QWidget *parent)
    : HBaseDialog(parent)
    , resource(resource)
    , library(library)
    , mainWindow(mainWindow)
    , rowFactory(rowFactory)
{
    HPlaylistIcons::Register();
    ui.SetupUi(this);
    SetContent(ui.subCenterFrame);
    SetTitle(tr("Add Composite Resources"));
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowSystemMenuHint);
    ui.treeWidget->setMouseTracking(true);
    // In the order the name warning lists them.
    illegalCharacters = QStringList{"|", ">", "<", "\"", "?", "*", ":", "/", "\\"};
    foldIcon = QIcon(QStringLiteral(":/images/new/resources_fold.svg"));
    expandIcon = QIcon(QStringLiteral(":/images/new/resources_expand.svg"));
    SetUpButtons();
    // Joins each on_<object name>_<signal> slot to the child of that name, so it has to come after
    // SetupUi has made and named the widgets. From here on, setting a control's value runs its
    // slot as well.
    QMetaObject::connectSlotsByName(this);
    SetUpTree(mainWindow, rowFactory);
    ui.listNameLabel->setText(tr("Name"));
    openedName = resource ? resource->name.trimmed() : QString();
    ui.nameLineEdit->setText(resource ? resource->name : QString());
    // Selected, so that a name typed at once takes its place.
    ui.nameLineEdit->selectAll();
    ui.treeWidget->expandAll();
    LoadEntries();
    // Disconnecting first leaves the handler connected exactly once. The click is needed beside
    // currentItemChanged, which does not fire for a click on the row that is already current.
    disconnect(ui.treeWidget, &QTreeWidget::itemClicked, this, &HPlayingListEditDialog::ShowItemInfo);
    connect(ui.treeWidget, &QTreeWidget::itemClicked, this, &HPlayingListEditDialog::ShowItemInfo);
    // Keys, a delete, a move or a drop move the highlight too: the form follows
    // it, so that an edit never lands on a row the form does not show.
    connect(ui.treeWidget, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { ShowItemInfo(current, 0); });
    SelectDefaultItem(false, true);
}

HPlayingListEditDialog::~HPlayingListEditDialog() = default;

void HPlayingListEditDialog::SetUpButtons()
{
    for (QToolButton *button : {ui.basicAttrButton, ui.playAttrButton}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Both sections start open, in step with basicExpanded and playExpanded.
        button->setIcon(expandIcon);
    }
    ui.basicAttrButton->setText(tr("Basic Properties"));
    ui.playAttrButton->setText(tr("Playback Properties"));
    ui.AddButton->setToolTip(tr("Add files to playlist"));
    ui.upButton->setToolTip(tr("Move up"));
    ui.downButton->setToolTip(tr("Move down"));
    ui.deleteButton->setToolTip(tr("Delete the selected file"));
}

void HPlayingListEditDialog::SetUpTree(void *mainWindow, Lumo::LoadResFileCallback rowFactory)
{
    Lumo::HResourcesTreeWidget *tree = ui.treeWidget;
    auto *header = new QTreeWidgetItem;
    header->setText(0, tr("Thumbnail"));
    header->setText(1, tr("Name"));
    header->setText(2, tr("Resolution"));
    header->setText(3, tr("Type"));
    // The empty text still creates column 4, because an item has as many columns as the highest
    // one set.
    header->setText(4, QString());
    // The tree takes ownership and drops the form's placeholder header. This comes before the
    // widths below, which have no effect on columns that do not exist yet.
    tree->setHeaderItem(header);
    tree->setIndentation(6);
    tree->setMinimumSize(300, 400);
    tree->setHeaderHidden(false);
    // Interactive first: a stretched section ignores a set width.
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->setColumnWidth(0, 100);
    tree->setColumnWidth(1, 170);
    tree->setColumnWidth(2, 100);
    tree->setColumnWidth(3, 80);
    tree->SetMainWindow(mainWindow);
    tree->setLoadResFileCallback(rowFactory);
    tree->SetDragMoveEnable(true);
    // A drag does not pass through MoveCurrentItem. The tree makes the row anew, so these two
    // slots carry its values over and note the new order.
    connect(tree, &Lumo::HResourcesTreeWidget::sigCopyItemData, this, &HPlayingListEditDialog::CopyDraggedItemData);
    connect(tree, &Lumo::HResourcesTreeWidget::sigTreeViewChanged, this, &HPlayingListEditDialog::ShowDroppedRow);
}

void HPlayingListEditDialog::LoadEntries()
{
    if (!resource)
        return;
    // The opened position of the last entry that got a row, or -1 while there is none. It tells
    // missingEntries where a lost entry belongs.
    int lastLoaded = -1;
    for (int position = 0; position < resource->data.fileItems.size(); ++position) {
        const Lumo::HPlayingListResourceFileItem &entry = resource->data.fileItems[position];
        Lumo::IHResourceFile loaded;
        if (!loaded.Load(entry.file)) {
            // With entries A, B, C and only B unreadable, B is kept with 0, the position of A.
            // Several unreadable entries in a row are kept with the same position, and those at
            // the very start with -1.
            missingEntries.Keep(lastLoaded, entry);
            continue;
        }
        lastLoaded = position;
        auto *row = new Lumo::HTreeWidgetItem;
        // This is the position in the opened list, not the row number: if entry 1 is unreadable,
        // entry 2 becomes row 1 but keeps 2 here.
        row->setData(0, OpenedPositionRole, position);
        // Stays at the opened value while the row's own play duration follows the edits.
        row->setData(0, OpenedPlayDurationRole, entry.playDuration);
        row->setUserData(entry.file);
        // Name, type, size and thumbnail are read from the resource file as it is now; the play
        // settings further down come from the playlist entry.
        row->setText(1, loaded.name);
        row->setText(3, loaded.pluginType);
        const QSize size = Lumo::HPictureRecordSize::Of(loaded);
        row->setText(2, QStringLiteral("%1*%2").arg(size.width()).arg(size.height()));
        row->setThumbnail(loaded.data.thumbnail);
        row->setOpacity(entry.opacity);
        row->setKeepRatio(entry.keepRatio);
        row->setPlayDuration(entry.playDuration);
        row->setDuration(int(entry.duration));
        row->setPlayMode(entry.playMode);
        row->setPlayTimes(entry.playTimes);
        row->setIsVideo(entry.isVideo);
        row->setFadeInEffect(entry.fadeIn);
        row->setFadeInTime(entry.fadeInTime);
        row->setFadeOutEffect(entry.fadeOut);
        row->setFadeOutTime(entry.fadeOutTime);
        row->setId(entry.id);
        ui.treeWidget->addTopLevelItem(row);
        ui.treeWidget->setResourceItemIcon(row, row->thumbnail(), ThumbnailSize);
    }
}

// A null item clears the shown name and leaves the other controls as they were. The column is
// ignored, so callers may pass any number.
void HPlayingListEditDialog::ShowItemInfo(QTreeWidgetItem *item, int)
{
    ShowName(item ? item->text(1) : QString());
    Lumo::HTreeWidgetItem *row = Row(item);
    if (!row)
        return;
    // The setters below fire the controls' change signals. While the flag is up RowToChange gives
    // null, so those signals write nothing back to the row being read. The old value returns when
    // the function ends.
    const QScopedValueRollback<bool> filling(fillingForm, true);
    ui.opacitySpinBox->setValue(row->opacity());
    ui.keepRatioCheckBox->setChecked(row->keepRatio());
    // The control limits what it shows to its own range, 0 to 99 here: a row with 120 plays shows
    // 99, and nothing is written to the row at this point.
    ui.byCountSpinBox->setValue(row->playTimes());
    ui.timeEdit->setTime(TimeOf(row->playDuration()));
    // Mode 0 plays by duration and any other value by count. Only the value that belongs to the
    // chosen mode can be edited.
    const bool byDuration = row->playMode() == 0;
    ui.byDurationRadioBtn->setChecked(byDuration);
    ui.byCountRadioBtn->setChecked(!byDuration);
    ui.timeEdit->setEnabled(byDuration);
    ui.byCountSpinBox->setEnabled(!byDuration);
    // Only a video plays by count.
    for (QWidget *widget : std::initializer_list<QWidget *>{ui.byCountSpinBox, ui.byCountRadioBtn, ui.labTimes})
        widget->setVisible(row->getIsVideo());
    // The stored effect is the index in the combo box, 0 for no effect and 1 for the fade, so the
    // order of the choices must not change.
    ui.fadeInComboBox->setCurrentIndex(row->getFadeInEffect());
    ui.fadeInTime->setValue(row->getFadeInTime());
    ui.fadeOutComboBox->setCurrentIndex(row->getFadeOutEffect());
    ui.fadeOutTime->setValue(row->getFadeOutTime());
}

// The label gets a shortened name, and the tool tip keeps the full one, from which FitShownName
// shortens again after a resize.
void HPlayingListEditDialog::ShowName(const QString &name)
{
    ui.NameLabel->setText(ui.NameLabel->fontMetrics().elidedText(name, Qt::ElideRight, ui.NameLabel->width()));
    ui.NameLabel->setToolTip(name);
}

void HPlayingListEditDialog::on_AddButton_clicked()
{
    HPlayingListResourceSelectorDialog picker(library, mainWindow, rowFactory, QAbstractItemView::ExtendedSelection);
    if (picker.exec() != QDialog::Accepted)
        return;
    // Accepting the picker marks the list changed, even if AppendPicked then skips every picked
    // row.
    modified = true;
    QStringList withoutPages;
    // The picker lives only as long as this function, so its rows are copied into new ones and not
    // moved over.
    for (QTreeWidgetItem *picked : picker.GetSelectedItems()) {
        const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(picked);
        // The same name and record test as in AppendPicked, so that only documents really added
        // are reported.
        if (record && !picked->text(1).isEmpty() && IsDocumentWithoutPages(*record))
            withoutPages << record->name;
        AppendPicked(picked);
    }
    // A row that is already current stays so; the last row is chosen only when there was none.
    SelectDefaultItem(true, true);
    WarnOnlyWhatHolds();
    TellDocumentsWithoutPages(withoutPages);
}

void HPlayingListEditDialog::TellDocumentsWithoutPages(const QStringList &names)
{
    if (names.isEmpty())
        return;
    // Added all the same: a document still converting gets its pages later.
    const QString text = tr("These documents have no pages to show: they cannot be read, or are not converted yet. "
                            "The playlist passes them over until they have pages:\n%1")
                             .arg(names.join(QLatin1Char('\n')));
    HMessageBox notice(this, tr("Add files to playlist"), text, tr("OK"), QString(), QString());
    notice.exec();
}

void HPlayingListEditDialog::AppendPicked(QTreeWidgetItem *picked)
{
    const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(picked);
    if (picked->text(1).isEmpty() || !record)
        return;
    const bool video = IsVideo(*record);
    // A video takes its length from the picked row, anything else the default: a clip of 12500 ms
    // plays 12500, a picture 60000. Row(picked) cannot be null here, since RecordOf found a record
    // on it.
    const int ms = video ? Row(picked)->duration() : DefaultItemMs;
    // The new row gets no OpenedPositionRole, which sets it apart from the rows loaded from the
    // list.
    auto *row = new Lumo::HTreeWidgetItem;
    row->setUserData(record->fileDes);
    CopyItemColumns(picked, row, ui.treeWidget);
    ui.treeWidget->addTopLevelItem(row);
    row->setIsVideo(video);
    GiveNewEntrySettings(*row, record->id, ms);
    // Kept so that a dragged row can build its cell again.
    row->setThumbnail(Row(picked)->thumbnail());
    ui.treeWidget->setResourceItemIcon(row, row->thumbnail(), ThumbnailSize);
}

void HPlayingListEditDialog::GiveNewEntrySettings(Lumo::HTreeWidgetItem &row, const QString &id, int ms)
{
    row.setId(id);
    row.setOpacity(100);
    row.setKeepRatio(false);
    row.setPlayDuration(ms);
    row.setDuration(ms);
    row.setPlayMode(0);
    row.setPlayTimes(1);
    row.setFadeInEffect(0);
    row.setFadeInTime(0);
    row.setFadeOutEffect(0);
    row.setFadeOutTime(0);
}

void HPlayingListEditDialog::on_upButton_clicked()
{
    MoveCurrentItem(true);
}

void HPlayingListEditDialog::on_downButton_clicked()
{
    MoveCurrentItem(false);
}

bool HPlayingListEditDialog::MoveCurrentItem(bool up)
{
    QTreeWidgetItem *row = ui.treeWidget->currentItem();
    if (!row)
        return false;
    // Read before the row is taken out, because the cell that holds the path goes with it.
    const QString thumbnail = ThumbnailOfCell(ui.treeWidget->itemWidget(row, 0));
    QTreeWidgetItem *parent = row->parent();
    const int count = parent ? parent->childCount() : ui.treeWidget->topLevelItemCount();
    const int index = parent ? parent->indexOfChild(row) : ui.treeWidget->indexOfTopLevelItem(row);
    const int target = up ? index - 1 : index + 1;
    // At either end nothing changes and nothing is marked: with three rows, moving row 2 down
    // gives target 3, which equals the count.
    if (index < 0 || target < 0 || target >= count)
        return false;
    modified = true;
    if (parent) {
        parent->takeChild(index);
        parent->insertChild(target, row);
    } else {
        // The target needs no correction after the removal. Moving A down in A, B, C leaves B, C,
        // and inserting at 1 gives B, A, C.
        ui.treeWidget->takeTopLevelItem(index);
        ui.treeWidget->insertTopLevelItem(target, row);
    }
    // Taking the row out dropped its cell.
    SetItemThumbnail(thumbnail, row);
    // Removing the row can pass the highlight to a neighbour, so it is brought back and repeated
    // moves act on the same row.
    ui.treeWidget->setCurrentItem(row);
    return true;
}

void HPlayingListEditDialog::on_deleteButton_clicked()
{
    QTreeWidgetItem *row = ui.treeWidget->currentItem();
    if (!row)
        return;
    QTreeWidgetItem *parent = row->parent();
    const int index = parent ? parent->indexOfChild(row) : ui.treeWidget->indexOfTopLevelItem(row);
    if (index < 0)
        return;
    modified = true;
    // The tree may still hold the row from a right-click or hover.
    ui.treeWidget->ForgetRows();
    // Taking a row out hands its ownership to the caller, so it has to be deleted here.
    delete (parent ? parent->takeChild(index) : ui.treeWidget->takeTopLevelItem(index));
}

// The tree is only tested for null. User data, play settings and the thumbnail cell are not
// copied, so the caller sets those itself.
void HPlayingListEditDialog::CopyItemColumns(QTreeWidgetItem *from, QTreeWidgetItem *to, QTreeWidget *tree)
{
    if (!from || !to || !tree)
        return;
    for (int column = 0; column < from->columnCount(); ++column) {
        to->setText(column, from->text(column));
        to->setFont(column, from->font(column));
        to->setForeground(column, from->foreground(column));
        to->setBackground(column, from->background(column));
    }
}

bool HPlayingListEditDialog::HasIllegalCharacter(const QString &text) const
{
    return HNameRule::ContainsIllegalCharacter(text, illegalCharacters);
}

void HPlayingListEditDialog::SelectDefaultItem(bool last, bool keepCurrent)
{
    const int count = ui.treeWidget->topLevelItemCount();
    if (count == 0 || (keepCurrent && ui.treeWidget->currentItem()))
        return;
    const int index = last ? count - 1 : 0;
    QTreeWidgetItem *row = ui.treeWidget->topLevelItem(index);
    ui.treeWidget->setCurrentItem(row);
    // Shown by a direct call too, as setCurrentItem emits nothing when the row was already
    // current. The index lands in the ignored column argument.
    ShowItemInfo(row, index);
}

void HPlayingListEditDialog::SetItemThumbnail(const QString &path, QTreeWidgetItem *row)
{
    // A row outside the tree (a dragged row not placed yet) would not take the cell.
    if (!row || path.isEmpty() || row->treeWidget() != ui.treeWidget)
        return;
    // The tree owns the new widget and deletes the one the cell held before.
    ui.treeWidget->setItemWidget(row, 0, HResourceRowIcon::NewThumbnailWidget(path, ThumbnailSize, 0, 5));
}

void HPlayingListEditDialog::resizeEvent(QResizeEvent *event)
{
    HBaseDialog::resizeEvent(event);
    FitShownName();
}

void HPlayingListEditDialog::showEvent(QShowEvent *event)
{
    HBaseDialog::showEvent(event);
    FitShownName();
}

void HPlayingListEditDialog::FitShownName()
{
    // For a dialog 1056 wide with no left margin and a button of 60, the label gets 528 - 60 =
    // 468.
    ui.NameLabel->setFixedWidth((width() - contentsMargins().left()) / 2 - ui.replaceButton->width());
    // The label's own text may already be cut, and a wider label could not win the lost letters
    // back from it.
    const QString name = ui.NameLabel->toolTip();
    if (!name.isEmpty())
        ui.NameLabel->setText(ui.NameLabel->fontMetrics().elidedText(name, Qt::ElideRight, ui.NameLabel->width()));
}

void HPlayingListEditDialog::CopyDraggedItemData(Lumo::HTreeWidgetItem *&moved, Lumo::HTreeWidgetItem *&old)
{
    if (!old)
        return;
    qDebug() << "[HPlayingListEditDialog DragMove]" << old->userData().toString() << old->text(1) << old->text(3)
             << old->text(2);
    if (!moved)
        return;
    const QString thumbnail = old->thumbnail();
    // Rows of this tree hold their file as text, so the string form loses nothing.
    moved->setUserData(old->userData().toString());
    moved->setText(1, old->text(1));
    moved->setText(3, old->text(3));
    moved->setText(2, old->text(2));
    moved->setOpacity(old->opacity());
    moved->setKeepRatio(old->keepRatio());
    moved->setPlayDuration(old->playDuration());
    moved->setDuration(old->duration());
    moved->setPlayMode(old->playMode());
    moved->setPlayTimes(old->playTimes());
    moved->setIsVideo(old->getIsVideo());
    moved->setFadeInEffect(old->getFadeInEffect());
    moved->setFadeInTime(old->getFadeInTime());
    moved->setFadeOutEffect(old->getFadeOutEffect());
    moved->setFadeOutTime(old->getFadeOutTime());
    moved->setId(old->Id());
    moved->setThumbnail(thumbnail);
    // Without these the moved row would pass for a newly added one and lose its link to the opened
    // entry. For an added row the values are empty and stay so.
    for (const int role : {OpenedPositionRole, OpenedPlayDurationRole})
        moved->setData(0, role, old->data(0, role));
    // Does nothing while the new row is still outside the tree; the path set on the row just above
    // remains for building the cell later.
    SetItemThumbnail(thumbnail, moved);
}

void HPlayingListEditDialog::ShowDroppedRow()
{
    // A direct call, because currentItemChanged stays silent when the current row is the same as
    // before.
    ShowItemInfo(ui.treeWidget->currentItem(), 0);
    reordered = true;
}
