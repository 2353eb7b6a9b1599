#pragma once

#include "views/HResourceCard.h"

namespace Lumo {
class HWebsiteResourceFile;
}

// The card of a website resource: the page's snapshot stretched over the
// picture area, the name, Edit and Delete.
class HWebsiteItemWidgetPlugin : public HResourceCard
{
    Q_OBJECT

public:
    explicit HWebsiteItemWidgetPlugin(QWidget *parent = nullptr);

    void OnInit(QSize cardSize, QSize thumbnailSize, QSize thirdSize, bool first) override;
    // The name and the snapshot again, the snapshot centred in the picture area.
    void RefreshNameThumbnail() override;

public slots:
    // The name again, cut to the label's width.
    void Refresh();

private:
    QPixmap ScaledThumbnail() const;

    Lumo::HWebsiteResourceFile *record_ = nullptr;
};
