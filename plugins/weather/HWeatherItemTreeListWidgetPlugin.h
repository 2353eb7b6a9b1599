#pragma once

#include "views/HTypeIconTreeRow.h"

namespace Lumo {

// The resource tree's row of a weather resource.
class HWeatherItemTreeListWidgetPlugin : public HTypeIconTreeRow
{
    Q_OBJECT

public:
    explicit HWeatherItemTreeListWidgetPlugin(QWidget *parent = nullptr);
};

} // namespace Lumo
