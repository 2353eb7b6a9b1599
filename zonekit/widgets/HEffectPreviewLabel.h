#pragma once

#include "ZonekitGlobal.h"

#include <QLabel>
#include <QPixmap>

class QTimer;

namespace Lumo {

// A timer-driven form of the effect preview: one picture moves in step by step in
// the effect's direction, rests for the hold time, and comes in again. The kinds
// name it after themselves; the class name is the translation context.
class ZONEKIT_EXPORT HEffectPreviewLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HEffectPreviewLabel(QWidget *parent = nullptr);

    void SetData(const QString &path, int effect, int speed, double holdTime, bool noClear);
    void SetEffect(int effect);
    void SetSpeed(int speed);
    void SetHold(double seconds);
    void SetNoClear(bool flag);

    int Step() const { return step_; }
    QPoint Position() const { return {x_, y_}; }
    // Where the picture and, with the no-clear flag, its outgoing copy are drawn.
    QVector<QRect> PaintedRects() const;

    // Pixels per 100 ms tick at a speed of 1 (fast) to 9 (slow).
    static int StepForSpeed(int speed);

public slots:
    void onTimerOut();
    void onTimerHoldOut();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void PutAtRest();
    void GoToEntry();
    bool Advance();
    void ReportUnreadable(const QString &path);

    int effect_ = 0;
    QString sourcePath_;
    QPixmap picture_;
    int maxWidth_ = 760;
    int maxHeight_ = 430;
    int width_ = 0;
    int height_ = 0;
    int x_ = 0;
    int y_ = 0;
    int step_ = 0;
    int speed_ = 5;
    double holdTime_ = 5.0;
    bool noClear_ = false;
    QTimer *moveTimer_;
    QTimer *holdTimer_;
};

} // namespace Lumo
