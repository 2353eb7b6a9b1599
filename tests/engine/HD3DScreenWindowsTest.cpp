/*
 * Checks what the canvas draws and how it maps canvas points to the window. Tests that look at
 * pixels call Init, set up units or state, call RenderFrame and then read the last presented frame
 * back through the D3D11 test hooks, so a frame must be rendered before it is sampled. Others need
 * no picture: they read the projection and the dirty flag directly, or use logged units that
 * record scales and the order of drawing. Failure of the device is simulated through the same
 * hooks.
 */
#include "ScreenCanvasFixtures.h"

#include "HSimulativeStateModel.h"

#include <D3D11TestHooks.h>

#include <QImage>

#include <algorithm>
#include <cstring>

using namespace ScreenCanvasFixtures;
using DirectX::XMFLOAT2;
using DirectX::XMFLOAT4X4;
using Lumo::HD3DScreenWindows;

namespace {

// Takes x and y without dividing by w, which is right as long as the projection leaves w at 1.
QPointF Clip(const Lumo::HFrameConstants &block, float x, float y)
{
    const DirectX::XMVECTOR clip = DirectX::XMVector4Transform(DirectX::XMVectorSet(x, y, 0.0f, 1.0f),
                                                               DirectX::XMLoadFloat4x4(&block.projection));
    return QPointF(DirectX::XMVectorGetX(clip), DirectX::XMVectorGetY(clip));
}

// Takes the extremes of all four corners, so the result does not depend on the order in which a
// quad lists them.
QRectF Bounds(const XMFLOAT4X4 &corners)
{
    float left = corners.m[0][0], right = left, top = corners.m[0][1], bottom = top;
    for (int k = 1; k < 4; ++k) {
        left = std::min(left, corners.m[k][0]);
        right = std::max(right, corners.m[k][0]);
        top = std::min(top, corners.m[k][1]);
        bottom = std::max(bottom, corners.m[k][1]);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace

TEST_F(ScreenCanvasTest, InitWithoutABackgroundPictureKeepsTheClearColourAndMakesTheFixedUnits)
{
    TestScreenCanvas canvas(folder);
    ASSERT_EQ(canvas.Init(), S_OK);
    EXPECT_EQ(canvas.background, nullptr);
    ASSERT_NE(canvas.selectionBox, nullptr);
    for (Lumo::IHD3DAreaUnit &guide : canvas.guideLines) {
        // A finished guide is a hidden one, so the guides exist from Init on but show nothing
        // until they are placed.
        EXPECT_TRUE(guide.GetState()->playFinished);
        EXPECT_EQ(guide.GetState()->playFinishMode, 2);
    }

    canvas.RenderFrame();
    const QImage frame = D3D11Test::LastPresentedFrame(TestScreenCanvas::TestWindowHandle());
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.pixelColor(32, 24), QColor(14, 16, 19));
}

TEST_F(ScreenCanvasTest, TheBackgroundStaysFixedWhileTheCanvasScrollsAndZooms)
{
    // The picture has to be in the folder before Init, which makes the background.
    WriteBackground(Qt::darkCyan);
    TestScreenCanvas canvas(folder);
    ASSERT_EQ(canvas.Init(), S_OK);
    ASSERT_NE(canvas.background, nullptr);

    const std::vector<std::uint8_t> bytes = D3D11Test::ReadBuffer(canvas.backgroundConstants.Get());
    // The matrix takes 64 bytes and the four integers 16, which makes 80; Direct3D 11 wants
    // constant buffers in multiples of 16. The check also keeps the memcpy below to the expected
    // size.
    ASSERT_EQ(bytes.size(), 80u);
    Lumo::HFrameConstants block;
    std::memcpy(&block, bytes.data(), bytes.size());
    EXPECT_EQ(block.width, 64);
    EXPECT_EQ(block.height, 48);
    EXPECT_EQ(block.reserved[0], 0);
    EXPECT_EQ(block.reserved[1], 0);
    // Clip space has y pointing up, so the window's top left is (-1, 1) and its bottom right, at
    // (64, 48), is (1, -1).
    EXPECT_EQ(Clip(block, 0, 0), QPointF(-1, 1));
    EXPECT_EQ(Clip(block, 64, 48), QPointF(1, -1));

    canvas.SetScale(3.0f);
    canvas.SetScrollOffset(40, 30);
    canvas.RenderFrame();
    const QImage frame = D3D11Test::LastPresentedFrame(TestScreenCanvas::TestWindowHandle());
    for (const QPoint &at : {QPoint(1, 1), QPoint(32, 24), QPoint(62, 46)})
        EXPECT_EQ(frame.pixelColor(at), QColor(Qt::darkCyan)) << at.x() << "," << at.y();
}

TEST_F(ScreenCanvasTest, AFailedDeviceLeavesTheCanvasWithoutBackgroundAndFixedUnits)
{
    // With a picture present, a missing background can only come from the failed device.
    WriteBackground(Qt::darkCyan);
    // Six failures are queued, so a further attempt at making the device within Init fails as
    // well.
    D3D11Test::FailNextCalls("D3D11CreateDevice", E_OUTOFMEMORY, 6);
    TestScreenCanvas canvas(folder);
    EXPECT_EQ(canvas.Init(), E_OUTOFMEMORY);
    EXPECT_EQ(canvas.background, nullptr);
    EXPECT_EQ(canvas.selectionBox, nullptr);
    // Rendering must be harmless after a failed Init: it returns without presenting a frame.
    canvas.RenderFrame();
    EXPECT_TRUE(D3D11Test::LastPresentedFrame(TestScreenCanvas::TestWindowHandle()).isNull());
}

// The scroll offset is in widget pixels; a pixel ratio draws everything that much larger.
TEST_F(ScreenCanvasTest, ZoomScrollAndPixelRatioMapCanvasPointsToClipSpace)
{
    struct Case { float ratio; float scale; int dx, dy; float x, y; QPointF clip; };
    // A point is scaled, shifted by the offset and then multiplied by the ratio. In the row with
    // ratio 2 and scale 0.5, x 960 becomes 480, less 240 is 240, times 2 is 480 of 1920 pixels,
    // which is -1 + 2 * 480 / 1920 = -0.5.
    const Case cases[] = {
        {1.0f, 2.0f, 0, 0, 480, 270, QPointF(0, 0)},
        {1.0f, 2.0f, 0, 0, 0, 0, QPointF(-1, 1)},
        {1.0f, 1.0f, 0, 0, 1920, 1080, QPointF(1, -1)},
        {1.0f, 0.5f, 480, 270, 960, 540, QPointF(-1, 1)},
        {1.0f, 2.0f, 960, 540, 960, 540, QPointF(0, 0)},
        {2.0f, 1.0f, 0, 0, 480, 270, QPointF(0, 0)},
        {2.0f, 0.5f, 240, 135, 960, 540, QPointF(-0.5, 0.5)},
        {1.5f, 1.0f, 0, 0, 640, 360, QPointF(0, 0)},
    };
    TestScreenCanvas canvas(folder, 1.0f, 1920, 1080);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ratio << " " << c.scale << " " << c.dx << "," << c.dy);
        canvas.SetPixelRatio(c.ratio);
        canvas.SetScale(c.scale);
        canvas.SetScrollOffset(c.dx, c.dy);
        EXPECT_TRUE(canvas.frameConstantsDirty);
        // No frame is drawn and Init is not called, so the setters themselves must have brought
        // the projection up to date.
        const QPointF clip = Clip(canvas.frameConstants, c.x, c.y);
        EXPECT_NEAR(clip.x(), c.clip.x(), 1e-5);
        EXPECT_NEAR(clip.y(), c.clip.y(), 1e-5);
    }
}

TEST_F(ScreenCanvasTest, SetScaleReachesScreensAndAreasOnlyWhenItChanges)
{
    auto log = std::make_shared<UnitLog>();
    auto *screen = new LoggedScreen(1, log);
    auto *subScreen = new LoggedSubScreen(2, log);
    auto *area = new LoggedArea(3, log);
    TestScreenCanvas canvas(folder, 1.0f);
    canvas.AddScreenUnits({screen});
    canvas.AddSubScreenUnits({subScreen});
    canvas.AddAreaUnits({area});
    // Marks the units with a scale that the canvas never sends, so a unit still at 7 was not
    // reached.
    for (Lumo::IHD3DAreaUnit *unit : std::initializer_list<Lumo::IHD3DAreaUnit *>{screen, subScreen, area})
        unit->updataScale(7.0f);
    canvas.frameConstantsDirty = false;

    // The canvas was built at scale 1, so this call changes nothing and must not touch the units
    // or mark the constants dirty.
    canvas.SetScale(1.0f);
    EXPECT_FALSE(canvas.frameConstantsDirty);
    EXPECT_EQ(screen->Scale(), 7.0f);
    EXPECT_EQ(area->Scale(), 7.0f);

    canvas.SetScale(0.5f);
    EXPECT_TRUE(canvas.frameConstantsDirty);
    EXPECT_EQ(screen->Scale(), 0.5f);
    EXPECT_EQ(area->Scale(), 0.5f);
    // Sub-screens are left out of the scale update on purpose of the rule tested here, so theirs
    // keeps the mark.
    EXPECT_EQ(subScreen->Scale(), 7.0f);
}

TEST_F(ScreenCanvasTest, AFrameDrawsPortsThenUnselectedThenSelectedUnitsOverTheReferenceUnits)
{
    auto log = std::make_shared<UnitLog>();
    TestScreenCanvas canvas(folder);
    ASSERT_EQ(canvas.Init(), S_OK);
    auto *reference1 = new LoggedUnit<Lumo::IHD3DAreaUnit>(91, log);
    auto *reference2 = new LoggedUnit<Lumo::IHD3DAreaUnit>(92, log);
    auto *unused = new LoggedUnit<Lumo::IHD3DAreaUnit>(93, log);
    canvas.referenceUnits = {reference1, reference2, unused};
    // Only the first two of the three units are in use; 93 must not appear in the log.
    canvas.referenceUnitCount = 2;
    canvas.referenceUnitsShown = true;
    auto *selectedScreen = new LoggedScreen(11, log);
    auto *hiddenScreen = new LoggedScreen(12, log);
    canvas.AddScreenUnits({selectedScreen, new LoggedScreen(13, log), hiddenScreen});
    auto *selectedSub = new LoggedSubScreen(21, log);
    canvas.AddSubScreenUnits({selectedSub, new LoggedSubScreen(22, log)});
    auto *selectedArea = new LoggedArea(31, log);
    canvas.AddAreaUnits({new LoggedArea(32, log), selectedArea});
    for (Lumo::IHD3DAreaUnit *unit : std::initializer_list<Lumo::IHD3DAreaUnit *>{selectedScreen, selectedSub,
                                                                                  selectedArea})
        unit->SetSelected(true);
    canvas.SetScreenHidden(12, true);

    canvas.RenderFrame();
    // The reference units come first, last one foremost in the order: 92, then 91. The screens
    // follow, 13 before the selected 11, with 12 hidden. Then come the unselected 22 and 32, and
    // the selected 21 and 31 on top.
    EXPECT_EQ(log->renders, std::vector<int>({92, 91, 13, 11, 22, 32, 21, 31})) << "a port under what it holds";

    log->renders.clear();
    canvas.referenceUnitsShown = false;
    // The id -1 hides all the screens, while the units lying on them are still drawn.
    canvas.SetScreenHidden(-1, true);
    canvas.RenderFrame();
    EXPECT_EQ(log->renders, std::vector<int>({22, 32, 21, 31}));

    // The list is emptied before the units are deleted, so the canvas is not left with pointers to
    // freed units.
    canvas.referenceUnits.clear();
    for (Lumo::IHD3DAreaUnit *reference : {reference1, reference2, unused})
        delete reference;
}

TEST_F(ScreenCanvasTest, ASelectedPortShowsTheSubScreensAndScreensOnIt)
{
    TestScreenCanvas canvas(folder);
    ASSERT_EQ(canvas.Init(), S_OK);
    // The sub-screen ends at x 30 and the screen starts at 34, so x 32 shows the port between
    // them.
    XMFLOAT4X4 whole = Quad(0, 0, 64, 48), left = Quad(4, 4, 30, 44), right = Quad(34, 4, 60, 44);
    Lumo::HSimulativeScreenUnit *port = canvas.AddScreenUnit(1, &whole);
    Lumo::HSimulativeSubScreenUnit *sub = canvas.AddSubScreenUnit(2, &left);
    Lumo::HSimulativeAreaUnit *screen = canvas.AddAreaUnit(3, &right);
    ASSERT_TRUE(port && sub && screen);
    port->UpdateBackColor({0.0f, 0.0f, 1.0f, 1.0f});
    sub->UpdateBackColor({1.0f, 0.0f, 0.0f, 1.0f});
    // A screen is its outline.
    screen->UpdateLineColor({1.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 1.0f, 1.0f});
    screen->setLineColor({1.0f, 0.0f, 1.0f, 1.0f});

    // The second round is the one at risk: a selected port drawn on top would paint blue over both
    // units it holds.
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "port selected" : "nothing selected");
        canvas.SelectUnit(selected ? 1 : -1, true, selected);
        canvas.RenderFrame();
        const QImage frame = D3D11Test::LastPresentedFrame(TestScreenCanvas::TestWindowHandle());
        EXPECT_EQ(frame.pixelColor(16, 24), QColor(Qt::red)) << "the sub-screen";
        EXPECT_EQ(frame.pixelColor(34, 24), QColor(Qt::magenta)) << "the screen's left edge";
        EXPECT_EQ(frame.pixelColor(32, 24), QColor(Qt::blue)) << "the port between them";
    }
}

TEST_F(ScreenCanvasTest, TheSelectionBoxShowsOnlyForADragOnTheEmptyCanvas)
{
    TestScreenCanvas canvas(folder);
    ASSERT_EQ(canvas.Init(), S_OK);
    XMFLOAT4X4 box = Quad(8, 8, 40, 30);
    canvas.selectionBox->UpdateAreaSize(&box, true, false);
    canvas.selectionBox->setLineColor({1, 0, 1, 1});
    // These fields stand in for the mouse events of a drag that began on the empty canvas.
    canvas.movedSincePress = true;
    canvas.pressedOnEmpty = true;
    canvas.selectionBoxShown = true;
    canvas.pressPoint = XMFLOAT2(8, 8);

    struct Case { XMFLOAT2 boxPoint; bool drawn; };
    // The box's corners stay the same in both rounds, so only the drag points decide. In the first
    // they coincide with the press point, a drag of no size, and nothing is drawn.
    for (const Case &c : {Case{XMFLOAT2(8, 8), false}, Case{XMFLOAT2(40, 30), true}}) {
        SCOPED_TRACE(c.drawn);
        canvas.boxPoint = c.boxPoint;
        canvas.RenderFrame();
        const QImage frame = D3D11Test::LastPresentedFrame(TestScreenCanvas::TestWindowHandle());
        EXPECT_EQ(frame.pixelColor(8, 20) == QColor(Qt::magenta), c.drawn);
    }
}

TEST_F(ScreenCanvasTest, GuideLinesAreDrawnOverSelectedUnits)
{
    TestScreenCanvas canvas(folder);
    ASSERT_EQ(canvas.Init(), S_OK);
    XMFLOAT4X4 whole = Quad(0, 0, 64, 48);
    Lumo::HSimulativeScreenUnit *screen = canvas.AddScreenUnit(1, &whole);
    ASSERT_NE(screen, nullptr);
    screen->UpdateBackColor({0.0f, 0.0f, 1.0f, 1.0f});
    canvas.SelectUnit(1, true, true);

    Lumo::SnapCandidate vertical;
    vertical.lineStart = XMFLOAT2(20, 0);
    vertical.lineEnd = XMFLOAT2(20, 48);
    vertical.target = XMFLOAT2(20, 24);
    // A guide is 1 / scale canvas units thick, so placing it at 0.25 makes it 4 units wide, from x
    // 18 to 22. Back at scale 1, the sample at x 20 is well inside it and the one at 30 well
    // outside.
    canvas.SetScale(0.25f);
    canvas.PlaceGuideLine(1, vertical);
    canvas.SetScale(1.0f);
    canvas.RenderFrame();

    const QImage frame = D3D11Test::LastPresentedFrame(TestScreenCanvas::TestWindowHandle());
    EXPECT_EQ(frame.pixelColor(20, 24), QColor(Qt::yellow));
    EXPECT_EQ(frame.pixelColor(30, 24), QColor(Qt::blue));
    // Placing a guide shows that one alone; the other stays hidden.
    EXPECT_FALSE(canvas.guideLines[1].GetState()->playFinished);
    EXPECT_TRUE(canvas.guideLines[0].GetState()->playFinished);
}

TEST_F(ScreenCanvasTest, AGuideLineIsOneScreenPixelThickAroundItsLine)
{
    TestScreenCanvas canvas(folder, 2.0f);
    ASSERT_EQ(canvas.Init(), S_OK);
    Lumo::SnapCandidate line;
    line.lineStart = XMFLOAT2(0, 0);
    line.lineEnd = XMFLOAT2(0, 50);
    line.target = XMFLOAT2(0, 20);

    canvas.PlaceGuideLine(0, line);

    const QRectF bar = Bounds(canvas.guideLines[0].GetVertex());
    // At scale 2 one screen pixel is 0.5 canvas units, a quarter on either side of the line. The
    // ends are extended by the same 0.25, so the bar runs from -0.25 to 50.25.
    EXPECT_NEAR(bar.left(), -0.25, 1e-4);
    EXPECT_NEAR(bar.right(), 0.25, 1e-4);
    EXPECT_NEAR(bar.top(), -0.25, 1e-4);
    EXPECT_NEAR(bar.bottom(), 50.25, 1e-4);
}
