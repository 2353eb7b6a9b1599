#pragma once

#include "CorelibGlobal.h"

#include <QJsonObject>

namespace Lumo {

// An entry of a resource library: a folder or a resource file.
class CORELIB_EXPORT HResourceItem
{
public:
    enum ItemType { FolderItem = 1, FileItem = 2 };

    virtual ~HResourceItem();

    virtual int itemType() const = 0;
    // A new entry of the same kind and content; a folder copies all its entries.
    virtual HResourceItem *deepCopy() const = 0;
    virtual QJsonObject ToJson() const = 0;

    // The entry an object written by ToJson describes; null when it describes none.
    static HResourceItem *FromJson(const QJsonObject &json);

protected:
    HResourceItem() = default;
    HResourceItem(const HResourceItem &) = default;
    HResourceItem &operator=(const HResourceItem &) = default;
};

} // namespace Lumo
