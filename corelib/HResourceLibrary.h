#pragma once

#include "HQObjectBase.h"
#include "HResourceFile.h"
#include "HResourceFolder.h"
#include "HResourceList.h"

namespace Lumo {

// A resource library of a project: folders and resource entries in display
// order, persisted under "resourceList".
class CORELIB_EXPORT HResourceLibrary : public HQObjectBase
{
    Q_OBJECT

public:
    HResourceLibrary();

    // Holds exactly `items` afterwards and owns them; former entries not among them are deleted.
    void copyResourceList(const QList<HResourceItem *> &items) { m_entries.Replace(items); }
    void addItem(HResourceItem *item) { m_entries.Append(item); }
    // The resource file paths of every entry, folders included.
    QList<QString> getAllFilePaths() const { return m_entries.AllFilePaths(); }

    QJsonObject SerializeToObj() const override;
    bool FromJsonObject(const QJsonObject &json) override;

protected:
    QList<HResourceItem *> Entries() const { return m_entries.Items(); }

private:
    HResourceList m_entries;
};

} // namespace Lumo
