#pragma once

#include "views/HResourceCard.h"

class QLabel;
namespace Lumo {
class HPlayingListResourceFile;
}

// The card of a playlist resource: its thumbnail at its own size, centred
// (or "Load Failed!"), the name, the list's duration, Edit and Delete.
class HPlayingListItemWidgetQtAVPlugin : public HResourceCard
{
    Q_OBJECT

public:
    explicit HPlayingListItemWidgetQtAVPlugin(QWidget *parent = nullptr);

    void OnInit(QSize cardSize, QSize thumbnailSize, QSize thirdSize, bool first) override;
    // After an edit: the name cut to 100 pixels and the duration; the thumbnail stays.
    void RefreshNameThumbnail() override;

private:
    void ShowThumbnail();

    Lumo::HPlayingListResourceFile *record = nullptr;
    QLabel *labelDuration = nullptr;
};
