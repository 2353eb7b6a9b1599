#include "FramelessBar.h"
#include "StyleWindow.h"
#include "../WindowWait.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// The start-up shows its frame maximised before it was ever shown. On X the
// widget's own geometry replaced the fitted one at that first show.
TEST(StyleWindow, MaximisedAtItsFirstShowItCoversTheWorkArea)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    StyleWindow window(nullptr);
    window.setMenuWidget(window.GetTitleBar());
    EXPECT_TRUE(MaximizeAndWait(&window)) << window.geometry().width() << "x" << window.geometry().height();
}
