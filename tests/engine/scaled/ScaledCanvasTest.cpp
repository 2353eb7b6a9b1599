// The main canvas on a screen that Qt scales by 2: what the user sees under the
// pointer is what the pointer takes.
#include "ControllerFixtures.h"

#include "HD3DAreaBase.h"
#include "HD3DDScreenManagement.h"
#include "HD3DScreenWindows.h"
#include "TestPatience.h"

#include <QImage>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>

using ControllerFixtures::FixtureAreaTest;
using ControllerFixtures::WaitUntil;
using MainCanvasFixtures::Corners;
using MainCanvasFixtures::Rectangle;

namespace {

// Set before the test main makes the application, so every widget has a pixel ratio of 2.
const bool kScaledScreen = qputenv("QT_SCALE_FACTOR", "2");

constexpr qreal kRatio = 2.0;
// A selected area's outline covers up to this many device pixels of each edge of its picture.
constexpr int kEdge = 3;

bool Red(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The device pixels of the frame that show the red picture; empty when none do.
QRect RedPixels(const QImage &frame)
{
    QRect found;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (Red(frame.pixel(x, y)))
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

class ScaledCanvasTest : public FixtureAreaTest
{
protected:
    void SetUp() override
    {
        FixtureAreaTest::SetUp();
        ASSERT_TRUE(kScaledScreen);
        scrollArea.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&scrollArea, TestPatience::EffectMs));
        ASSERT_EQ(scrollArea.devicePixelRatioF(), kRatio);
        controller->LayoutCanvas();
    }

    // Draws frames until the red picture shows (it loads on its own thread); its
    // device pixels, empty when it never did.
    QRect Drawn()
    {
        QRect drawn;
        WaitUntil([&] {
            controller->mainCanvas->UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false);
            drawn = RedPixels(D3D11Test::LastPresentedFrame(window));
            return !drawn.isEmpty();
        });
        return drawn;
    }

    // Whether the picture has the device size of a canvas size at the zoom.
    bool ZoomedSize(QRect drawn, QSizeF canvasSize)
    {
        const QSize expected = (canvasSize * double(controller->GetZoomValue()) * kRatio).toSize();
        return std::abs(drawn.width() - expected.width()) <= 2 * kEdge
            && std::abs(drawn.height() - expected.height()) <= 2 * kEdge;
    }

    // A widget position of the canvas as a position in the top-level window.
    QPoint InWindow(QPointF widgetPosition) { return canvasWidget->mapTo(&scrollArea, widgetPosition.toPoint()); }

    // The widget position a device pixel of the frame lies under.
    static QPointF UnderDevicePixel(QPointF device) { return device / kRatio; }
};

} // namespace

TEST_F(ScaledCanvasTest, AClickOnTheMiddleOfTheDrawnAreaSelectsIt)
{
    const int id = Add(40, 30);
    ASSERT_GT(id, 0);
    for (const float zoom : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(zoom);
        controller->SetZoomValue(zoom);
        controller->SelectItem(0, true);
        ASSERT_FALSE(Area(id)->GetSelected());
        const QRect drawn = Drawn();
        ASSERT_FALSE(drawn.isEmpty()) << "the area is never drawn";
        EXPECT_TRUE(ZoomedSize(drawn, QSizeF(40, 30))) << drawn.width() << " x " << drawn.height();

        QTest::mouseClick(scrollArea.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          InWindow(UnderDevicePixel(QRectF(drawn).center())));
        EXPECT_TRUE(Area(id)->GetSelected());
    }
}

TEST_F(ScaledCanvasTest, ADraggedAreaFollowsThePointer)
{
    const int id = Add(100, 100);
    const QRect before = Drawn();
    ASSERT_FALSE(before.isEmpty());
    const QPoint press = InWindow(UnderDevicePixel(QRectF(before).center()));
    const QPoint travel(120, -60);

    QWindow *top = scrollArea.windowHandle();
    QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, press);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(top, press + travel * step / 4);
    QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, press + travel);

    EXPECT_EQ(Corners(*Area(id)), Rectangle(220, 40, 260, 70)) << "moved by the travel over the zoom of 1";
    const QRect after = Drawn();
    const QPointF moved = UnderDevicePixel(QRectF(after).center() - QRectF(before).center());
    EXPECT_NEAR(moved.x(), travel.x(), 1.0) << "the picture went where the pointer went";
    EXPECT_NEAR(moved.y(), travel.y(), 1.0);
}

TEST_F(ScaledCanvasTest, ADroppedResourceLandsUnderThePointer)
{
    controller->settings->fadeEnabled = 0; // drawn from the first frame
    controller->SetZoomValue(0.5f);
    const QPoint at(150, 90);
    ControllerFixtures::Drop(*controller, red, at);
    controller->SelectItem(0, true); // the handles of a selected area would hide its picture
    const QRect drawn = Drawn();
    ASSERT_FALSE(drawn.isEmpty());
    // Its first corner at the pointer: the middle of 40 x 30 at half zoom lies (10, 7.5) further.
    const QPointF middle = UnderDevicePixel(QRectF(drawn).center());
    EXPECT_NEAR(middle.x(), at.x() + 10.0, 1.0);
    EXPECT_NEAR(middle.y(), at.y() + 7.5, 1.0);
}


namespace {

// A preview canvas whose projection a test may read.
class PreviewCanvas : public Lumo::HD3DScreenWindows
{
public:
    PreviewCanvas(QObject *parent, float scale, const QString &folder) : HD3DScreenWindows(parent, scale, folder) {}
    using HD3DScreenWindows::frameConstants;
};

class PreviewController : public HD3DDScreenManagement
{
public:
    explicit PreviewController(const QString &folder) : HD3DDScreenManagement(nullptr, QString(), folder), folder(folder)
    {
    }
    PreviewCanvas *Canvas() const { return static_cast<PreviewCanvas *>(mainControlWindow_); }

protected:
    Lumo::HD3DScreenWindows *NewCanvas() override { return new PreviewCanvas(this, GetWindowScale(), folder); }

private:
    QString folder;
};

// Where a canvas point is drawn, in device pixels of the back buffer.
QPointF DevicePixel(const Lumo::HFrameConstants &block, float x, float y)
{
    const DirectX::XMVECTOR clip = DirectX::XMVector4Transform(DirectX::XMVectorSet(x, y, 0.0f, 1.0f),
                                                               DirectX::XMLoadFloat4x4(&block.projection));
    return QPointF((DirectX::XMVectorGetX(clip) + 1.0) / 2.0 * block.width,
                   (1.0 - DirectX::XMVectorGetY(clip)) / 2.0 * block.height);
}

} // namespace

// The screen manager's preview: a canvas point is drawn where the widget position
// over the zoom puts it, which is where the preview's pointer handlers look.
TEST_F(ScaledCanvasTest, ThePreviewDrawsWhereItsPointerTakesThePoint)
{
    HD3DMainScrollArea previewArea(nullptr);
    previewArea.resize(800, 600);
    auto *surface = new HD3dWidget(nullptr);
    previewArea.setWidget(surface);
    previewArea.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&previewArea, TestPatience::EffectMs));
    PreviewController preview(appFolder);
    ASSERT_EQ(preview.InitPreview(&previewArea, surface, 2), 0);
    const float zoom = preview.GetWindowScale();
    const QPointF canvasPoint(400, 200);

    const QPointF drawn = DevicePixel(preview.Canvas()->frameConstants, float(canvasPoint.x()), float(canvasPoint.y()));
    const QPointF underPointer = canvasPoint * double(zoom); // widget pixels, the scroll at its origin
    EXPECT_NEAR(drawn.x(), underPointer.x() * kRatio, 0.5);
    EXPECT_NEAR(drawn.y(), underPointer.y() * kRatio, 0.5);
}
