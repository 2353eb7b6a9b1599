/*
 * Builds the weather row by passing its picture's path to the shared base.
 */
#include "HWeatherItemTreeListWidgetPlugin.h"

namespace Lumo {

HWeatherItemTreeListWidgetPlugin::HWeatherItemTreeListWidgetPlugin(QWidget *parent)
    : HTypeIconTreeRow(QStringLiteral("./images/new/resources_type_weather.svg"), parent)
{
}

} // namespace Lumo
