#pragma once

#include "views/HTypeIconTreeRow.h"

namespace Lumo {

// The resource tree's row of a count resource.
class HCountItemTreeListWidgetPlugin : public HTypeIconTreeRow
{
    Q_OBJECT

public:
    explicit HCountItemTreeListWidgetPlugin(QWidget *parent = nullptr);
};

} // namespace Lumo
