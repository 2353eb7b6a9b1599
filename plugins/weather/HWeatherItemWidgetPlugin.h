#pragma once

#include "views/HTypePictureCard.h"

// The card of a weather resource: its type picture, the name, Edit and Delete.
class HWeatherItemWidgetPlugin : public HTypePictureCard
{
    Q_OBJECT

public:
    explicit HWeatherItemWidgetPlugin(QWidget *parent = nullptr);
};
