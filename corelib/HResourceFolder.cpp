/*
 * Copies folders and converts them to and from JSON, leaving the entries to HResourceList.
 */
#include "HResourceFolder.h"

namespace Lumo {

HResourceFolder::HResourceFolder(const QString &name, const QString &randNum)
    : m_name(name)
    , m_randNum(randNum)
{
}

HResourceItem *HResourceFolder::deepCopy() const
{
    // The copy constructor of m_entries clones the whole subtree.
    return new HResourceFolder(*this);
}

QJsonObject HResourceFolder::ToJson() const
{
    return QJsonObject{{"itemType", FolderItem},
                       {"name", m_name},
                       {"randNum", m_randNum},
                       {"resourceList", m_entries.ToJson()}};
}

HResourceFolder *HResourceFolder::FromJson(const QJsonObject &json)
{
    auto *folder = new HResourceFolder(json.value("name").toString(), json.value("randNum").toString());
    // Recurses through HResourceItem::FromJson for folders inside folders; a missing list gives an
    // empty folder.
    folder->m_entries.FromJson(json.value("resourceList").toArray());
    return folder;
}

} // namespace Lumo
