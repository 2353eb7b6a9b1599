#pragma once

#include "views/HTypeIconTreeRow.h"

namespace Lumo {

// The resource tree's row of an analog clock resource.
class HAnalogClockItemTreeListWidgetPlugin : public HTypeIconTreeRow
{
    Q_OBJECT

public:
    explicit HAnalogClockItemTreeListWidgetPlugin(QWidget *parent = nullptr);
};

} // namespace Lumo
