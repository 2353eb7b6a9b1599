#pragma once

#include "views/HMediaInfoDialog.h"

namespace Lumo {
class HImageResourceFile;
}

// "Image Info": the properties of an image resource.
class HShowImgInfoDialog : public HMediaInfoDialog
{
    Q_OBJECT

public:
    explicit HShowImgInfoDialog(QWidget *parent = nullptr);

    void InitResourceInfo(Lumo::HImageResourceFile *record);
};
