#pragma once

#include "HPlayingListResourceFileItem.h"
#include "IHResourceFileDetailData.h"

#include <QList>

namespace Lumo {

// Settings of a playlist and its entries in play order. The entries are saved
// as the array "fileItems"; the inherited files mirrors their files once read.
class ZONEKIT_EXPORT HPlayingListResourceFileDetailData : public IHResourceFileDetailData
{
    Q_OBJECT
    Q_PROPERTY(QString iconFile MEMBER iconFile)
    Q_PROPERTY(double holdTime MEMBER holdTime)
    Q_PROPERTY(bool noClearScreen MEMBER noClearScreen)
    Q_PROPERTY(bool hardwareAcceleration MEMBER hardwareAcceleration)
    Q_PROPERTY(bool enableVideoDecoder MEMBER enableVideoDecoder)
    Q_PROPERTY(bool autoVideoDecoder MEMBER autoVideoDecoder)

public:
    HPlayingListResourceFileDetailData();
    HPlayingListResourceFileDetailData(const HPlayingListResourceFileDetailData &other);
    HPlayingListResourceFileDetailData(HPlayingListResourceFileDetailData &&other);
    ~HPlayingListResourceFileDetailData() override;
    HPlayingListResourceFileDetailData &operator=(const HPlayingListResourceFileDetailData &other);
    HPlayingListResourceFileDetailData &operator=(HPlayingListResourceFileDetailData &&other);

    QJsonObject SerializeToObj() const override;
    // Replaces the entries and files with those of json.
    bool FromJsonObject(const QJsonObject &json) override;
    operator QVariant() const override;

    QString iconFile;
    double holdTime = 0;
    bool noClearScreen = false;
    // Video decoding of video entries.
    bool hardwareAcceleration = false;
    bool enableVideoDecoder = false;
    bool autoVideoDecoder = false;
    QList<HPlayingListResourceFileItem> fileItems;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HPlayingListResourceFileDetailData)
