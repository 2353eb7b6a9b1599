#pragma once

#include "HBaseDialog.h"
#include "HNameRule.h"
#include "HPlayingListEditDialogForm.h"
#include "HPlaylistKeptEntries.h"
#include "views/HResourcesTreeWidget.h"

#include <QIcon>
#include <QSize>
#include <QSharedPointer>
#include <QStringList>

class HResourceTagInfo;
class QTime;
class QTreeWidget;
class QTreeWidgetItem;

namespace Lumo {
class HPlayingListResourceFile;
class HPlayingListResourceFileItem;
class HTreeWidgetItem;
}

// The playlist editor: the list's name and its entries, one row each, with the
// shown row's opacity, keep ratio, play mode and fades beside the list. Entries
// are picked from the project's library. The editor works on the record
// itself, which only OK writes (and then exec gives 1); every other way out
// leaves it untouched and gives 0.
class HPlayingListEditDialog : public HBaseDialog
{
    Q_OBJECT

public:
    // The tags are not used. Library, main window and row factory go to the
    // resource picker; a plain list has none of them.
    HPlayingListEditDialog(QList<HResourceTagInfo *> *tags, Lumo::HPlayingListResourceFile *resource,
                           QSharedPointer<Lumo::HResourceManager> library, void *mainWindow,
                           Lumo::LoadResFileCallback rowFactory, QWidget *parent = nullptr);
    ~HPlayingListEditDialog() override;

    // Moves the current row one place; false when there is none or it cannot go further.
    bool MoveCurrentItem(bool up);
    // Text, font, foreground and background of every column of `from`; nothing
    // when any argument is null.
    static void CopyItemColumns(QTreeWidgetItem *from, QTreeWidgetItem *to, QTreeWidget *tree);
    bool HasIllegalCharacter(const QString &text) const;
    // Makes the first row current (the last one with `last`) and shows it;
    // with `keepCurrent` nothing changes while a row is current.
    void SelectDefaultItem(bool last, bool keepCurrent);
    // The thumbnail cell of column 0; nothing for a null row or an empty path.
    void SetItemThumbnail(const QString &path, QTreeWidgetItem *row);
    // Whether the rows or their settings changed since the dialog opened; a new
    // name alone does not set it, yet OK writes one.
    bool IsModified() const { return modified; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The first resize comes before the replace button is laid out.
    void showEvent(QShowEvent *event) override;

private slots:
    void ShowItemInfo(QTreeWidgetItem *item, int column);
    void on_AddButton_clicked();
    void on_upButton_clicked();
    void on_downButton_clicked();
    void on_deleteButton_clicked();
    void on_comfirmButton_clicked();
    void on_cancelButton_clicked();
    void on_basicAttrButton_clicked();
    void on_playAttrButton_clicked();
    void on_opacitySpinBox_valueChanged(int value);
    void on_keepRatioCheckBox_clicked(bool checked);
    void on_byDurationRadioBtn_clicked();
    void on_byCountRadioBtn_clicked();
    void on_timeEdit_timeChanged(const QTime &time);
    void on_byCountSpinBox_valueChanged(int value);
    void on_fadeInComboBox_currentIndexChanged(int index);
    void on_fadeOutComboBox_currentIndexChanged(int index);
    void on_fadeInTime_textChanged(const QString &text);
    void on_fadeOutTime_textChanged(const QString &text);
    void on_replaceButton_clicked();
    void on_nameLineEdit_textChanged(const QString &text);
    // The tree re-made a dragged row as `moved`; it takes the old row's values.
    void CopyDraggedItemData(Lumo::HTreeWidgetItem *&moved, Lumo::HTreeWidgetItem *&old);
    // After a drop the moved row is current and shown, so that the settings
    // edited next go to it; the new order is kept for OK.
    void ShowDroppedRow();

private:
    void SetUpButtons();
    void SetUpTree(void *mainWindow, Lumo::LoadResFileCallback rowFactory);
    void LoadEntries();
    void AppendPicked(QTreeWidgetItem *picked);
    // Says which of the documents just added have no pages to show.
    void TellDocumentsWithoutPages(const QStringList &names);
    // What a row just made from a picked resource plays with: full opacity, no
    // fades, once, for `ms` both as its length and its time.
    static void GiveNewEntrySettings(Lumo::HTreeWidgetItem &row, const QString &id, int ms);
    Lumo::HTreeWidgetItem *CurrentRow() const;
    // The current row, which the form shows, the dialog marked modified; null
    // (and nothing marked) without one or while the form is being filled.
    Lumo::HTreeWidgetItem *RowToChange();
    void ShowName(const QString &name);
    // Half the dialog less the replace button, the name elided to it.
    void FitShownName();
    void ToggleSection(bool &expanded, QToolButton *button, QWidget *section);
    HNameRule::Warnings NameWarnings() const;
    QString EmptyListWarning() const;
    // Once the list has rows, the warning that it has none gives way to the name's.
    void WarnOnlyWhatHolds();
    // A renamed list has something to write even with no row changed.
    bool NameChanged() const;
    Lumo::HPlayingListResourceFileItem EntryOf(const Lumo::HTreeWidgetItem &row) const;
    // The list positions, as opened, of the rows still in the tree.
    QList<int> OpenedPositions() const;
    void WriteRows();

    // Kept on each row loaded from the list, in column 0: the entry's position
    // in the list and the play duration it had when the dialog opened.
    static constexpr int OpenedPositionRole = Qt::UserRole + 256;
    static constexpr int OpenedPlayDurationRole = Qt::UserRole + 257;

    // The size of a row's thumbnail.
    static constexpr QSize ThumbnailSize{50, 28};

    HPlayingListEditDialogForm ui;
    Lumo::HPlayingListResourceFile *resource;
    QIcon foldIcon;
    QIcon expandIcon;
    QSharedPointer<Lumo::HResourceManager> library;
    void *mainWindow;
    Lumo::LoadResFileCallback rowFactory;
    bool basicExpanded = true;
    bool playExpanded = true;
    bool modified = false;
    // A drag-move leaves the modified flag as it was, but its new order must still be saved.
    bool reordered = false;
    // While the form is filled from a row, its controls' signals change no row.
    bool fillingForm = false;
    // Compared without outer blanks, as the name is stored.
    QString openedName;
    QStringList illegalCharacters;
    HPlaylistKeptEntries missingEntries;
};
