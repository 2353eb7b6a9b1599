/*
 * Checks an image button that takes the size of its picture and carries a delete button in its
 * bottom right corner. The delete button appears on hover, reports clicks through a signal and
 * moves along when the image button is resized.
 */
#include "HImageButton.h"

#include "TestPatience.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// sendEvent delivers before it returns, so visibility can be checked on the next line without
// moving the real pointer.
void Hover(QWidget &widget, bool inside)
{
    QEvent event(inside ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}
}

TEST(HImageButton, DeleteButtonShowsOnlyWhileHovered)
{
    HImageButton button;
    QPixmap thumbnail(160, 90);
    thumbnail.fill(Qt::darkCyan);
    button.SetPixmap(thumbnail);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button, TestPatience::EffectMs));
    EXPECT_EQ(button.size(), QSize(160, 90));
    EXPECT_EQ(button.Pixmap().size(), QSize(160, 90));

    auto *del = button.findChild<QPushButton *>("ImageButtonDelBtn");
    ASSERT_NE(del, nullptr);
    EXPECT_FALSE(del->isVisible());
    EXPECT_FALSE(del->icon().isNull()) << "the icon resource is built in";
    // 160 - 24 - 8 = 128 and 90 - 24 - 8 = 58: a 24 pixel square, 8 pixels from both edges.
    EXPECT_EQ(del->geometry(), QRect(160 - 24 - 8, 90 - 24 - 8, 24, 24));

    Hover(button, true);
    EXPECT_TRUE(del->isVisible());
    QSignalSpy deleted(&button, &HImageButton::deleteClicked);
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(deleted.count(), 1);

    Hover(button, false);
    EXPECT_FALSE(del->isVisible());
}

TEST(HImageButton, DeleteButtonFollowsResize)
{
    HImageButton button;
    button.resize(300, 200);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button, TestPatience::EffectMs));
    auto *del = button.findChild<QPushButton *>("ImageButtonDelBtn");
    // QRect::bottomRight() is the last pixel inside, hence the extra 1: (291, 191).
    EXPECT_EQ(del->geometry().bottomRight(), QPoint(300 - 8 - 1, 200 - 8 - 1));
}
