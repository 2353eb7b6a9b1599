/*
 * Puts resource records and thumbnails on disk, builds playlists over them in memory, and answers
 * the modal dialogs that come up while a test drives the playlist editor. A Folder remembers the
 * paths it writes, and its Library makes the picker's items from them, so resources have to be
 * written before the library is asked for. LoadTimedRow fills in the rows of the picker's tree,
 * and a Picker then selects rows by name and confirms.
 */
#include "PlaylistEditorFixtures.h"

#include "ModalDialogs.h"
#include "ResourceTreeFixtures.h"
#include "TestEnvironment.h"

#include "HResourceFile.h"
#include "HResourceManager.h"
#include "resources/HWpsResourceFile.h"
#include "resources/IHResourceFile.h"
#include "views/HTreeWidgetItem.h"
#include "views/IHTreeListResourceView.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace PlaylistEditorFixtures {

Folder::Folder()
    : dir(TestEnvironment::TempRoot() + "/editorXXXXXX")
{
}

// The name is the id as well as the base of both file names, so two resources of one name share a
// path and the library lists that path twice.
QString Folder::Write(const Resource &resource)
{
    Lumo::IHResourceFile record;
    record.id = resource.name;
    record.name = resource.name;
    record.resourceType = resource.type;
    record.pluginType = resource.type;
    record.fileDes = PathOf(resource.name);
    // ThumbnailOf rebuilds this path from the same "-thumb" suffix, so the two have to change
    // together.
    record.data.thumbnail = ResourceTreeFixtures::WriteImage(dir.path(), resource.name + "-thumb", Qt::darkCyan);
    record.data.resolutionWidth = resource.width;
    record.data.resolutionHeight = resource.height;
    record.data.duration = resource.duration;
    record.Save(record.fileDes);
    written << record.fileDes;
    return record.fileDes;
}

QString Folder::PathOf(const QString &name) const
{
    return dir.path() + "/" + name + ".lmpr";
}

QString Folder::ThumbnailOf(const QString &name) const
{
    return dir.path() + "/" + name + "-thumb.png";
}

QSharedPointer<Lumo::HResourceManager> Folder::Library() const
{
    // Items are made afresh from the paths on each call; a resource written later is missing from
    // a library handed out before.
    QList<Lumo::HResourceItem *> items;
    for (const QString &path : written)
        items << new Lumo::HResourceFile(path);
    auto library = QSharedPointer<Lumo::HResourceManager>::create();
    library->copyResourceList(items);
    return library;
}

Lumo::HPlayingListResourceFileItem Entry(const QString &file, int number, qint64 playDuration)
{
    Lumo::HPlayingListResourceFileItem entry;
    entry.file = file;
    entry.id = QStringLiteral("id-%1").arg(number);
    entry.playDuration = playDuration;
    entry.opacity = 100;
    entry.playTimes = 1;
    return entry;
}

std::unique_ptr<Lumo::HPlayingListResourceFile> List(const QList<Lumo::HPlayingListResourceFileItem> &entries)
{
    auto list = std::make_unique<Lumo::HPlayingListResourceFile>();
    list->name = QStringLiteral("Lobby");
    list->data.fileItems = entries;
    return list;
}

QSharedPointer<Lumo::IHTreeListResourceView> LoadTimedRow(void *owner, QTreeWidget *tree, QTreeWidgetItem *item,
                                                          QString path)
{
    QSharedPointer<Lumo::IHTreeListResourceView> view = ResourceTreeFixtures::LoadRow(owner, tree, item, path);
    auto *row = dynamic_cast<Lumo::HTreeWidgetItem *>(item);
    // The record is looked for once LoadRow has run; a row of another class, or one without a
    // record, is returned with no duration set.
    const auto record = row ? row->userData().value<QSharedPointer<Lumo::IHResourceFile>>() : nullptr;
    if (!record)
        return view;
    row->setDuration(int(record->data.duration));
    // A document's row holds a record of its kind, as its plug-in loads it:
    // the pages are in the kind's detail, not in the base copy.
    if (record->pluginType == QLatin1String("WPS")) {
        auto document = QSharedPointer<Lumo::HWpsResourceFile>::create();
        // If the load fails the row keeps its base record. The cast matters because a QVariant
        // gives a value back by its exact type, here the base pointer that is also read above.
        if (document->Load(path))
            row->setUserData(QVariant::fromValue(document.staticCast<Lumo::IHResourceFile>()));
    }
    return view;
}

// The closer is declared last in the class, so it starts after the members Handle uses and goes
// before them.
Picker::Picker(const QStringList &names, bool cancel)
    : names(names)
    , cancel(cancel)
    , closer(std::make_unique<ModalDialogs::Closer>([this](QDialog *dialog) { Handle(dialog); }))
{
}

Picker::~Picker() = default;

void Picker::Handle(QDialog *dialog)
{
    // The editor that a test runs modally is the test's own.
    if (qstrcmp(dialog->metaObject()->className(), "HPlayingListEditDialog") == 0)
        return;
    if (qstrcmp(dialog->metaObject()->className(), "HPlayingListResourceSelectorDialog") != 0) {
        QStringList texts;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            texts << label->text();
        notices << texts.join(QLatin1Char('\n'));
    }
    // A cancelled picker leaves here before the count, so Runs counts just the confirmed ones.
    if (qstrcmp(dialog->metaObject()->className(), "HPlayingListResourceSelectorDialog") != 0 || cancel) {
        dialog->reject();
        return;
    }
    ++runs;
    auto *tree = dialog->findChild<QTreeWidget *>("treeWidget");
    for (const QString &name : names)
        for (QTreeWidgetItem *row : tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 1))
            row->setSelected(true);
    dialog->findChild<QPushButton *>("comfirmButton")->click();
}

} // namespace PlaylistEditorFixtures
