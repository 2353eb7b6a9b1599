/*
 * Adds the entry list to the JSON that the base class reads and writes.
 */
#include "HResourceLibrary.h"

namespace Lumo {

namespace {
const QString entriesKey = QStringLiteral("resourceList");
}

HResourceLibrary::HResourceLibrary() = default;

QJsonObject HResourceLibrary::SerializeToObj() const
{
    QJsonObject json = HQObjectBase::SerializeToObj();
    json.insert(entriesKey, m_entries.ToJson());
    return json;
}

bool HResourceLibrary::FromJsonObject(const QJsonObject &json)
{
    HQObjectBase::FromJsonObject(json);
    // Without an array the present entries stay; an empty array clears them.
    if (json.value(entriesKey).isArray())
        m_entries.FromJson(json.value(entriesKey).toArray());
    return true;
}

} // namespace Lumo
