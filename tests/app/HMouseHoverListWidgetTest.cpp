#include "HMouseHoverListWidget.h"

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy hovered(&list, &HMouseHoverListWidget::mouseHoverItemChangedSignal);
    const auto pointAt = [&](const QPoint &at) { QCursor::setPos(list.viewport()->mapToGlobal(at)); };

    pointAt(list.visualItemRect(list.item(0)).center());
    ASSERT_TRUE(hovered.wait(500));
    EXPECT_EQ(hovered.takeFirst().first().value<QListWidgetItem *>(), list.item(0));
    QTest::qWait(250);
    EXPECT_EQ(hovered.count(), 0) << "resting on one item signals once";

    pointAt(QPoint(100, 280));
    QTest::qWait(250);
    EXPECT_EQ(hovered.count(), 0) << "no item, no signal";

    pointAt(list.visualItemRect(list.item(1)).center());
    ASSERT_TRUE(hovered.wait(500));
    EXPECT_EQ(hovered.takeFirst().first().value<QListWidgetItem *>(), list.item(1));
}
