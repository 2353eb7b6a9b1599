#pragma once

#include "views/HPictureCard.h"

namespace Lumo {
class HImageResourceFile;
}

// The card of an image resource: its thumbnail, name, Edit, Delete and the
// image's info.
class HImgItemWidgetPlugin : public HPictureCard
{
    Q_OBJECT

public:
    explicit HImgItemWidgetPlugin(QWidget *parent = nullptr);

    void OnInit(QSize cardSize, QSize thumbnailSize, QSize thirdSize, bool first) override;

protected:
    QDialog *NewInfoDialog() override;

private:
    Lumo::HImageResourceFile *record_ = nullptr;
};
