#pragma once

#include "views/HTypePictureCard.h"

// The card of a text resource: a placeholder picture centred in the thumbnail
// area, the name, Edit and Delete.
class HTextItemWidgetPlugin : public HTypePictureCard
{
    Q_OBJECT

public:
    explicit HTextItemWidgetPlugin(QWidget *parent = nullptr);
};
