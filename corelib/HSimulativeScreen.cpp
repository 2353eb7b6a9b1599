/*
 * Registers the screen record and adds its sub-screens, which are no Q_PROPERTY, to the base
 * class's JSON in both directions under one shared key.
 */
#include "HSimulativeScreen.h"

namespace Lumo {

namespace {
[[maybe_unused]] const int registered =
    HQObjectBase::RegisterRecordType<HSimulativeScreen>("Lumo::HSimulativeScreen");
const QString subScreensKey = QStringLiteral("subScreens");
}

HSimulativeScreen::HSimulativeScreen() = default;

QJsonObject HSimulativeScreen::SerializeToObj() const
{
    QJsonObject json = HQObjectBase::SerializeToObj();
    json.insert(subScreensKey, ToJsonArray(subScreens));
    return json;
}

bool HSimulativeScreen::FromJsonObject(const QJsonObject &json)
{
    HQObjectBase::FromJsonObject(json);
    // A missing key or a value that is no array leaves the current sub-screens in place.
    if (json.value(subScreensKey).isArray())
        subScreens = FromJsonArray<HSimulativeSubScreen>(json.value(subScreensKey));
    return true;
}

HSimulativeScreen::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
