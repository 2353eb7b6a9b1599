/*
 * Draws area units into an off-screen canvas and checks the pixels, together with the values in
 * the block of constants the shader gets. A test makes a bench, puts a unit on its device, gives
 * it corners and usually a picture of coloured bands, then renders and reads the frame back.
 * Corners and picture have to be set before the draw. Where a test draws twice and the second draw
 * may cover less, it clears the canvas in between, so that old pixels cannot pass for new ones.
 */
#include "AreaRenderFixtures.h"
#include "AreaUnitFixtures.h"

#include "area/IHD3DAreaUnitBase.h"

#include <D3D11TestHooks.h>
#include <HSysConfigInfo.h>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace AreaRenderFixtures;
using AreaUnitFixtures::ProbeUnit;
using AreaUnitFixtures::Resource;

namespace {

const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255), kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kLineColour(66, 73, 89); // the default border colour

// A unit on the bench's device showing the picture over the given corners.
struct DrawnUnit {
    // The bench must outlive this unit, which works on its device and context, so tests declare
    // the bench first.
    DrawnUnit(Bench &bench, const QString &lmprPath = QString())
        : unit(1, lmprPath.toLocal8Bit().constData())
    {
        unit.Init(std::make_shared<Lumo::HSysConfigInfo>(), 1920, 1080, bench.canvas.device(),
                  bench.canvas.context(), std::make_shared<Lumo::HRWLock>(), 500);
        // Init is given a fade of 500 ms; switching it off lets the first frame show the picture
        // at full strength.
        unit.SetImmediatelyFadeEffect(0);
    }
    void Place(const DirectX::XMFLOAT4X4 &corners)
    {
        // UpdateAreaSize takes a pointer to changeable corners, so it gets a copy and the caller's
        // stay const.
        DirectX::XMFLOAT4X4 c = corners;
        unit.UpdateAreaSize(&c, true, false);
    }
    // The page size is separate from the picture's size: a test may show a small picture and
    // declare a larger page, which is what the fitting then works with.
    void Show(ID3D11ShaderResourceView *view, const QImage &picture, int pageWidth = 0, int pageHeight = 0)
    {
        unit.SyncTextureResourceViews(5, picture.width(), picture.height(), &view, 1, 0, pageWidth, pageHeight);
    }
    ProbeUnit unit;
};

// The number of file names sets the page count. The pixels the tests look at come from Show.
QString PagedResource(int pages, int effect)
{
    Resource resource;
    resource.effect = effect;
    for (int i = 1; i <= pages; ++i)
        resource.files << QString("%1.png").arg(i);
    return AreaUnitFixtures::WriteResource(resource);
}

// The first colour other than black in the 3 x 3 pixels around (x, y).
QColor Around(const QImage &frame, int x, int y)
{
    // A line one pixel wide may land on either side of an edge that lies between two pixels, so
    // the neighbours are searched too.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // Outside the image pixelColor gives an invalid colour, which differs from black and
            // would be returned, so (x, y) must lie at least one pixel inside.
            const QColor colour = frame.pixelColor(x + dx, y + dy);
            if (colour != kBlack)
                return colour;
        }
    }
    return kBlack;
}

} // namespace

TEST(AreaUnitRender, PagedContentDrawsTheStripOfItsPageAndSwitchPageWalksRound)
{
    Bench bench(140, 140);
    DrawnUnit drawn(bench, PagedResource(4, 1));
    drawn.Place(Corners(10, 10, 110, 110));
    // Four bands of 100 pixels make one band per page, so the colour seen names the page drawn.
    const QImage picture = Bands(400, 100, {kRed, kGreen, kBlue, kWhite});
    drawn.Show(bench.View(picture), picture);
    // Two steps forward lead from page index 0 to 2, whose strip starts at 2/4 of the picture.
    drawn.unit.SwitchPage(1);
    drawn.unit.SwitchPage(1);
    ASSERT_EQ(drawn.unit.GetCBItemFrame()->pageIndex, 2);

    drawn.unit.Render(bench.indexBuffers, false);
    const QImage frame = bench.canvas.frame();
    // u runs from 0.5 at the left edge to 0.75 at the right edge: the third band only.
    EXPECT_TRUE(Near(frame.pixelColor(10, 60), kBlue));
    EXPECT_TRUE(Near(frame.pixelColor(109, 60), kBlue));
    // The area covers the columns 10 to 109, so column 9 is the first one outside it.
    EXPECT_TRUE(Near(frame.pixelColor(9, 60), kBlack));

    // From index 2 the steps lead to 3, then round to 0, then to 1.
    const QColor visited[3] = {kWhite, kRed, kGreen};
    for (const QColor &colour : visited) {
        drawn.unit.SwitchPage(1);
        drawn.unit.Render(bench.indexBuffers, false);
        const QImage next = bench.canvas.frame();
        EXPECT_TRUE(Near(next.pixelColor(12, 60), colour)) << colour.name().toStdString();
        // Looking near both edges catches a strip that is shifted and shows part of a neighbouring
        // page.
        EXPECT_TRUE(Near(next.pixelColor(107, 60), colour)) << colour.name().toStdString();
    }
}

TEST(AreaUnitRender, SwitchPageBackFromTheFirstPageGoesToTheLastAndShowsItsNumber)
{
    Bench bench(8, 8);
    DrawnUnit drawn(bench, PagedResource(5, 0));
    // The label's text is built only while the number is shown, so this comes before the switch.
    drawn.unit.ShowPageNumber(true);
    // The argument 2 steps back, where 1 steps forward. From index 0 of five pages it goes to
    // index 4, at offset 4/5 = 0.8, while the label counts from one.
    drawn.unit.SwitchPage(2);
    EXPECT_EQ(drawn.unit.GetCBItemFrame()->pageIndex, 4);
    EXPECT_FLOAT_EQ(drawn.unit.GetCBItemFrame()->pageOffset, 0.8f);
    EXPECT_EQ(drawn.unit.pageText, " 5/5 ");
}

TEST(AreaUnitRender, HandWrittenSpeedsRenderWithAPeriodOfAMillisecondToADay)
{
    // The period is held between 1 ms and 86,400,000 ms, which is 24 x 60 x 60 x 1000. Extreme
    // speeds and multiples must end at one of these limits and not overflow on the way.
    const struct {
        const char *name;
        int speed;
        float multiple;
        int wantPeriodMs;
    } cases[] = {
        {"tiny multiple", 5, 1e-30f, 86'400'000},
        {"multiple that overflowed the nanoseconds", 5, 1e-9f, 86'400'000},
        {"speed at INT_MIN", std::numeric_limits<int>::min(), 1.0f, 1},
        {"speed at INT_MAX", std::numeric_limits<int>::max(), 1.0f, 86'400'000},
    };
    Bench bench(40, 40);
    const QImage picture = Bands(40, 40, {kRed, kGreen});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Resource resource;
        resource.effect = 1;
        resource.moveSpeed = c.speed;
        resource.moveSpeedMultiple = c.multiple;
        DrawnUnit drawn(bench, AreaUnitFixtures::WriteResource(resource));
        drawn.Place(Corners(0, 0, 40, 40));
        drawn.Show(bench.View(picture), picture);
        drawn.unit.UpdateFrameTime(5'000'000'000'000);
        drawn.unit.Render(bench.indexBuffers, false);
        EXPECT_EQ(drawn.unit.GetCBItemFrame()->period, c.wantPeriodMs);
        // A NaN or an infinity would go on to the shader even with a valid period, so the progress
        // is checked by itself.
        EXPECT_TRUE(std::isfinite(drawn.unit.GetCBItemFrame()->progress));
    }
}

// The canvas cuts the page in the quad's texture coordinates; the screen
// manager's preview leaves it to the shader. Both show the same.
TEST(AreaUnitRender, NaturalSizeShowsTheMiddleOfAWidePage)
{
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "RenderSimulationScreen" : "Render");
        Bench bench(520, 520);
        DrawnUnit drawn(bench);
        drawn.Place(Corners(10, 10, 510, 510));
        // Each band is 250 pixels wide. The area is 500 wide, so at natural size it shows the
        // pixels 250 to 750, which are the green and the blue band.
        const QImage picture = Bands(1000, 500, {kRed, kGreen, kBlue, kWhite});
        drawn.Show(bench.View(picture), picture, 1000, 500);
        drawn.unit.DisableStretch(1);

        if (preview)
            drawn.unit.RenderSimulationScreen(bench.indexBuffers, false);
        else
            drawn.unit.Render(bench.indexBuffers, false);
        const QImage frame = bench.canvas.frame();
        // u from 0.25 to 0.75: the second and third bands, split in the middle.
        EXPECT_TRUE(Near(frame.pixelColor(10, 260), kGreen));
        // The seam lies at 10 + 250 = 260. The probes keep a little away from it, where filtering
        // may mix the two colours.
        EXPECT_TRUE(Near(frame.pixelColor(257, 260), kGreen));
        EXPECT_TRUE(Near(frame.pixelColor(262, 260), kBlue));
        EXPECT_TRUE(Near(frame.pixelColor(509, 260), kBlue));
        EXPECT_EQ(drawn.unit.GetCBItemFrame()->disableStretch, 1);
    }
}

TEST(AreaUnitRender, KeepAspectRatioFitsAWidePageCentredInASquareArea)
{
    Bench bench(1000, 1000);
    DrawnUnit drawn(bench);
    drawn.Place(Corners(0, 0, 1000, 1000));
    // The picture is a tenth of the declared page size but has the same 16:9 shape, so the fit
    // comes out the same from either.
    const QImage picture = Bands(192, 108, {kYellow});
    drawn.Show(bench.View(picture), picture, 1920, 1080);
    drawn.unit.KeepAspectRatio(1);

    drawn.unit.Render(bench.indexBuffers, false);
    const QImage frame = bench.canvas.frame();
    // The scan goes down the middle column. Both values stay -1 if no yellow is found, which fails
    // the checks below.
    int first = -1, last = -1;
    for (int y = 0; y < 1000; ++y) {
        if (Near(frame.pixelColor(500, y), kYellow)) {
            last = y;
            if (first < 0)
                first = y;
        }
    }
    // 1000 x 562.5 with 218.75 above and below.
    EXPECT_EQ(first, 219);
    // Pixel centres decide. The page covers 218.75 to 781.25, so row 218 with its centre at 218.5
    // is out and 219 is in, while 780 at 780.5 is in and 781 is out.
    EXPECT_EQ(last, 780);
    EXPECT_TRUE(Near(frame.pixelColor(0, 500), kYellow));
    EXPECT_TRUE(Near(frame.pixelColor(999, 500), kYellow));
}

TEST(AreaUnitRender, SelectedBorderTakesItsColourOnlyAtTheNextSelectionChange)
{
    Bench bench(120, 80);
    DrawnUnit drawn(bench);
    drawn.Place(Corners(10, 10, 110, 60));
    drawn.unit.EnabledDrawLine(true);
    // The spy has to exist before the selection changes, or it would miss the signal.
    QSignalSpy selection(&drawn.unit, &Lumo::IHD3DAreaUnitBase::SelectedStateChangedSignal);

    drawn.unit.Render(bench.indexBuffers, false);
    EXPECT_TRUE(Near(Around(bench.canvas.frame(), 60, 10), kLineColour));

    // The first colour is for the normal border and the second for the selected one. Setting them
    // does not touch the border in use until the selection changes.
    drawn.unit.UpdateLineColor(DirectX::XMFLOAT4(1, 0, 0, 1), DirectX::XMFLOAT4(0, 0, 1, 1));
    bench.canvas.clear(0, 0, 0, 1);
    drawn.unit.Render(bench.indexBuffers, false);
    EXPECT_TRUE(Near(Around(bench.canvas.frame(), 60, 10), kLineColour));

    drawn.unit.SetSelected(true);
    bench.canvas.clear(0, 0, 0, 1);
    drawn.unit.Render(bench.indexBuffers, false);
    EXPECT_TRUE(Near(Around(bench.canvas.frame(), 60, 10), kBlue));
    ASSERT_EQ(selection.count(), 1);
    // The signal carries the unit's id first and the new selection state second.
    EXPECT_EQ(selection.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(selection.at(0).at(1).toBool());
    EXPECT_FALSE(selection.at(0).at(2).toBool());
}

TEST(AreaUnitRender, BorderOfRenderAndRenderLineIsTheClosedOutlineOfTheCorners)
{
    for (const bool lineOnly : {false, true}) {
        SCOPED_TRACE(lineOnly ? "RenderLine" : "Render");
        Bench bench(120, 80);
        DrawnUnit drawn(bench);
        // With these corners the middles of the four edges are (60, 10), (110, 35), (60, 60) and
        // (10, 35), which are the points probed below.
        drawn.Place(Corners(10, 10, 110, 60));
        drawn.unit.EnabledDrawLine(true);
        if (lineOnly)
            drawn.unit.RenderLine(bench.indexBuffers);
        else
            drawn.unit.Render(bench.indexBuffers, false);
        const QImage frame = bench.canvas.frame();
        EXPECT_TRUE(Near(Around(frame, 60, 10), kLineColour)); // top
        EXPECT_TRUE(Near(Around(frame, 110, 35), kLineColour)); // right
        EXPECT_TRUE(Near(Around(frame, 60, 60), kLineColour)); // bottom
        // A line strip through just the four corners would leave this edge open; it must run from
        // the last corner back to the first.
        EXPECT_TRUE(Near(Around(frame, 10, 35), kLineColour)); // left, the closing edge
        EXPECT_TRUE(Near(frame.pixelColor(60, 35), kBlack));
    }
}

TEST(AreaUnitRender, BackgroundFillsTheAreaUnderTheBorder)
{
    Bench bench(60, 60);
    DrawnUnit drawn(bench);
    drawn.Place(Corners(10, 10, 50, 50));
    // No picture is set, so the green inside can come from the background alone.
    drawn.unit.UpdateBackColor(DirectX::XMFLOAT4(0, 1, 0, 1));
    drawn.unit.EnabledBackgrounp(true);
    drawn.unit.Render(bench.indexBuffers, false);
    const QImage frame = bench.canvas.frame();
    EXPECT_TRUE(Near(frame.pixelColor(30, 30), kGreen));
    EXPECT_TRUE(Near(frame.pixelColor(5, 30), kBlack));
}

TEST(AreaUnitRender, MirroredAreaIsDrawnWithTheOtherWindingAndFlipTurnsItBack)
{
    Bench bench(60, 60);
    DrawnUnit drawn(bench);
    // Corners running the other way round: the quad is mirrored left to right.
    drawn.Place(Corners(50, 10, 10, 50));
    const QImage picture = Bands(40, 2, {kRed, kBlue});
    drawn.Show(bench.View(picture), picture);
    // The flag is false, so the unit has to notice the mirrored corners itself and choose the
    // other winding; otherwise culling would remove the quad.
    drawn.unit.Render(bench.indexBuffers, false);
    // The picture's left edge is at x = 50, so x = 45 is about an eighth of the way into it and
    // lies in the red half.
    EXPECT_TRUE(Near(bench.Pixel(45, 30), kRed));

    // Without this the first draw's pixels would stay and hide that the second draws nothing.
    bench.canvas.clear(0, 0, 0, 1);
    drawn.unit.Render(bench.indexBuffers, true); // the wrong winding is culled
    EXPECT_TRUE(Near(bench.Pixel(30, 30), kBlack));
}

TEST(AreaUnitRender, CrossLineRunsThroughTheCanvasMargin)
{
    for (const bool vertical : {false, true}) {
        Bench bench(400, 400);
        DrawnUnit drawn(bench);
        drawn.unit.EnabledBackgrounp(true);
        drawn.unit.RenderCrossLine(bench.indexBuffers, vertical);
        const QImage frame = bench.canvas.frame();
        // Both lines run at 300: the horizontal one is probed at (50, 300), the vertical one at
        // (300, 50). The point (150, 150) lies on neither.
        const QColor along = vertical ? Around(frame, 300, 50) : Around(frame, 50, 300);
        EXPECT_TRUE(Near(along, kLineColour)) << vertical;
        EXPECT_TRUE(Near(frame.pixelColor(150, 150), kBlack));
    }
}

TEST(AreaUnitRender, ImmediateFadesStampTheFrameTime)
{
    AreaUnitFixtures::FakeClock clock(5'000'000'000'000);
    Bench bench(8, 8);
    DrawnUnit drawn(bench);
    drawn.unit.UpdateFrameTime(5'000'000'000'000);
    drawn.unit.SetImmediatelyFadeEffect(-1);
    // The reference is taken once, so the checks after each call read the same block as it
    // changes.
    const Lumo::CBItemFrame &block = *drawn.unit.GetCBItemFrame();
    EXPECT_EQ(block.fadeStart, Lumo::IHD3DAreaUnitBase::WeekMilliseconds(5'000'000'000'000));
    // The length is the 500 ms given to Init, and the argument's sign becomes its sign.
    EXPECT_EQ(block.fadeTime, -500);
    drawn.unit.SetImmediatelyFadeEffect(1);
    EXPECT_EQ(block.fadeTime, 500);
    // Any value but -1, 0 and 1 is expected to leave the running fade as it was; 7 stands for
    // those.
    drawn.unit.SetImmediatelyFadeEffect(7);
    EXPECT_EQ(block.fadeTime, 500);
    drawn.unit.SetImmediatelyFadeEffect(0);
    EXPECT_EQ(block.fadeTime, 0);
}

TEST(AreaUnitRender, TitleOverlayIsDrawnByRenderAndRenderTitleWhileShown)
{
    for (const bool titleOnly : {false, true}) {
        SCOPED_TRACE(titleOnly ? "RenderTitle" : "Render");
        Bench bench(200, 120);
        DrawnUnit drawn(bench);
        drawn.Place(Corners(20, 20, 180, 100));
        ASSERT_TRUE(drawn.unit.UpdateAreaTitle("Lobby"));
        // Draws once and counts the pixels that are not black. The exact shapes of the letters
        // depend on the font, so only their presence is tested.
        const auto litPixels = [&] {
            if (titleOnly)
                drawn.unit.RenderTitle(bench.indexBuffers, false);
            else
                drawn.unit.Render(bench.indexBuffers, false);
            const QImage frame = bench.canvas.frame();
            int lit = 0;
            for (int y = 0; y < frame.height(); ++y) {
                for (int x = 0; x < frame.width(); ++x)
                    lit += frame.pixelColor(x, y) != kBlack;
            }
            return lit;
        };
        // The title has been made but not shown, so nothing may be drawn; the canvas also stays
        // black for the next count.
        EXPECT_EQ(litPixels(), 0);
        drawn.unit.ShowAreaTitle(true);
        EXPECT_GT(litPixels(), 0);
        // The area's corner is (20, 20) and the title begins at (30, 30), so this point lies
        // inside the area but before the title.
        EXPECT_TRUE(Near(bench.Pixel(25, 25), kBlack)) << "the title starts 10 pixels inside the corner";
    }
}

// A resize places the shown label anew; the frame after it gives the label's
// block the new size, in all three size pairs.
TEST(AreaUnitRender, PageNumberLabelTakesItsSizeAfterAResize)
{
    Bench bench(40, 40);
    DrawnUnit drawn(bench, PagedResource(4, 0));
    drawn.Place(Corners(0, 0, 1400, 1200));
    drawn.unit.EnabledBackgrounp(true); // something to draw besides the label
    drawn.unit.ShowPageNumber(true);
    ASSERT_TRUE(drawn.unit.UpdateAreaPageNum(" 1/4 "));
    // The label was made for the larger area. Its block may still hold the old size until the
    // render below writes the new one.
    drawn.Place(Corners(0, 0, 700, 840));
    drawn.unit.Render(bench.indexBuffers, false);

    // The block is read back from the device's buffer, so a size changed only in the unit's memory
    // would not pass.
    const std::vector<std::uint8_t> bytes = D3D11Test::ReadBuffer(drawn.unit.PageNumberBlock());
    Lumo::CBItemFrame block;
    // The copy below fills the whole structure, so the sizes must agree first.
    ASSERT_EQ(bytes.size(), sizeof(block));
    std::memcpy(&block, bytes.data(), sizeof(block));
    EXPECT_EQ(block.textureFormat, Lumo::TextureArgb32);
    for (const int width : {block.areaWidth, block.textureWidth, block.tileWidth})
        EXPECT_EQ(width, 50);
    for (const int height : {block.areaHeight, block.textureHeight, block.tileHeight})
        EXPECT_EQ(height, 60);
    // The label has a block of its own: no fade and full luminance, whatever the unit's fade is.
    EXPECT_EQ(block.fadeTime, 0);
    EXPECT_FLOAT_EQ(block.luminance, 1.0f);
}
