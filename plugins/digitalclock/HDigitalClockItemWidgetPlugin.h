#pragma once

#include "views/HTypePictureCard.h"

// The card of a digital clock resource: its type picture, the name, Edit and Delete.
class HDigitalClockItemWidgetPlugin : public HTypePictureCard
{
    Q_OBJECT

public:
    explicit HDigitalClockItemWidgetPlugin(QWidget *parent = nullptr);
};
