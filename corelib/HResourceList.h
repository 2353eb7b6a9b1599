#pragma once

#include "HResourceItem.h"

#include <QJsonArray>
#include <QList>
#include <QStringList>

namespace Lumo {

// The ordered entries of a library or folder. It owns them: copies are deep,
// and entries it gives up are deleted, except through TakeAt.
class CORELIB_EXPORT HResourceList
{
public:
    HResourceList() = default;
    HResourceList(const HResourceList &other);
    HResourceList &operator=(const HResourceList &other);
    ~HResourceList();

    // The entries, still owned by the list.
    QList<HResourceItem *> Items() const { return m_items; }
    // Holds exactly `items` afterwards and owns them; former entries not among them are deleted.
    void Replace(const QList<HResourceItem *> &items);
    void Append(HResourceItem *item);
    // Gives the entry at `index` back to the caller; null for an index out of range.
    HResourceItem *TakeAt(int index);
    // The resource file paths of every entry, folders searched depth first.
    QStringList AllFilePaths() const;

    QJsonArray ToJson() const;
    // Entries that describe nothing are skipped.
    void FromJson(const QJsonArray &array);

private:
    void Clear();

    QList<HResourceItem *> m_items;
};

} // namespace Lumo
