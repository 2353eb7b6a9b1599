/*
 * Hands the base card this class's static meta-object, usable before construction.
 */
#include "HTextItemWidgetPlugin.h"

HTextItemWidgetPlugin::HTextItemWidgetPlugin(QWidget *parent)
    : HTypePictureCard(staticMetaObject, QStringLiteral("./images/u179.png"), Icons::Files, parent)
{
}
