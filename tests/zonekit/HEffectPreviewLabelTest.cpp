/*
 * Checks how the effect preview moves a picture: it comes in step by step, rests for the hold time
 * and comes in again. The tests call the timer slots by hand instead of waiting for the timers, so
 * a position follows exactly from the number of calls. The two timers take turns, and their active
 * state shows which phase the label is in.
 */
#include "widgets/HEffectPreviewLabel.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString WritePicture(const QTemporaryDir &dir, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString path = dir.filePath("p.png");
    image.save(path);
    return path;
}

// The timers are reached by object name. A renamed timer gives null here, which the callers
// dereference without a check.
QTimer *Timer(const QObject &label, const char *name)
{
    return label.findChild<QTimer *>(name);
}

} // namespace

TEST(HEffectPreviewLabel, StepPerSpeed)
{
    struct Case { int speed, step; };
    // The steps do not fall evenly with the speed number, so the table covers both ends and values
    // in between. A label without SetSpeed steps like speed 5.
    for (const Case &c : {Case{1, 20}, Case{5, 10}, Case{9, 1}, Case{4, 12}, Case{7, 5}}) {
        Lumo::HEffectPreviewLabel label;
        label.SetSpeed(c.speed);
        EXPECT_EQ(label.Step(), c.step) << c.speed;
    }
    EXPECT_EQ(Lumo::HEffectPreviewLabel().Step(), 10);
}

TEST(HEffectPreviewLabel, SetHoldSetsTheHoldInterval)
{
    Lumo::HEffectPreviewLabel label;
    EXPECT_EQ(Timer(label, "holdTimer")->interval(), 5000);
    label.SetHold(2.5);
    EXPECT_EQ(Timer(label, "holdTimer")->interval(), 2500);
}

TEST(HEffectPreviewLabel, MovesInHoldsAndComesInAgain)
{
    QTemporaryDir dir;
    Lumo::HEffectPreviewLabel label;
    label.SetData(WritePicture(dir, 300, 100), 1, 5, 1.0, false);
    EXPECT_TRUE(Timer(label, "moveTimer")->isActive());

    label.onTimerOut(); // starts at rest, so the first tick arrives
    EXPECT_FALSE(Timer(label, "moveTimer")->isActive());
    EXPECT_TRUE(Timer(label, "holdTimer")->isActive());
    EXPECT_EQ(label.Position(), QPoint(0, 0));

    // The end of the hold puts the picture one picture width to the right, at 300; the next tick
    // at speed 5 takes off 10.
    label.onTimerHoldOut();
    EXPECT_EQ(label.Position(), QPoint(300, 0));
    EXPECT_TRUE(Timer(label, "moveTimer")->isActive());
    label.onTimerOut();
    EXPECT_EQ(label.Position(), QPoint(290, 0));
}

TEST(HEffectPreviewLabel, WithoutHoldThePictureWrapsOnArrival)
{
    QTemporaryDir dir;
    Lumo::HEffectPreviewLabel label;
    // With a hold of 0 there is no rest phase: the tick that finds the picture in place sends it
    // straight to its entry point, one picture height above.
    label.SetData(WritePicture(dir, 300, 100), 4, 1, 0, false);
    label.onTimerOut();
    EXPECT_EQ(label.Position(), QPoint(0, -100));
    EXPECT_TRUE(Timer(label, "moveTimer")->isActive());
    EXPECT_FALSE(Timer(label, "holdTimer")->isActive());
}

TEST(HEffectPreviewLabel, NoClearDrawsTheOutgoingCopy)
{
    QTemporaryDir dir;
    Lumo::HEffectPreviewLabel label;
    label.SetData(WritePicture(dir, 300, 100), 1, 5, 0, true);
    label.SetEffect(1); // at the entry point, 300
    // 18 ticks of 10 pixels bring the picture from 300 to 120. The outgoing copy lies one picture
    // width to the left, at 120 - 300 = -180, so the two touch without a gap.
    for (int i = 0; i < 18; ++i)
        label.onTimerOut();
    ASSERT_EQ(label.Position(), QPoint(120, 0));
    EXPECT_EQ(label.PaintedRects(), (QVector<QRect>{QRect(120, 0, 300, 100), QRect(-180, 0, 300, 100)}));
    label.SetNoClear(false);
    EXPECT_EQ(label.PaintedRects().size(), 1);
}

TEST(HEffectPreviewLabel, AnUnreadablePictureShowsTheTipsBox)
{
    Lumo::HEffectPreviewLabel label;
    QString title;
    // SetData blocks in the modal box, so the closing has to be queued beforehand; the box's own
    // event loop then runs it. Without it the test would hang.
    QTimer::singleShot(0, [&title] {
        QWidget *box = QApplication::activeModalWidget();
        if (box) {
            title = box->windowTitle();
            box->close();
        }
    });
    label.SetData("/nonexistent/picture.png", 1, 5, 1.0, false);
    EXPECT_EQ(title, "Tips");
    EXPECT_FALSE(Timer(label, "moveTimer")->isActive());
    EXPECT_EQ(label.PaintedRects().first().size(), QSize(0, 0));
}
