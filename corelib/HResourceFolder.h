#pragma once

#include "HResourceList.h"

namespace Lumo {

// A folder of a resource library, identified by its random number text.
class CORELIB_EXPORT HResourceFolder : public HResourceItem
{
public:
    explicit HResourceFolder(const QString &name = QString(), const QString &randNum = QString());

    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    QString RandNum() const { return m_randNum; }
    void SetRandNum(const QString &randNum) { m_randNum = randNum; }

    // The entries, still owned by the folder.
    QList<HResourceItem *> resourceList() const { return m_entries.Items(); }
    // Gives the entry at `index` back to the caller, who deletes it.
    HResourceItem *removeItem(int index) { return m_entries.TakeAt(index); }
    void addItem(HResourceItem *item) { m_entries.Append(item); }
    // Holds exactly `items` afterwards and owns them.
    void copyResourceList(const QList<HResourceItem *> &items) { m_entries.Replace(items); }
    QStringList AllFilePaths() const { return m_entries.AllFilePaths(); }

    int itemType() const override { return FolderItem; }
    HResourceItem *deepCopy() const override;
    QJsonObject ToJson() const override;
    static HResourceFolder *FromJson(const QJsonObject &json);

private:
    QString m_name;
    QString m_randNum;
    HResourceList m_entries;
};

} // namespace Lumo
