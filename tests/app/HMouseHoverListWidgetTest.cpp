#include "HMouseHoverListWidget.h"

#include "TestPatience.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

Q_DECLARE_METATYPE(QListWidgetItem *)

TEST(HMouseHoverListWidget, SignalsWhenTheItemUnderThePointerChanges)
{
    qRegisterMetaType<QListWidgetItem *>();
    HMouseHoverListWidget list;
    list.addItems({"one", "two"});
    list.resize(200, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, TestPatience::EffectMs));
    // Each step moves the pointer and runs the periodic check directly, so the
    // test does not depend on the 100 ms timer firing in time.
    const auto pointAt = [&](const QPoint &at) {
        QCursor::setPos(list.viewport()->mapToGlobal(at));
        list.onTimerOut();
    };
    // The timer may have run while the window was shown, with the pointer over
    // an item: start from a place without one.
    pointAt(QPoint(100, 280));
    QSignalSpy hovered(&list, &HMouseHoverListWidget::mouseHoverItemChangedSignal);

    pointAt(list.visualItemRect(list.item(0)).center());
    ASSERT_EQ(hovered.count(), 1);
    EXPECT_EQ(hovered.takeFirst().first().value<QListWidgetItem *>(), list.item(0));
    pointAt(list.visualItemRect(list.item(0)).center());
    EXPECT_EQ(hovered.count(), 0) << "resting on one item signals once";

    pointAt(QPoint(100, 280));
    EXPECT_EQ(hovered.count(), 0) << "no item, no signal";

    pointAt(list.visualItemRect(list.item(1)).center());
    ASSERT_EQ(hovered.count(), 1);
    EXPECT_EQ(hovered.takeFirst().first().value<QListWidgetItem *>(), list.item(1));
}
