#pragma once

#include "HResourceCard.h"

// The card of a kind without a picture of its own content (text, clocks, count,
// weather): the kind's type picture centred in the thumbnail area at its own
// size, the name elided to 100 pixels, Edit and Delete.
class ZONEKIT_EXPORT HTypePictureCard : public HResourceCard
{
    Q_OBJECT

public:
    void OnInit(QSize cardSize, QSize thumbnailSize, QSize thirdSize, bool first) override;
    // The record's name again, after a rename.
    void RefreshNameThumbnail() override;

protected:
    // Where the Edit and Delete icons come from.
    enum class Icons { Files, QtResources };

    // cardClass: the kind's card class; picture: the type picture's path.
    HTypePictureCard(const QMetaObject &cardClass, const QString &picture, Icons icons, QWidget *parent);

private:
    void ShowPicture();

    QString picture_;
    QString id_;
};
