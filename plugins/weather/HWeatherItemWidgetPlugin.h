#pragma once

#include "views/HTypePictureCard.h"

// The card of a weather resource: its type picture, the name, Edit and Delete.
// After a language switch it shows the kind's word, which the edit dialog
// gives every weather resource as its name.
class HWeatherItemWidgetPlugin : public HTypePictureCard
{
    Q_OBJECT

public:
    explicit HWeatherItemWidgetPlugin(QWidget *parent = nullptr);

    void UpdateUILang() override;
};
