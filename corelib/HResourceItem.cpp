/*
 * Chooses the entry class to build from the JSON's "itemType".
 */
#include "HResourceItem.h"

#include "HResourceFile.h"
#include "HResourceFolder.h"

namespace Lumo {

HResourceItem::~HResourceItem() = default;

HResourceItem *HResourceItem::FromJson(const QJsonObject &json)
{
    // A missing or non-numeric type reads as 0, which matches neither kind.
    switch (json.value("itemType").toInt()) {
    case FolderItem:
        return HResourceFolder::FromJson(json);
    case FileItem:
        return HResourceFile::FromJson(json);
    default:
        return nullptr;
    }
}

} // namespace Lumo
