#pragma once

#include "views/HResourceCard.h"

// The card of a text resource: a placeholder picture centred in the thumbnail
// area, the name, Edit and Delete.
class HTextItemWidgetPlugin : public HResourceCard
{
    Q_OBJECT

public:
    explicit HTextItemWidgetPlugin(QWidget *parent = nullptr);

    void OnInit(QSize cardSize, QSize thumbnailSize, QSize thirdSize, bool first) override;
    // The record's name again, after a rename.
    void RefreshNameThumbnail() override;

private:
    void ShowPlaceholder();

    QString id_;
};
