/*
 * Fills one tree row from its resource record and settles which thumbnail path the row uses;
 * without a record or an item it changes nothing.
 */
#include "HTypeIconTreeRow.h"

#include "HResourceRowText.h"
#include "resources/IHResourceFile.h"

#include <QFile>
#include <QTreeWidgetItem>

namespace Lumo {

HTypeIconTreeRow::HTypeIconTreeRow(const QString &typeIcon, QWidget *parent)
    : IHTreeListResourceView(parent)
    , typeIcon_(typeIcon)
{
}

void HTypeIconTreeRow::OnInit(QTreeWidget *, QTreeWidgetItem *item, QSize, QSize, QSize, bool)
{
    if (!m_resource || !item)
        return;
    item->setText(1, m_resource->name);
    HResourceRowText::FillSizeAndType(*item, *m_resource);
    // A reference, so the replacement below is written into the resource's own data, not just into
    // this row.
    QString &thumbnail = m_resource->Data()->thumbnail;
    if (QFile::exists(thumbnail))
        thumbnail = typeIcon_;
    m_thumbnail = thumbnail;
    m_treeItem = item;
}

} // namespace Lumo
