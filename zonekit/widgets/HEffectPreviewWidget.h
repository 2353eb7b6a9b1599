#pragma once

#include "ZonekitGlobal.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QMovie;
class QPauseAnimation;
class QPropertyAnimation;
class QSequentialAnimationGroup;

namespace Lumo {

class IHResourceFileDetailData;

// The live preview of a move effect in the setting and text dialogs: the picture
// slides out (front label) while a copy slides in behind it (back label), both rest
// for the hold time, and the cycle repeats. Each kind's preview is a subclass that
// says only where its picture comes from.
class ZONEKIT_EXPORT HEffectPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    ~HEffectPreviewWidget() override;

    void SetEffect(int effect);
    void SetSpeed(int speed, float multiple);
    void SetHold(double seconds);
    void SetNoClear(bool flag);
    void StartEffect();
    void StopEffect();

    // Milliseconds of one pass over `distance` pixels, at most the largest int; a
    // multiple of 0 or less counts as 0.01. With `singlePrecision` the multiple × 60 is formed in float,
    // as the kinds whose record holds a float multiple do.
    static int MoveDuration(int speed, double multiple, int distance, bool singlePrecision);
    // 1 / (6 - speed) up to speed 4, speed - 4 above.
    static double SpeedFactor(int speed);

signals:
    void InitImgFailSignal();

protected:
    enum class Precision { Single, Double };

    // What a record-fed preview reads of its record.
    struct RecordPicture
    {
        int effect = 0;
        int speed = 5;
        double multiple = 1.0;
        double holdTime = 5.0;
        bool noClear = false;
        QString file;        // the source, and the movie of a GIF
        QString picturePath; // where the still picture is read
        QString thumbnail;
        int resolutionWidth = 0;
        int resolutionHeight = 0;
        QString codecFormat;
    };

    HEffectPreviewWidget(Precision precision, QWidget *parent);

    // What a kind's detail record says of its picture and effect; the kind's own
    // keys (codecFormat, holdTime, noClearScreen) are read as properties.
    static RecordPicture RecordPictureOf(const IHResourceFileDetailData &detail);
    // Record-fed previews show as a black panel.
    void UseBlackPanel();

    // Loads a record's picture within 760 × 430; false when none can be shown.
    bool LoadRecord(const RecordPicture &record);
    void TakeValues(int effect, int speed, double multiple, double holdTime, bool noClear);
    // Fixes the widget and both labels to the size, at (0, 0).
    void SetPreviewSize(const QSize &size);
    void ShowOnBothLabels(const QPixmap &pixmap);
    void ClearLabels();
    void HideBackLabel();
    // Effect 0 rests, any other cycles.
    void Settle();
    int Speed() const { return speed_; }

private:
    QSequentialAnimationGroup *MakeLoop(QLabel *label, QPropertyAnimation **move, QPauseAnimation **pause);
    void SetPauses(int ms);
    void ShowFront(const RecordPicture &record, const QPixmap &picture);
    void ShowBack(const QPixmap &picture);

    const Precision precision_;
    int effect_ = 0;
    QString sourcePath_;
    QPixmap picture_;
    int maxWidth_ = 760;
    int maxHeight_ = 430;
    int width_ = 0;
    int height_ = 0;
    int speed_ = 5;
    double multiple_ = 1.0;
    double holdTime_ = 5.0;
    bool noClear_ = false;
    QMovie *frontMovie_ = nullptr;
    QMovie *backMovie_ = nullptr;
    QLabel *frontLabel_;
    QLabel *backLabel_;
    QPropertyAnimation *frontMove_ = nullptr;
    QPauseAnimation *frontPause_ = nullptr;
    QSequentialAnimationGroup *frontLoop_;
    QPropertyAnimation *backMove_ = nullptr;
    QPauseAnimation *backPause_ = nullptr;
    QSequentialAnimationGroup *backLoop_;
    int moveDuration_ = 0;
};

} // namespace Lumo
