#include "HTextItemTreeListWidgetPlugin.h"

#include "resources/HTextResourceFile.h"
#include "views/HResourceRowText.h"

#include <QTreeWidgetItem>

namespace Lumo {

namespace {

const char *const TextIcon = "./images/new/resources_type_text.svg";

} // namespace

HTextItemTreeListWidgetPlugin::HTextItemTreeListWidgetPlugin(QWidget *parent)
    : IHTreeListResourceView(parent)
{
}

void HTextItemTreeListWidgetPlugin::OnInit(QTreeWidget *, QTreeWidgetItem *item, QSize, QSize, QSize, bool)
{
    auto *record = dynamic_cast<HTextResourceFile *>(m_resource);
    if (!record || !item)
        return;
    item->setText(1, record->name);
    HResourceRowText::FillSizeAndType(*item, *record);
    // The type icon stands for every text, also when no thumbnail file exists
    // (a missing file would leave the row without an icon). In memory only.
    record->data.thumbnail = QString::fromLatin1(TextIcon);
    m_thumbnail = record->data.thumbnail;
    m_treeItem = item;
}

} // namespace Lumo
