#include "PropertiesJson.h"

#include "HQObjectBase.h"

namespace Lumo {

// The rules live once, in the persistence base.
QJsonObject PropertiesToJsonObject(QObject *object)
{
    return object ? HQObjectBase::PropertiesToJsonObject(object) : QJsonObject();
}

bool PropertiesFromJsonObject(QObject *object, QJsonObject json)
{
    return HQObjectBase::PropertiesFromJsonObject(object, json);
}

} // namespace Lumo
