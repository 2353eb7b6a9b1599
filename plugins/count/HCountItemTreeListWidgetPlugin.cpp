/*
 * Gives the shared type-icon row the timer picture and adds nothing else.
 */
#include "HCountItemTreeListWidgetPlugin.h"

namespace Lumo {

HCountItemTreeListWidgetPlugin::HCountItemTreeListWidgetPlugin(QWidget *parent)
    : HTypeIconTreeRow(QStringLiteral("./images/new/resources_type_timer.svg"), parent)
{
}

} // namespace Lumo
