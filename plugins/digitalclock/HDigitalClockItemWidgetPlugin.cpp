/*
 * Gives the shared picture card the type picture of the digital clock.
 */
#include "HDigitalClockItemWidgetPlugin.h"

HDigitalClockItemWidgetPlugin::HDigitalClockItemWidgetPlugin(QWidget *parent)
    : HTypePictureCard(staticMetaObject, QStringLiteral("./images/DigitalClock2.png"), Icons::QtResources,
                       parent)
{
}
