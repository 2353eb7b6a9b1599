/*
 * Passes the card's own meta-object and type picture to HTypePictureCard.
 */
#include "HAnalogClockItemWidgetPlugin.h"

HAnalogClockItemWidgetPlugin::HAnalogClockItemWidgetPlugin(QWidget *parent)
    : HTypePictureCard(staticMetaObject, QStringLiteral("./images/new/resources_type_clock.svg"), Icons::QtResources,
                       parent)
{
}
