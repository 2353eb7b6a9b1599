#pragma once

#include "views/HMediaInfoDialog.h"

namespace Lumo {
class HWpsResourceFile;
}

// "document Info": the properties of an office document resource.
class HShowWpsInfoDialog : public HMediaInfoDialog
{
    Q_OBJECT

public:
    explicit HShowWpsInfoDialog(QWidget *parent = nullptr);

    void InitResourceInfo(Lumo::HWpsResourceFile *record);
};
