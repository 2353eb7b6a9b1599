/*
 * Keeps an ordered list of owned entries. Copying and JSON go through the entries' virtual
 * methods, so nested folders are handled by recursion. No pointer may be held twice, because Clear
 * deletes each one.
 */
#include "HResourceList.h"

#include "HResourceFile.h"
#include "HResourceFolder.h"

namespace Lumo {

HResourceList::HResourceList(const HResourceList &other)
{
    for (HResourceItem *item : other.m_items)
        m_items.append(item->deepCopy());
}

HResourceList &HResourceList::operator=(const HResourceList &other)
{
    if (this != &other) {
        // Takes the old entries in the swap and deletes them on leaving the block.
        HResourceList copy(other);
        std::swap(m_items, copy.m_items);
    }
    return *this;
}

HResourceList::~HResourceList()
{
    Clear();
}

void HResourceList::Replace(const QList<HResourceItem *> &items)
{
    // Entries present in both lists must survive. With A and B held, Replace({B, C, B}) deletes A
    // and leaves B, C.
    for (HResourceItem *old : m_items) {
        if (!items.contains(old))
            delete old;
    }
    m_items.clear();
    for (HResourceItem *item : items) {
        if (item && !m_items.contains(item))
            m_items.append(item);
    }
}

void HResourceList::Append(HResourceItem *item)
{
    // A null or an entry already held is ignored, so the order stays as it was.
    if (item && !m_items.contains(item))
        m_items.append(item);
}

HResourceItem *HResourceList::TakeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // Removes without deleting; ownership passes to the caller.
    return m_items.takeAt(index);
}

QStringList HResourceList::AllFilePaths() const
{
    QStringList paths;
    for (const HResourceItem *item : m_items) {
        if (item->itemType() == HResourceItem::FolderItem)
            paths += static_cast<const HResourceFolder *>(item)->AllFilePaths();
        else
            paths.append(static_cast<const HResourceFile *>(item)->file());
    }
    return paths;
}

QJsonArray HResourceList::ToJson() const
{
    QJsonArray array;
    for (const HResourceItem *item : m_items)
        array.append(item->ToJson());
    return array;
}

void HResourceList::FromJson(const QJsonArray &array)
{
    Clear();
    for (const QJsonValue &value : array) {
        // A value that is no object becomes an empty one here, which yields null.
        if (HResourceItem *item = HResourceItem::FromJson(value.toObject()))
            m_items.append(item);
    }
}

void HResourceList::Clear()
{
    qDeleteAll(m_items);
    m_items.clear();
}

} // namespace Lumo
