#include "HTreeWidgetItem.h"

namespace Lumo {

HTreeWidgetItem::HTreeWidgetItem(QTreeWidgetItem *parent)
    : QTreeWidgetItem(parent)
{
    setSizeHint(0, QSize(68, 36));
}

// QTreeWidgetItem has no move operations, so moving copies every value.
HTreeWidgetItem::HTreeWidgetItem(const HTreeWidgetItem &other) = default;
HTreeWidgetItem::HTreeWidgetItem(HTreeWidgetItem &&other) = default;
HTreeWidgetItem &HTreeWidgetItem::operator=(const HTreeWidgetItem &other) = default;
HTreeWidgetItem &HTreeWidgetItem::operator=(HTreeWidgetItem &&other) = default;
HTreeWidgetItem::~HTreeWidgetItem() = default;

} // namespace Lumo
