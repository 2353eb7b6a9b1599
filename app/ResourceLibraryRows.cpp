// The rows of the resource trees: each made by its resource's plug-in.
#include "ResourceLibrary.h"

#include "MainWindow.h"

#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"
#include "resources/IHResourceFileDetailData.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"
#include "views/IHTreeListResourceView.h"

#include <QDebug>

#include <algorithm>

namespace {

// The icon size in the tree, close to 16:9.
const QSize ThumbnailSize(50, 28);

} // namespace

// Empty when no plug-in serves the record or the plug-in makes no view. A null record also ends
// here, since FindPluginForResource answers null for it, so CreateResourceRow can pass on a failed
// load unchecked.
QSharedPointer<Lumo::IHTreeListResourceView>
ResourceLibrary::CreateTreeListResourceView(Lumo::IHResourceFile *record, QTreeWidget *tree, QTreeWidgetItem *item)
{
    IStagelinkPlugin *plugin = FindPluginForResource(record);
    if (!plugin)
        return {};
    QSharedPointer<Lumo::IHTreeListResourceView> view(plugin->CreateIHTreeListResourceView(&window_));
    if (!view)
        return {};
    // The view sizes in their order: the card (the plan entry's size), the
    // thumbnail area (the plan picture's size) and the third size.
    view->Init(record, tree, item, m.entrySize, m.planPictureSize, m.resourcePictureSize, true);
    window_.ConnectThumbnailCell(tree, item, view);
    return view;
}

// Loads the file into a record, stores it in the entry and builds the view on it. ShowThumbnail
// takes the returned view as it is, empty or not.
QSharedPointer<Lumo::IHTreeListResourceView> ResourceLibrary::CreateResourceRow(QTreeWidget *tree,
                                                                                QTreeWidgetItem *item,
                                                                                const QString &lmprPath)
{
    IStagelinkPlugin *plugin = FindPluginForResourceFile(lmprPath);
    if (!plugin) {
        qDebug() << "No plug-in serves the resource file" << lmprPath;
        return {};
    }
    const QSharedPointer<Lumo::IHResourceFile> record = LoadThrough(plugin, lmprPath);
    auto *entry = dynamic_cast<Lumo::HTreeWidgetItem *>(item);
    // Only videos carry a duration, and a negative one is shown as 0: -1 becomes 0, 250 stays 250.
    if (record && entry && record->resourceType == "video" && record->Data())
        entry->setDuration(std::max(0, static_cast<qint32>(record->Data()->duration)));
    // Stored even when the load failed: the entry then holds a null record, which
    // ShowResourceHoverInfo checks for. RefillRow test-loads the file first, so that a good record
    // is not replaced by null.
    if (entry)
        entry->setUserData(QVariant::fromValue(record));
    return CreateTreeListResourceView(record.data(), tree, item);
}

// Does nothing without a view or for an entry of another class, so callers need not check what
// CreateResourceRow gave them.
void ResourceLibrary::ShowThumbnail(QTreeWidget *tree, QTreeWidgetItem *entry,
                                    const QSharedPointer<Lumo::IHTreeListResourceView> &view)
{
    auto *row = dynamic_cast<Lumo::HTreeWidgetItem *>(entry);
    if (!view || !row)
        return;
    row->setThumbnail(view->GetThumbnail());
    if (auto *resources = dynamic_cast<Lumo::HResourcesTreeWidget *>(tree))
        resources->setResourceItemIcon(row, view->GetThumbnail(), ThumbnailSize);
    // Kept alive until it reports a thumbnail it makes later.
    m.pendingRowViews.append(view);
}

QSharedPointer<Lumo::IHResourceFile> ResourceLibrary::LoadResourceRecord(const QString &lmprPath) const
{
    return LoadThrough(FindPluginForResourceFile(lmprPath), lmprPath);
}

// Accepts a null plug-in and returns null for it, which lets LoadResourceRecord pass on its
// look-up unchecked. The record's fileDes is set to the path just read, so a later save to fileDes
// goes back to the same file.
QSharedPointer<Lumo::IHResourceFile> ResourceLibrary::LoadThrough(IStagelinkPlugin *plugin,
                                                                   const QString &lmprPath) const
{
    const QSharedPointer<Lumo::IHResourceFile> record = plugin ? plugin->LoadIHResourceFile(lmprPath) : nullptr;
    if (record)
        record->fileDes = lmprPath;
    return record;
}

// The path is a copy: callers pass the record's own fileDes, which the load overwrites.
bool ResourceLibrary::LoadFromFile(Lumo::IHResourceFile &record, QString lmprPath)
{
    const bool loaded = record.Load(lmprPath);
    // Set after Load, which may overwrite it, and also when the load failed, so the record still
    // names its file. CancelImageOptimization's save depends on that path.
    record.fileDes = lmprPath;
    return loaded;
}
