/*
 * Has three plug-ins each write a resource file, then has a fourth build a list from them by
 * running its real editor dialog. Make gathers the saved files into a library and installs a
 * dialog handler before asking for the list, because the editor and its picker are worked by
 * FillEditor while that call is still running. Any failure leaves the returned playlist path
 * empty.
 */
#include "PlaylistMadeByPlugins.h"

#include "ModalDialogs.h"
#include "PlaylistEditorFixtures.h"

#include "HResourceFile.h"
#include "HResourceManager.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include <QDialog>
#include <QPushButton>
#include <QTime>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace PlaylistMadeByPlugins {

namespace {

// The operator in the editor and its picker.
void FillEditor(QDialog *dialog, int entryMs)
{
    // Both dialogs arrive at this one handler and share the child names used here, so the class
    // name tells them apart.
    if (qstrcmp(dialog->metaObject()->className(), "HPlayingListResourceSelectorDialog") == 0) {
        dialog->findChild<QTreeWidget *>("treeWidget")->selectAll();
        dialog->findChild<QPushButton *>("comfirmButton")->click();
        return;
    }
    // The picker runs inside Add, once this handler has returned.
    QTimer::singleShot(0, dialog, [dialog, entryMs] {
        dialog->findChild<QToolButton *>("AddButton")->click();
        auto *rows = dialog->findChild<QTreeWidget *>("treeWidget");
        for (int i = 0; i < rows->topLevelItemCount(); ++i) {
            rows->setCurrentItem(rows->topLevelItem(i));
            // setCurrentItem does not emit itemClicked, which otherwise comes from a mouse click,
            // so it is emitted by hand.
            emit rows->itemClicked(rows->topLevelItem(i), 1);
            // Counted from midnight: 2000 ms is entered as 00:00:02.
            dialog->findChild<QTimeEdit *>("timeEdit")->setTime(QTime(0, 0).addMSecs(entryMs));
        }
        dialog->findChild<QPushButton *>("comfirmButton")->click();
    });
}

// A saved resource made by the plug-in; a source is given, so no dialog opens.
QString Saved(IStagelinkPlugin *plugin, const QString &source, QStringList &ids)
{
    std::unique_ptr<Lumo::IHResourceFile> record(
        plugin ? plugin->CreateIHResourceFile(nullptr, nullptr, source, 0) : nullptr);
    if (!record || !record->Save(record->fileDes))
        return QString();
    // Added only after a successful save, so a failed resource leaves no id.
    ids << record->id;
    return record->fileDes;
}

} // namespace

Made Make(const Kinds &kinds, const QString &picture, int entryMs)
{
    Made made;
    QList<Lumo::HResourceItem *> entries;
    // Braces evaluate left to right, which fixes the order of the ids.
    for (const QString &file : {Saved(kinds.picturemod, picture, made.ids), Saved(kinds.timeface, "given", made.ids),
                                Saved(kinds.tallymod, "given", made.ids)})
        if (!file.isEmpty())
            entries << new Lumo::HResourceFile(file);
    auto library = QSharedPointer<Lumo::HResourceManager>::create();
    library->copyResourceList(entries);
    // The ids saved so far are still returned here.
    if (entries.size() != 3 || !kinds.queuemod)
        return made;

    ModalDialogs::Closer closer([entryMs](QDialog *dialog) { FillEditor(dialog, entryMs); });
    std::unique_ptr<Lumo::IHResourceFile> list(kinds.queuemod->CreateIHCompositeResourceFile(
        nullptr, nullptr, "", 0, library, nullptr, reinterpret_cast<void *>(&PlaylistEditorFixtures::LoadTimedRow),
        1));
    if (list && list->Save(list->fileDes))
        made.playlist = list->fileDes;
    return made;
}

} // namespace PlaylistMadeByPlugins
