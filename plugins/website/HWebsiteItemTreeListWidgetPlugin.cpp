/*
 * Fills a website's row in the resource tree from its resource record. OnInit does all the work
 * and leaves the row untouched when the resource is of another kind or there is no item.
 */
#include "HWebsiteItemTreeListWidgetPlugin.h"

#include "resources/HWebsiteResourceFile.h"
#include "views/HResourceRowText.h"

#include <QTreeWidgetItem>

namespace Lumo {

HWebsiteItemTreeListWidgetPlugin::HWebsiteItemTreeListWidgetPlugin(QWidget *parent)
    : IHTreeListResourceView(parent)
{
}

void HWebsiteItemTreeListWidgetPlugin::OnInit(QTreeWidget *, QTreeWidgetItem *item, QSize, QSize, QSize, bool)
{
    auto *record = dynamic_cast<HWebsiteResourceFile *>(m_resource);
    if (!record || !item)
        return;
    item->setText(1, record->name);
    HResourceRowText::FillSizeAndType(*item, *record);
    m_thumbnail = record->data.thumbnail;
    // Kept without taking ownership here; it is the same item whose texts were just set.
    m_treeItem = item;
}

} // namespace Lumo
