// The rows of the resource trees: each made by its resource's plug-in.
#include "ResourceLibrary.h"

#include "MainWindow.h"

#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"
#include "resources/IHResourceFileDetailData.h"
#include "views/HTreeWidgetItem.h"
#include "views/IHTreeListResourceView.h"

#include <QDebug>

#include <algorithm>

QSharedPointer<Lumo::IHTreeListResourceView>
ResourceLibrary::CreateTreeListResourceView(Lumo::IHResourceFile *record, QTreeWidget *tree, QTreeWidgetItem *item)
{
    IStagelinkPlugin *plugin = FindPluginForResource(record);
    if (!plugin)
        return {};
    QSharedPointer<Lumo::IHTreeListResourceView> view(plugin->CreateIHTreeListResourceView(&window_));
    if (!view)
        return {};
    view->Init(record, tree, item, m.entrySize, m.resourcePictureSize, m.planPictureSize, true);
    window_.ConnectThumbnailCell(tree, item, view);
    return view;
}

QSharedPointer<Lumo::IHTreeListResourceView> ResourceLibrary::CreateResourceRow(QTreeWidget *tree,
                                                                                QTreeWidgetItem *item,
                                                                                const QString &lmprPath)
{
    IStagelinkPlugin *plugin = FindPluginForResourceFile(lmprPath);
    if (!plugin) {
        qDebug() << "No plug-in serves the resource file" << lmprPath;
        return {};
    }
    const QSharedPointer<Lumo::IHResourceFile> record = plugin->LoadIHResourceFile(lmprPath);
    auto *entry = dynamic_cast<Lumo::HTreeWidgetItem *>(item);
    if (record && entry && record->resourceType == "video" && record->Data())
        entry->setDuration(std::max(0, static_cast<qint32>(record->Data()->duration)));
    if (entry)
        entry->setUserData(QVariant::fromValue(record));
    return CreateTreeListResourceView(record.data(), tree, item);
}

QSharedPointer<Lumo::IHResourceFile> ResourceLibrary::LoadResourceRecord(const QString &lmprPath) const
{
    IStagelinkPlugin *plugin = FindPluginForResourceFile(lmprPath);
    return plugin ? plugin->LoadIHResourceFile(lmprPath) : nullptr;
}
