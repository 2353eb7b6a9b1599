#pragma once

#include "views/HTypePictureCard.h"

// The card of a count resource: its type picture, the name, Edit and Delete.
class HCountItemWidgetPlugin : public HTypePictureCard
{
    Q_OBJECT

public:
    explicit HCountItemWidgetPlugin(QWidget *parent = nullptr);
};
