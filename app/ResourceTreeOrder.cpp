#include "ResourceTreeOrder.h"

#include "HResourceFile.h"
#include "HResourceFolder.h"
#include "ResourceLibrary.h"

#include "resources/IHResourceFile.h"

#include <QSet>
#include <QString>
#include <QTreeWidgetItem>

namespace {

// What the tree shows, at any depth: resource files by path, folders by id.
struct Shown
{
    QSet<QString> files;
    QSet<QString> folders;
};

void CollectShown(const QTreeWidgetItem *parent, Shown &shown)
{
    for (int index = 0; index < parent->childCount(); ++index) {
        const QTreeWidgetItem *child = parent->child(index);
        if (const QSharedPointer<Lumo::IHResourceFile> record = ResourceLibrary::RecordOf(child)) {
            shown.files.insert(record->fileDes);
        } else {
            shown.folders.insert(ResourceLibrary::FolderIdOf(child));
            CollectShown(child, shown);
        }
    }
}

// A folder's id or a file entry's path: what tells two entries of a level apart.
QString KeyOf(const Lumo::HResourceItem *entry)
{
    if (const auto *folder = dynamic_cast<const Lumo::HResourceFolder *>(entry))
        return "folder:" + folder->RandNum();
    const auto *file = dynamic_cast<const Lumo::HResourceFile *>(entry);
    return file ? "file:" + file->file() : QString();
}

bool IsShown(const Lumo::HResourceItem *entry, const Shown &shown)
{
    if (const auto *folder = dynamic_cast<const Lumo::HResourceFolder *>(entry))
        return shown.folders.contains(folder->RandNum());
    const auto *file = dynamic_cast<const Lumo::HResourceFile *>(entry);
    return file && shown.files.contains(file->file());
}

const Lumo::HResourceFolder *FolderWithId(const QList<Lumo::HResourceItem *> &entries, const QString &id)
{
    for (const Lumo::HResourceItem *entry : entries) {
        const auto *folder = dynamic_cast<const Lumo::HResourceFolder *>(entry);
        if (!folder)
            continue;
        if (folder->RandNum() == id)
            return folder;
        if (const Lumo::HResourceFolder *inside = FolderWithId(folder->resourceList(), id))
            return inside;
    }
    return nullptr;
}

int IndexOfKey(const QList<Lumo::HResourceItem *> &level, const QString &key)
{
    for (int index = 0; index < level.size(); ++index) {
        if (KeyOf(level[index]) == key)
            return index;
    }
    return -1;
}

// The unshown entries of the stored level go back in after the stored entry
// they followed, or in front when none before them is at this level now.
void PutBackUnshown(QList<Lumo::HResourceItem *> &level, const QList<Lumo::HResourceItem *> &storedLevel,
                    const Shown &shown)
{
    int insertAt = 0;
    for (const Lumo::HResourceItem *entry : storedLevel) {
        if (!IsShown(entry, shown)) {
            level.insert(insertAt++, entry->deepCopy());
            continue;
        }
        const int index = IndexOfKey(level, KeyOf(entry));
        if (index >= 0)
            insertAt = index + 1;
    }
}

QList<Lumo::HResourceItem *> Level(const QTreeWidgetItem *parent, const QList<Lumo::HResourceItem *> &storedLevel,
                                   const QList<Lumo::HResourceItem *> &stored, const Shown &shown)
{
    QList<Lumo::HResourceItem *> level;
    for (int index = 0; index < parent->childCount(); ++index) {
        const QTreeWidgetItem *child = parent->child(index);
        // A folder is told by holding no record, not by its type text: the trees'
        // loader writes that word in its own translation, which may not be ours.
        if (const QSharedPointer<Lumo::IHResourceFile> record = ResourceLibrary::RecordOf(child)) {
            level << new Lumo::HResourceFile(record->fileDes);
            continue;
        }
        const QString id = ResourceLibrary::FolderIdOf(child);
        const Lumo::HResourceFolder *storedFolder = FolderWithId(stored, id);
        auto *folder = new Lumo::HResourceFolder(child->text(1), id);
        folder->copyResourceList(
            Level(child, storedFolder ? storedFolder->resourceList() : QList<Lumo::HResourceItem *>(), stored, shown));
        level << folder;
    }
    PutBackUnshown(level, storedLevel, shown);
    return level;
}

} // namespace

QList<Lumo::HResourceItem *> ResourceTreeOrder::Entries(QTreeWidgetItem *root, const QList<Lumo::HResourceItem *> &stored)
{
    if (!root)
        return {};
    Shown shown;
    CollectShown(root, shown);
    return Level(root, stored, stored, shown);
}
