#pragma once

#include "views/HTypeIconTreeRow.h"

namespace Lumo {

// The resource tree's row of a digital clock resource.
class HDigitalClockItemTreeListWidgetPlugin : public HTypeIconTreeRow
{
    Q_OBJECT

public:
    explicit HDigitalClockItemTreeListWidgetPlugin(QWidget *parent = nullptr);
};

} // namespace Lumo
