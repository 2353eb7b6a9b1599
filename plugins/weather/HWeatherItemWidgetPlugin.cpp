#include "HWeatherItemWidgetPlugin.h"

namespace {
const int NameWidth = 100;
} // namespace

HWeatherItemWidgetPlugin::HWeatherItemWidgetPlugin(QWidget *parent)
    : HTypePictureCard(staticMetaObject, QStringLiteral("./images/new/resources_type_weather.svg"), Icons::Files,
                       parent)
{
}

void HWeatherItemWidgetPlugin::UpdateUILang()
{
    HTypePictureCard::UpdateUILang();
    ShowName(tr("Weather"), NameWidth);
}
