// The browser view on a screen Qt scales by 2: the scale factor is set before
// the application is made, so these tests have a process of their own.
#include "BrowserTestSupport.h"
#include "FixtureWebServer.h"
#include "HCefBrowserWidget.h"

#include <WebViewBrowser.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using BrowserTestSupport::WaitUntil;

namespace {

const bool kScaledScreen = qputenv("QT_SCALE_FACTOR", "2");

const QRgb kBlue = 0xff204060u;

// What the widget presents now, once the page shows in its top-left corner.
QImage Presented(HCefBrowserWidget &widget)
{
    QImage snapshot;
    WaitUntil([&] {
        snapshot = widget.PresentFrame() ? widget.Snapshot().toImage() : QImage();
        return !snapshot.isNull() && snapshot.pixel(10, 10) == kBlue;
    });
    return snapshot;
}

} // namespace

// The page fills the view in the window system's pixels as it opens and after
// each resize: twice the widget's size each way.
TEST(ScaledBrowserWidget, ThePageFillsTheViewAtEverySize)
{
    if (!BrowserTestSupport::HasWindows())
        GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(kScaledScreen);
    FixtureWebServer server;
    server.AddPage("/blue.html", "<html><body style='margin:0;background:#204060'></body></html>");
    QTemporaryDir config;
    RecordingDelegate delegate;
    {
        HCefBrowserWidget widget;
        widget.resize(400, 300);
        widget.SetStartPage(server.Url("/blue.html"), config.path());
        widget.SetDelegate(&delegate);
        widget.CreateBrowser();
        widget.show();
        ASSERT_DOUBLE_EQ(widget.devicePixelRatioF(), 2.0);
        for (const QSize size : {QSize(400, 300), QSize(500, 350), QSize(320, 240)}) {
            SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
            widget.resize(size);
            widget.UpdateSwapChainSize();
            const QImage presented = Presented(widget);
            ASSERT_EQ(presented.size(), size * 2);
            EXPECT_EQ(presented.pixel(presented.width() - 10, presented.height() - 10), kBlue);
        }
    }
    EXPECT_TRUE(WaitUntil([] { return WebViewBrowser::OpenBrowsers() == 0; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
