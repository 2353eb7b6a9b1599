/*
 * Stores the recent-project records next to the Qt properties the base class handles. Records are
 * owned raw pointers, so copying clones them and clearing or destroying deletes them.
 */
#include "HProjectsInfo.h"

#include <QJsonArray>

namespace Lumo {

namespace {
const QString recordsKey = QStringLiteral("records");
}

HProjectsInfo::HProjectsInfo() = default;

HProjectsInfo::HProjectsInfo(const HProjectsInfo &other)
    : HQObjectBase(other)
    , lastProjectFile(other.lastProjectFile)
{
    for (const RecentOpenProject *record : other.records)
        records.append(new RecentOpenProject(*record));
}

HProjectsInfo &HProjectsInfo::operator=(const HProjectsInfo &other)
{
    if (this != &other) {
        // Cloned first; after the swap `copy` holds the old records and deletes them when it goes
        // out of scope.
        HProjectsInfo copy(other);
        HQObjectBase::operator=(other);
        lastProjectFile = other.lastProjectFile;
        std::swap(records, copy.records);
    }
    return *this;
}

HProjectsInfo::~HProjectsInfo()
{
    ClearRecords();
}

QJsonObject HProjectsInfo::SerializeToObj() const
{
    QJsonObject json = HQObjectBase::SerializeToObj();
    QJsonArray array;
    for (const RecentOpenProject *record : records)
        array.append(record->SerializeToObj());
    // After a read the base class still keeps "records" as an unknown key; this replaces it with
    // the current list.
    json.insert(recordsKey, array);
    return json;
}

bool HProjectsInfo::FromJsonObject(const QJsonObject &json)
{
    HQObjectBase::FromJsonObject(json);
    // Without an array the present records stay.
    if (!json.value(recordsKey).isArray())
        return true;
    ClearRecords();
    for (const QJsonValue &value : json.value(recordsKey).toArray()) {
        if (!value.isObject())
            continue;
        auto *record = new RecentOpenProject;
        record->FromJsonObject(value.toObject());
        records.append(record);
    }
    return true;
}

void HProjectsInfo::ClearRecords()
{
    qDeleteAll(records);
    records.clear();
}

} // namespace Lumo
