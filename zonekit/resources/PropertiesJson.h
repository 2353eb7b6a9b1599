#pragma once

#include "ZonekitGlobal.h"

#include <QJsonObject>

class QObject;

namespace Lumo {

// The generic JSON writer and reader over any object's Qt properties: keys are
// property names, never-set strings are left out, records held by value nest
// through their own SerializeToObj / FromJsonObject, absent keys leave fields as
// they are.
ZONEKIT_EXPORT QJsonObject PropertiesToJsonObject(QObject *object);
ZONEKIT_EXPORT bool PropertiesFromJsonObject(QObject *object, QJsonObject json);

} // namespace Lumo
