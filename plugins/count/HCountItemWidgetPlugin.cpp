/*
 * Builds the count card by handing the shared card its picture.
 */
#include "HCountItemWidgetPlugin.h"

HCountItemWidgetPlugin::HCountItemWidgetPlugin(QWidget *parent)
    : HTypePictureCard(staticMetaObject, QStringLiteral("./images/new/resources_type_timer.svg"), Icons::Files,
                       parent)
{
}
