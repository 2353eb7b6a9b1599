/*
 * Passes its own meta-object, picture and icon set to the shared card.
 */
#include "HWeatherItemWidgetPlugin.h"

HWeatherItemWidgetPlugin::HWeatherItemWidgetPlugin(QWidget *parent)
    : HTypePictureCard(staticMetaObject, QStringLiteral("./images/new/resources_type_weather.svg"), Icons::Files,
                       parent)
{
}
