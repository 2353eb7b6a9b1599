/*
 * Fills a playlist's row in the resource tree from its record; given another kind of record or no
 * item, it changes nothing.
 */
#include "HPlaylistItemTreeListWidgetPlugin.h"

#include "resources/HPlayingListResourceFile.h"
#include "views/HResourceRowText.h"

#include <QFileInfo>
#include <QTreeWidgetItem>

namespace Lumo {

HPlaylistItemTreeListWidgetPlugin::HPlaylistItemTreeListWidgetPlugin(QWidget *parent)
    : IHTreeListResourceView(parent)
{
}

void HPlaylistItemTreeListWidgetPlugin::OnInit(QTreeWidget *, QTreeWidgetItem *item, QSize, QSize, QSize, bool)
{
    auto *record = dynamic_cast<HPlayingListResourceFile *>(m_resource);
    if (!record || !item)
        return;
    item->setText(1, record->name);
    HResourceRowText::FillSizeAndType(*item, *record);
    if (QFileInfo::exists(record->data.thumbnail))
        record->data.thumbnail = QStringLiteral("./images/new/resource_type_composite.svg");
    // Read after the swap above, so an existing thumbnail yields the icon's path and a missing one
    // keeps its own.
    m_thumbnail = record->data.thumbnail;
    m_treeItem = item;
}

} // namespace Lumo
