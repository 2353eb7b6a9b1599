// The playlist editor's OK and Cancel, the section toggles, the shown row's
// settings, Replace and the name check.
#include "HPlayingListEditDialog.h"

#include "HPlayingListResourceSelectorDialog.h"
#include "HPlaylistTimes.h"

#include "HNameRule.h"
#include "resources/HPictureRecordSize.h"
#include "resources/HPlayingListResourceFile.h"
#include "views/HTreeWidgetItem.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// One minute: the time a replacement plays for when neither a video length nor column 4 gives a
// positive number.
const int ReplacedItemMs = 60000;

// Folds the time of day into one count of milliseconds, so 00:01:30 gives 60000 + 30000 = 90000.
qint64 Milliseconds(const QTime &time)
{
    return qint64(time.hour()) * 3600000 + qint64(time.minute()) * 60000 + qint64(time.second()) * 1000 +
           time.msec();
}

// A video plays for its own length; anything else, or a video of unknown
// length, for the time in column 4, which nothing fills, so the default.
int ReplacedEntryMs(bool video, const Lumo::HTreeWidgetItem &picked, const QTreeWidgetItem &row)
{
    if (video && picked.duration() > 0)
        return picked.duration();
    const int column = row.text(4).toInt();
    // An empty or non-numeric cell converts to 0 and so also ends at the default of 60000.
    return column > 0 ? column : ReplacedItemMs;
}

} // namespace

// Checks first and writes last: an emptied list or a refused name keeps the dialog open with the
// record untouched, and only a passed check reaches WriteRows.
void HPlayingListEditDialog::on_comfirmButton_clicked()
{
    // Entries held in missingEntries count as content, so a list whose files are all missing can
    // still be confirmed without a single row.
    if (resource && ui.treeWidget->topLevelItemCount() == 0 && missingEntries.IsEmpty()) {
        // Closing would look like a save of the emptied list.
        ui.labelWarn->setText(EmptyListWarning());
        return;
    }
    // With nothing changed, OK ends like Cancel: close() gives a rejected result, so
    // HPlaylistEditFlow::Edit returns -1 and does not save.
    if (!resource || !(modified || reordered || NameChanged())) {
        close();
        return;
    }
    const QString name = ui.nameLineEdit->text();
    const HNameRule::Verdict verdict = HNameRule::Check(name, illegalCharacters);
    if (verdict != HNameRule::Accepted) {
        ui.labelWarn->setText(HNameRule::Warning(verdict, NameWarnings(), illegalCharacters));
        return;
    }
    // The rule judged the name without its outer blanks; the list keeps what it judged.
    resource->name = name.trimmed();
    // Must come before accept(), because the caller saves the record as soon as the dialog's exec
    // returns.
    WriteRows();
    accept();
}

bool HPlayingListEditDialog::NameChanged() const
{
    // Compared without outer blanks, as the name is stored: typing a space after an opened "Main"
    // is no change.
    return ui.nameLineEdit->text().trimmed() != openedName;
}

// Rebuilds the record's entries from the rows in their present order. Both lists are emptied first
// and filled together by one lambda, so the same index in fileItems and files means the same
// entry. Each entry's file is loaded for its size, so the work done on OK grows with the list.
void HPlayingListEditDialog::WriteRows()
{
    Lumo::HPlayingListResourceFileDetailData &data = resource->data;
    data.fileItems.clear();
    data.files.clear();
    int bestWidth = 0;
    int bestHeight = 0;
    const auto write = [&](const Lumo::HPlayingListResourceFileItem &entry) {
        Lumo::IHResourceFile loaded;
        // An unreadable entry still plays; it only has no size to offer.
        const QSize size = loaded.Load(entry.file) ? Lumo::HPictureRecordSize::Of(loaded) : QSize();
        // The areas are compared in 64 bits because a product of two ints can overflow. Equal
        // areas keep the earlier entry: after 1920x1080, a 1080x1920 entry changes nothing.
        if (qint64(size.width()) * size.height() > qint64(bestWidth) * bestHeight) {
            bestWidth = size.width();
            bestHeight = size.height();
        }
        data.fileItems.append(entry);
        data.files.append(entry.file);
    };
    // Entries without a row (their files were missing) go back in their places.
    HPlaylistKeptEntries missing = missingEntries;
    missing.FollowSurvivors(OpenedPositions());
    // Position -1 lies before the first opened entry, so what is taken here goes ahead of the
    // rows.
    for (const Lumo::HPlayingListResourceFileItem &entry : missing.TakeAfter(-1))
        write(entry);
    for (int index = 0; index < ui.treeWidget->topLevelItemCount(); ++index) {
        auto *row = dynamic_cast<Lumo::HTreeWidgetItem *>(ui.treeWidget->topLevelItem(index));
        if (!row)
            continue;
        write(EntryOf(*row));
        const QVariant position = row->data(0, OpenedPositionRole);
        // Only rows from the opened list carry a position. Without this test an added row's
        // invalid value would convert to 0 and pull in the missing entries that belong after
        // position 0.
        if (position.isValid()) {
            for (const Lumo::HPlayingListResourceFileItem &entry : missing.TakeAfter(position.toInt()))
                write(entry);
        }
    }
    data.resolutionWidth = bestWidth;
    data.resolutionHeight = bestHeight;
    // The list's length as the area plays it, an entry without a time included.
    data.duration = HPlaylistTimes(data.fileItems).Length();
    data.playDuration = 0;
}

// Positions come in the order the rows stand now, not sorted, so a moved row shows up out of
// sequence; rows added since the opening are left out.
QList<int> HPlayingListEditDialog::OpenedPositions() const
{
    QList<int> positions;
    for (int index = 0; index < ui.treeWidget->topLevelItemCount(); ++index) {
        const QVariant position = ui.treeWidget->topLevelItem(index)->data(0, OpenedPositionRole);
        if (position.isValid())
            positions.append(position.toInt());
    }
    return positions;
}

Lumo::HPlayingListResourceFileItem HPlayingListEditDialog::EntryOf(const Lumo::HTreeWidgetItem &row) const
{
    Lumo::HPlayingListResourceFileItem entry;
    // A row of this list holds its file's path as user data, whereas a row of the picker holds a
    // shared record; Replace converts one into the other.
    entry.file = row.userData().toString();
    entry.id = row.Id();
    entry.opacity = row.opacity();
    entry.keepRatio = row.keepRatio();
    // A time cleared to zero falls back to what the entry played for when the
    // list was opened; a row added since has nothing to fall back to.
    entry.playDuration =
        row.playDuration() == 0 ? row.data(0, OpenedPlayDurationRole).toLongLong() : row.playDuration();
    entry.duration = row.duration();
    entry.playMode = row.playMode();
    entry.playTimes = row.playTimes();
    entry.isVideo = row.getIsVideo();
    entry.fadeIn = row.getFadeInEffect();
    entry.fadeInTime = row.getFadeInTime();
    entry.fadeOut = row.getFadeOutEffect();
    entry.fadeOutTime = row.getFadeOutTime();
    // For a video played by count the time follows from its length and overrides what was set
    // above: 20000 ms played 3 times gives 60000. Without a known length the earlier value stands.
    if (entry.isVideo && entry.playMode != 0 && entry.duration > 0)
        entry.playDuration = entry.duration * entry.playTimes;
    return entry;
}

// The setting slots change only the rows, and the record is written on OK, so closing here drops
// those changes without any undoing.
void HPlayingListEditDialog::on_cancelButton_clicked()
{
    close();
}

void HPlayingListEditDialog::on_basicAttrButton_clicked()
{
    ToggleSection(basicExpanded, ui.basicAttrButton, ui.basicAttrWidget);
}

void HPlayingListEditDialog::on_playAttrButton_clicked()
{
    ToggleSection(playExpanded, ui.playAttrButton, ui.playAttrWidget);
}

// The flag is the section's own member passed by reference, so the two sections fold
// independently, and flag, icon and visibility change together.
void HPlayingListEditDialog::ToggleSection(bool &expanded, QToolButton *button, QWidget *section)
{
    expanded = !expanded;
    button->setIcon(expanded ? expandIcon : foldIcon);
    section->setVisible(expanded);
}

Lumo::HTreeWidgetItem *HPlayingListEditDialog::CurrentRow() const
{
    return dynamic_cast<Lumo::HTreeWidgetItem *>(ui.treeWidget->currentItem());
}

// The gate for the setting slots: it gives the row to write to and marks the list as modified.
// While fillingForm is set it gives null, since the widgets' signals then come from loading a
// row's values and not from an edit. Asking is enough to set modified, even if the slot then
// refuses the value.
Lumo::HTreeWidgetItem *HPlayingListEditDialog::RowToChange()
{
    Lumo::HTreeWidgetItem *row = fillingForm ? nullptr : CurrentRow();
    if (row)
        modified = true;
    return row;
}

void HPlayingListEditDialog::on_opacitySpinBox_valueChanged(int value)
{
    if (Lumo::HTreeWidgetItem *row = RowToChange())
        row->setOpacity(value);
}

void HPlayingListEditDialog::on_keepRatioCheckBox_clicked(bool checked)
{
    if (Lumo::HTreeWidgetItem *row = RowToChange())
        row->setKeepRatio(checked);
}

void HPlayingListEditDialog::on_byDurationRadioBtn_clicked()
{
    if (!ui.byDurationRadioBtn->isChecked())
        return;
    Lumo::HTreeWidgetItem *row = RowToChange();
    if (!row)
        return;
    // The time on display is stored along with the mode, so the row plays what the form shows even
    // if the time was never touched. Mode 0 plays for a set time, mode 1 a number of times.
    row->setPlayDuration(Milliseconds(ui.timeEdit->time()));
    row->setPlayMode(0);
    ui.byCountSpinBox->setEnabled(false);
    ui.timeEdit->setEnabled(true);
}

void HPlayingListEditDialog::on_byCountRadioBtn_clicked()
{
    Lumo::HTreeWidgetItem *row = RowToChange();
    if (!row)
        return;
    row->setPlayTimes(ui.byCountSpinBox->value());
    row->setPlayMode(1);
    ui.byCountSpinBox->setEnabled(true);
    ui.timeEdit->setEnabled(false);
}

void HPlayingListEditDialog::on_timeEdit_timeChanged(const QTime &time)
{
    Lumo::HTreeWidgetItem *row = RowToChange();
    if (!row)
        return;
    // setChecked does not emit clicked, so on_byDurationRadioBtn_clicked does not run and the time
    // has to be stored here.
    ui.byDurationRadioBtn->setChecked(true);
    row->setPlayDuration(Milliseconds(time));
    // Filling the form from a row must not change how the row plays.
    if (ui.timeEdit->hasFocus())
        row->setPlayMode(0);
}

void HPlayingListEditDialog::on_byCountSpinBox_valueChanged(int value)
{
    Lumo::HTreeWidgetItem *row = RowToChange();
    if (!row)
        return;
    ui.byCountRadioBtn->setChecked(true);
    // A count of zero or less is not stored: a row set to 3 keeps its 3.
    if (value <= 0)
        return;
    row->setPlayTimes(value);
    // As with the time, only a change made while the box has focus switches the row to playing by
    // count.
    if (ui.byCountSpinBox->hasFocus())
        row->setPlayMode(1);
}

void HPlayingListEditDialog::on_fadeInComboBox_currentIndexChanged(int index)
{
    if (Lumo::HTreeWidgetItem *row = RowToChange())
        row->setFadeInEffect(index);
}

void HPlayingListEditDialog::on_fadeOutComboBox_currentIndexChanged(int index)
{
    if (Lumo::HTreeWidgetItem *row = RowToChange())
        row->setFadeOutEffect(index);
}

void HPlayingListEditDialog::on_fadeInTime_textChanged(const QString &text)
{
    Lumo::HTreeWidgetItem *row = RowToChange();
    // Text that is not a plain whole number converts to 0 and is stored as no fade time; a
    // negative number leaves the row's value alone.
    const int seconds = text.toInt();
    if (row && seconds >= 0)
        row->setFadeInTime(seconds);
}

void HPlayingListEditDialog::on_fadeOutTime_textChanged(const QString &text)
{
    Lumo::HTreeWidgetItem *row = RowToChange();
    const int seconds = text.toInt();
    if (row && seconds >= 0)
        row->setFadeOutTime(seconds);
}

void HPlayingListEditDialog::on_replaceButton_clicked()
{
    HPlayingListResourceSelectorDialog picker(library, mainWindow, rowFactory, QAbstractItemView::ExtendedSelection);
    if (picker.exec() != QDialog::Accepted)
        return;
    Lumo::HTreeWidgetItem *row = CurrentRow();
    const QList<QTreeWidgetItem *> picked = picker.GetSelectedItems();
    // The picker allows several rows to be selected, but one entry can only take one replacement:
    // two picked rows, or one without a name, change nothing.
    if (!row || picked.size() != 1 || picked.first()->text(1).isEmpty())
        return;
    auto *chosen = dynamic_cast<Lumo::HTreeWidgetItem *>(picked.first());
    const QSharedPointer<Lumo::IHResourceFile> record =
        chosen ? chosen->userData().value<QSharedPointer<Lumo::IHResourceFile>>() : nullptr;
    if (!record)
        return;
    modified = true;
    // The path is stored, not the record: EntryOf reads the user data as text, and the picker's
    // rows go away with the picker at the end of this slot.
    row->setUserData(record->fileDes);
    const bool video = record->resourceType == QLatin1String("video");
    row->setIsVideo(video);
    CopyItemColumns(chosen, row, ui.treeWidget);
    GiveNewEntrySettings(*row, record->id, ReplacedEntryMs(video, *chosen, *row));
    // A new entry in the old one's place: nothing of the old one to fall back to.
    row->setData(0, OpenedPlayDurationRole, QVariant());
    // The row's own path too: a later drag rebuilds the cell from it.
    row->setThumbnail(chosen->thumbnail());
    ui.treeWidget->setResourceItemIcon(row, row->thumbnail(), ThumbnailSize);
    ShowItemInfo(row, 0);
}

// Replaces whatever the label shows, the empty-list warning included; OK brings that one back if
// the list is still empty.
void HPlayingListEditDialog::on_nameLineEdit_textChanged(const QString &text)
{
    ui.labelWarn->setText(HNameRule::TypingWarning(text, NameWarnings(), illegalCharacters));
}

// WarnOnlyWhatHolds recognises this warning by its text, so setting and comparing must both take
// it from here.
QString HPlayingListEditDialog::EmptyListWarning() const
{
    return tr("Add at least one file to the playlist.");
}

// Once the list has a row, swaps the empty-list warning for whatever the current name calls for;
// other warnings stay.
void HPlayingListEditDialog::WarnOnlyWhatHolds()
{
    if (ui.treeWidget->topLevelItemCount() > 0 && ui.labelWarn->text() == EmptyListWarning())
        on_nameLineEdit_textChanged(ui.nameLineEdit->text());
}

HNameRule::Warnings HPlayingListEditDialog::NameWarnings() const
{
    // The texts are matched by position: illegal characters, too long, empty.
    return {tr("The Name can not contain these illegal characters "),
            tr("The Name cannot exceed the maximum length of 45."), tr("The Name can not be empty.")};
}
