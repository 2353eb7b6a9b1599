/*
 * Gives the clock's tree row its type icon; HTypeIconTreeRow supplies the rest.
 */
#include "HAnalogClockItemTreeListWidgetPlugin.h"

namespace Lumo {

HAnalogClockItemTreeListWidgetPlugin::HAnalogClockItemTreeListWidgetPlugin(QWidget *parent)
    : HTypeIconTreeRow(QStringLiteral("./images/new/resources_type_clock.svg"), parent)
{
}

} // namespace Lumo
