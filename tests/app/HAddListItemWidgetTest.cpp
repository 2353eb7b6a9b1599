/*
 * Checks a clickable list entry: the type it is built with picks its text, the given size pins
 * both its limits, and a click on its button or on the entry itself emits one signal carrying the
 * type.
 */
#include "HAddListItemWidget.h"

#include "TestPatience.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(HAddListItemWidget, TextFollowsTheType)
{
    struct Case { int type; const char *want; };
    const Case cases[] = {{0, "Click to Save Plan As"}, {1, "Click to Add Resource"}, {-3, "Click to Add Resource"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        HAddListItemWidget entry(c.type, QSize(200, 163));
        auto *label = entry.findChild<QLabel *>("label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.want);
        // Retranslating sets the text anew and has to choose it by type again; 1 and -3 share a
        // text, 0 has its own.
        entry.RetranslateUi();
        EXPECT_EQ(label->text(), c.want);
        EXPECT_EQ(entry.minimumSize(), QSize(200, 163));
        EXPECT_EQ(entry.maximumSize(), QSize(200, 163));
    }
}

TEST(HAddListItemWidget, EachClickSignalsOnceWithTheType)
{
    HAddListItemWidget entry(0, QSize(200, 163));
    entry.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&entry, TestPatience::EffectMs));
    auto *plus = entry.findChild<QToolButton *>("toolButtonAdd");
    ASSERT_NE(plus, nullptr);
    EXPECT_FALSE(plus->icon().isNull());
    EXPECT_EQ(plus->iconSize(), QSize(32, 32));

    QSignalSpy clicks(&entry, &HAddListItemWidget::AddItemButtonClickSignal);
    QTest::mouseClick(plus, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.takeFirst().first().toInt(), 0);

    // takeFirst emptied the spy, so a count of 1 here is this click's own signal.
    QTest::mouseClick(&entry, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.takeFirst().first().toInt(), 0);
}
