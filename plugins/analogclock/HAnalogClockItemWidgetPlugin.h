#pragma once

#include "views/HTypePictureCard.h"

// The card of an analog clock resource: its type picture, the name, Edit and Delete.
class HAnalogClockItemWidgetPlugin : public HTypePictureCard
{
    Q_OBJECT

public:
    explicit HAnalogClockItemWidgetPlugin(QWidget *parent = nullptr);
};
