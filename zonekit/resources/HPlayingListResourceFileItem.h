#pragma once

#include "ZonekitGlobal.h"

#include "HQObjectBase.h"

#include <QString>

namespace Lumo {

// One entry of a playlist: another resource file and how it is played.
class ZONEKIT_EXPORT HPlayingListResourceFileItem : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(QString file MEMBER file)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(qint64 playDuration MEMBER playDuration)
    Q_PROPERTY(qint64 duration MEMBER duration)
    Q_PROPERTY(int playMode MEMBER playMode)
    Q_PROPERTY(bool keepRatio MEMBER keepRatio)
    Q_PROPERTY(int opacity MEMBER opacity)
    Q_PROPERTY(int isVideo READ IsVideoNumber WRITE SetIsVideoNumber)
    Q_PROPERTY(int playTimes MEMBER playTimes)
    Q_PROPERTY(int fadeIn MEMBER fadeIn)
    Q_PROPERTY(int fadeInTime MEMBER fadeInTime)
    Q_PROPERTY(int fadeOut MEMBER fadeOut)
    Q_PROPERTY(int fadeOutTime MEMBER fadeOutTime)

public:
    HPlayingListResourceFileItem();
    HPlayingListResourceFileItem(const HPlayingListResourceFileItem &other);
    HPlayingListResourceFileItem(HPlayingListResourceFileItem &&other);
    ~HPlayingListResourceFileItem() override;
    HPlayingListResourceFileItem &operator=(const HPlayingListResourceFileItem &other);
    HPlayingListResourceFileItem &operator=(HPlayingListResourceFileItem &&other);

    // The flag travels as the number 0 or 1; any non-zero number read sets it.
    int IsVideoNumber() const { return isVideo ? 1 : 0; }
    void SetIsVideoNumber(int number) { isVideo = number != 0; }

    // The entry's own ".lmpr" file.
    QString file;
    // Id of the entry within the list.
    QString id;
    // Milliseconds.
    qint64 playDuration = 0;
    qint64 duration = 0;
    int playMode = 0;
    bool keepRatio = false;
    int opacity = 0;
    bool isVideo = false;
    int playTimes = 0;
    int fadeIn = 0;
    int fadeInTime = 0;
    int fadeOut = 0;
    int fadeOutTime = 0;
};

} // namespace Lumo
