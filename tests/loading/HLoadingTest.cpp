/*
 * Checks the busy indicator twice over: its geometry as plain numbers from
 * HLoadingLayout::Compute, and its behaviour as pixels painted by a real HLoading. The widget
 * tests draw the indicator into an image with Rendered, then HeadPosition counts painted pixels
 * around each layout centre and takes the fullest one as the head. Drawing the probe image is
 * itself a paint and moves the head, so expected positions include ProbeStep. Tests that depend on
 * the window's own repaints wait until it is exposed before they measure.
 */
#include "HLoading.h"
#include "TestPatience.h"
#include "TestTimers.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using Lumo::HLoading;
using Lumo::HLoadingLayout;

namespace {

// The widget tests rely on the indicator's own default count, so this constant has to equal that
// default.
constexpr int DotCount = 16;

// Painted pixels within one dot's reach: the head covers the most.
int PaintedPixelsAround(const QImage &image, const QPointF &centre, float reach)
{
    int painted = 0;
    for (int y = int(centre.y() - reach); y <= int(centre.y() + reach); ++y) {
        for (int x = int(centre.x() - reach); x <= int(centre.x() + reach); ++x) {
            const bool inside = std::hypot(x - centre.x(), y - centre.y()) <= reach;
            // A circle near the border can reach outside the image, where pixel() has no defined
            // result, so valid() has to come first.
            if (inside && image.valid(x, y) && qAlpha(image.pixel(x, y)) > 0)
                ++painted;
        }
    }
    return painted;
}

int HeadPosition(const QImage &image, const HLoadingLayout &layout)
{
    int head = -1;
    int most = -1;
    for (int i = 0; i < layout.centres.size(); ++i) {
        // The largest radius is used for every centre, so the counts compare like with like. With
        // the second-pass numbers at 480, neighbouring centres lie about 78.5 apart, so a reach of
        // 38.7 stays clear of the next dot.
        const int painted = PaintedPixelsAround(image, layout.centres.at(i), layout.radii.first() + 1);
        // The strict comparison lets the lowest index win a tie; a layout without centres leaves
        // the result at -1.
        if (painted > most) {
            most = painted;
            head = i;
        }
    }
    return head;
}

QImage Rendered(HLoading &loading)
{
    QImage image(loading.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing it to alpha 0 is what lets the probes take any
    // non-zero alpha as painted.
    image.fill(Qt::transparent);
    loading.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning true would swallow the event, and the watched widget would no longer paint.
        return false;
    }
    int count = 0;
};

// The indicator's refresh interval.
constexpr int RefreshMs = 50;

// Every paint advances the head, the probe's own render included: a render
// right after another shows the head one position further.
constexpr int ProbeStep = 1;

} // namespace

TEST(HLoadingLayout, PassesAt480)
{
    // The orbit leaves room for half a dot and one pixel: 240 - 15 - 1 = 224. The radii fall from
    // 15 to 2.5 over 15 gaps, which gives the step 12.5 / 15 = 0.8333.
    const HLoadingLayout first = HLoadingLayout::Compute(QSize(480, 480), 30.0f, 5.0f, DotCount, true);
    EXPECT_FLOAT_EQ(first.orbitRadius, 224.0f);
    EXPECT_NEAR(first.step, 0.8333, 1e-4);
    EXPECT_NEAR(first.maxDiameter, 75.398, 1e-3);
    EXPECT_EQ(first.centre, QPointF(240, 240));

    // Feeding the first pass's diameter back in shrinks the orbit to 240 - 37.699 - 1 = 201.30.
    const HLoadingLayout second = HLoadingLayout::Compute(QSize(480, 480), first.maxDiameter, 5.0f, DotCount, true);
    EXPECT_NEAR(second.orbitRadius, 201.30, 1e-2);
    EXPECT_NEAR(second.step, 2.3466, 1e-4);
    ASSERT_EQ(second.radii.size(), DotCount);
    EXPECT_NEAR(second.radii.first(), 37.699, 1e-3);
    EXPECT_NEAR(second.radii.last(), 2.5, 1e-3);

    // A further pass must change nothing: the diameter has settled, so repeated layouts at one
    // size do not make the dots drift.
    const HLoadingLayout third = HLoadingLayout::Compute(QSize(480, 480), second.maxDiameter, 5.0f, DotCount, true);
    EXPECT_EQ(third.radii, second.radii);
    EXPECT_EQ(third.centres, second.centres);
}

TEST(HLoadingLayout, FixedDiameterIsKept)
{
    // The shorter edge sets the side. With the last argument false the diameter passed in
    // survives, so the radii run from 20 / 2 = 10 down to 4 / 2 = 2.
    const HLoadingLayout layout = HLoadingLayout::Compute(QSize(200, 300), 20.0f, 4.0f, 8, false);
    EXPECT_FLOAT_EQ(layout.side, 200.0f);
    EXPECT_FLOAT_EQ(layout.maxDiameter, 20.0f);
    EXPECT_FLOAT_EQ(layout.radii.first(), 10.0f);
    EXPECT_FLOAT_EQ(layout.radii.last(), 2.0f);
}

TEST(HLoadingLayout, PositionsRunClockwiseFromTheRight)
{
    const HLoadingLayout layout = HLoadingLayout::Compute(QSize(480, 480), 30.0f, 5.0f, DotCount, true);
    EXPECT_NEAR(layout.centres.at(0).x(), 240 + 224, 1e-3);
    EXPECT_NEAR(layout.centres.at(0).y(), 240, 1e-3);
    // Screen y grows downwards: the next position lies below the first.
    EXPECT_GT(layout.centres.at(1).y(), layout.centres.at(0).y());
    // A quarter of the positions is a quarter turn: index 4 of 16 sits straight below the centre.
    EXPECT_NEAR(layout.centres.at(DotCount / 4).x(), 240, 1e-3);
    EXPECT_NEAR(layout.centres.at(DotCount / 4).y(), 240 + 224, 1e-3);
}

TEST(HLoading, WindowSettings)
{
    HLoading loading;
    const Qt::WindowFlags flags = loading.windowFlags();
    EXPECT_EQ(int(flags & Qt::WindowType_Mask), 0x31);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::NoDropShadowWindowHint);
    EXPECT_TRUE(loading.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(loading.windowModality(), Qt::ApplicationModal);
    EXPECT_NEAR(loading.windowOpacity(), 0.8, 1e-6);
}

TEST(HLoading, ResizeRunsALayoutPass)
{
    HLoading loading;
    loading.resize(480, 480);
    loading.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&loading, TestPatience::EffectMs));
    EXPECT_NEAR(loading.Layout().maxDiameter, 75.398, 1e-3);
    EXPECT_FLOAT_EQ(loading.Layout().side, 480.0f);
}

TEST(HLoading, EachRefreshMovesTheHeadOnePositionClockwise)
{
    HLoading loading;
    loading.resize(480, 480);
    int head = HeadPosition(Rendered(loading), loading.Layout());
    EXPECT_EQ(head, 0) << "the first frame starts on the right";

    loading.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&loading, TestPatience::EffectMs));
    head = HeadPosition(Rendered(loading), loading.Layout());
    // Seventeen steps of two positions each go round the sixteen places more than twice, so the
    // wrap-around is covered too.
    for (int step = 1; step <= DotCount + 1; ++step) {
        loading.RefreshSlot();
        const int now = HeadPosition(Rendered(loading), loading.Layout());
        // No events are processed between the refresh and the render, so the refresh must have
        // moved the head by the time it returns. From 15 the next reading is (15 + 2) % 16 = 1.
        EXPECT_EQ(now, (head + 1 + ProbeStep) % DotCount) << "step " << step;
        head = now;
    }
}

TEST(HLoading, NonSquareWindowDrawsInTheTopLeftSquare)
{
    HLoading loading;
    loading.resize(600, 400);
    const QImage image = Rendered(loading);
    EXPECT_EQ(loading.Layout().centre, QPointF(200, 200));
    int paintedInside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            // The image is only 400 high, so x alone can leave the square. The assertion ends the
            // test at the first stray pixel instead of reporting each one.
            ASSERT_LT(x, 400) << "painted at " << x << "," << y;
            ++paintedInside;
        }
    }
    EXPECT_GT(paintedInside, 0);
}

TEST(HLoading, TimerRefreshesUntilStopped)
{
    HLoading loading;
    loading.resize(200, 200);
    loading.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&loading, TestPatience::EffectMs));
    // Installed after the window is exposed, so the paints that led up to that are not counted as
    // timer ticks.
    PaintCounter paints(loading);
    loading.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count >= 3; }, TestPatience::EffectMs)) << "the timer repainted";
    loading.Stop();
    const int stopped = paints.count;
    // A running refresh timer would tick three times within three refreshes.
    ASSERT_TRUE(TestTimers::RunTimersDueWithin(3 * RefreshMs));
    // Qt may still repaint now and then, but no longer every 50 ms.
    EXPECT_LE(paints.count - stopped, 1);
}

TEST(HLoading, SetTextRepaintsAtOnceWhileStopped)
{
    HLoading loading;
    loading.resize(480, 480);
    loading.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&loading, TestPatience::EffectMs));
    const QImage before = Rendered(loading);
    // At this size the dots stay more than 160 pixels from the centre, so anything painted within
    // 60 is text.
    EXPECT_GT(PaintedPixelsAround(before, loading.Layout().centre, 60), 0) << "the default text";
    loading.SetText(QString());
    const QImage after = Rendered(loading);
    EXPECT_EQ(HeadPosition(after, loading.Layout()), (HeadPosition(before, loading.Layout()) + 1 + ProbeStep) % DotCount);
    EXPECT_EQ(PaintedPixelsAround(after, loading.Layout().centre, 60), 0);
}

TEST(HLoading, DotCountBelowTwoIsIgnored)
{
    HLoading loading;
    // The refused value must leave the default count in place, which the number of radii shows
    // below.
    loading.SetDotCount(0);
    loading.resize(300, 300);
    const QImage image = Rendered(loading);
    EXPECT_EQ(loading.Layout().radii.size(), DotCount);
    EXPECT_GT(PaintedPixelsAround(image, loading.Layout().centres.first(), 20), 0);
}

// The main window's indicator is 320 pixels square; its longest text must fit
// inside the circle of dots, and a short one keeps the set size.
TEST(HLoading, TheTextFitsInsideTheCircle)
{
    HLoading loading;
    loading.resize(320, 320);
    loading.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&loading, TestPatience::EffectMs));
    // The free width is the orbit's diameter less one head dot, half of it on either side. With
    // the settled numbers at 480 that would be 2 * (201.30 - 37.70), about 327.
    const qreal room = 2 * (loading.Layout().orbitRadius - loading.Layout().maxDiameter * 0.5);
    for (const char *text : {"Loading", "Update plan data to list", "Update Resource data to list"}) {
        SCOPED_TRACE(text);
        loading.SetText(text);
        EXPECT_LE(QFontMetricsF(loading.TextFont()).horizontalAdvance(text), room);
    }
    // Set after the longer texts on purpose: a size reduced for one of them must not carry over to
    // a short text.
    loading.SetText("Loading");
    EXPECT_EQ(loading.TextFont().pointSizeF(), 24);
}
