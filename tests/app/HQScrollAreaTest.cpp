/*
 * Compares HQScrollArea with a plain QScrollArea: a resize of the content leaves its scroll range
 * alone at first, while wheel events still go through the standard filter.
 */
#include "HQScrollArea.h"

#include "TestPatience.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Whether the vertical scroll range follows a resize of the content at once,
// as the standard filter of the content widget makes it.
bool RangeFollowsContentResize(QScrollArea &area)
{
    area.resize(200, 200);
    auto *content = new QWidget;
    content->resize(200, 200);
    area.setWidget(content);
    area.show();
    if (!QTest::qWaitForWindowExposed(&area, TestPatience::EffectMs))
        return false;
    // The content just fills the area here. Growing it to 1000 must change the maximum within the
    // resize call itself, as no events are processed before the second look.
    const int before = area.verticalScrollBar()->maximum();
    content->resize(200, 1000);
    return area.verticalScrollBar()->maximum() != before;
}

} // namespace

TEST(HQScrollArea, ContentResizeSkipsTheStandardFilter)
{
    QScrollArea standard;
    ASSERT_TRUE(RangeFollowsContentResize(standard)) << "the standard area reacts at once";
    HQScrollArea area;
    EXPECT_FALSE(RangeFollowsContentResize(area));
}

TEST(HQScrollArea, WheelEventsGetTheStandardFilterOthersPass)
{
    HQScrollArea area;
    QScrollArea standard;
    // eventFilter is protected in QScrollArea but public in QObject, so the call goes through the
    // base pointer.
    QObject *standardFilter = &standard;
    QWidget content;
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    EXPECT_EQ(area.eventFilter(&content, &wheel), standardFilter->eventFilter(&content, &wheel));
    QEvent press(QEvent::MouseButtonPress);
    EXPECT_FALSE(area.eventFilter(&content, &press));
}
