/*
 * Checks that a splitter's move signal carries its current sizes and that a second splitter's slot
 * applies them, both shown at 400 by 100 so their sizes are comparable.
 */
#include "HQSplitter.h"

#include "TestPatience.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(HQSplitter, MovesAreRelayedAsSizesAndSizesCanBeApplied)
{
    HQSplitter source;
    HQSplitter follower;
    for (HQSplitter *splitter : {&source, &follower}) {
        splitter->addWidget(new QWidget);
        splitter->addWidget(new QWidget);
        splitter->resize(400, 100);
        splitter->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(splitter, TestPatience::EffectMs));
    }
    QObject::connect(&source, &HQSplitter::HsplitterMovedSignal, &follower, &HQSplitter::HsplitterMovedSlot);
    QSignalSpy moved(&source, &HQSplitter::HsplitterMovedSignal);

    source.setSizes({100, 300});
    // QSplitter's setSizes does not emit splitterMoved, so the drag is imitated by hand.
    emit source.splitterMoved(100, 1);

    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.first().first().value<QList<int>>(), source.sizes());
    EXPECT_EQ(follower.sizes(), source.sizes());
}
