/*
 * Gives the shared type-icon tree row the icon of the digital clock.
 */
#include "HDigitalClockItemTreeListWidgetPlugin.h"

namespace Lumo {

HDigitalClockItemTreeListWidgetPlugin::HDigitalClockItemTreeListWidgetPlugin(QWidget *parent)
    : HTypeIconTreeRow(QStringLiteral("./images/new/resources_type_digitalclock.svg"), parent)
{
}

} // namespace Lumo
