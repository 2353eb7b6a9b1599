/*
 * Checks the page number and title overlays that an area unit lays over its area, by reading
 * vertex buffers and textures back instead of drawing a frame. The geometry tests put a unit on a
 * device, give it corners, update an overlay and then measure its quad. The sharing tests hand
 * several units one title store and watch a count of shared segments to tell a painted title from
 * a reused one. A unit needs its device and its store before the first title is set.
 */
#include "AreaUnitFixtures.h"

#include "area/IHD3DAreaUnitBase.h"

#include <D3D11TestHooks.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace AreaUnitFixtures;

namespace {

// Corners run from the top left clockwise, so v[1] minus v[0] is the width and v[3] minus v[0] the
// height.
struct QuadPoints {
    Lumo::SimpleVertex v[4];
};

QuadPoints ReadQuad(ID3D11Buffer *buffer)
{
    QuadPoints quad{};
    const std::vector<std::uint8_t> bytes = D3D11Test::ReadBuffer(buffer);
    // A buffer that is too short leaves all points zero, which fails the measurements instead of
    // copying past its end.
    if (bytes.size() >= sizeof(quad.v))
        std::memcpy(quad.v, bytes.data(), sizeof(quad.v));
    return quad;
}

void Place(Lumo::IHD3DAreaUnitBase &unit, float x, float y, float w, float h)
{
    DirectX::XMFLOAT4X4 c(x, y, 0, 1, x + w, y, 0, 1, x + w, y + h, 0, 1, x, y + h, 0, 1);
    unit.UpdateAreaSize(&c, true, false);
}

} // namespace

TEST(IHD3DAreaUnitBaseOverlays, PageNumberQuadFollowsTheAreaSize)
{
    Device device;
    // The side is not a plain share of the area: at the 1/14 of the first case, an area 70 wide
    // would get a label of 5 pixels, but 8 are expected.
    const struct {
        float width;
        float height;
        float side;
    } cases[] = {{1400, 1200, 100}, {70, 60, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        ProbeUnit unit(1);
        ASSERT_TRUE(InitOn(unit, device));
        Place(unit, 300, 300, c.width, c.height);
        ASSERT_TRUE(unit.UpdateAreaPageNum(" 1/4 "));
        const QuadPoints quad = ReadQuad(unit.PageNumberQuad());
        EXPECT_FLOAT_EQ(quad.v[1].position.x - quad.v[0].position.x, c.side);
        EXPECT_FLOAT_EQ(quad.v[3].position.y - quad.v[0].position.y, c.side);
        EXPECT_FLOAT_EQ(quad.v[2].position.x, 300 + c.width + 1) << "one pixel past the bottom-right corner";
        EXPECT_FLOAT_EQ(quad.v[2].position.y, 300 + c.height + 1);
    }
}

TEST(IHD3DAreaUnitBaseOverlays, TitleQuadScalesWithTheZoom)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    Place(unit, 400, 500, 800, 600);
    unit.UpdateAreaTitleSize(700, 70);
    // The 700 x 70 title is drawn at 1/3.5 of its size, which is 200 x 20, and starts 10 pixels
    // inside the area's corner at (400, 500).
    QuadPoints quad = ReadQuad(unit.TitleQuad());
    EXPECT_NEAR(quad.v[0].position.x, 410.0f, 1e-3);
    EXPECT_NEAR(quad.v[0].position.y, 510.0f, 1e-3);
    EXPECT_NEAR(quad.v[1].position.x - quad.v[0].position.x, 200.0f, 1e-3);
    EXPECT_NEAR(quad.v[3].position.y - quad.v[0].position.y, 20.0f, 1e-3);

}

TEST(IHD3DAreaUnitBaseOverlays, ShownTitleFollowsTheZoom)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    Place(unit, 400, 500, 800, 600);
    ASSERT_TRUE(unit.UpdateAreaTitle("Lobby"));
    unit.ShowAreaTitle(true);
    const float before = ReadQuad(unit.TitleQuad()).v[1].position.x - ReadQuad(unit.TitleQuad()).v[0].position.x;
    EXPECT_NEAR(before, unit.TitleSize().width() / 3.5f, 1e-2);
    // The scale given here doubles the divisor from 3.5 to 7. The title is shown, so its quad must
    // follow without another title update.
    unit.updataScale(0.2f);
    const QuadPoints quad = ReadQuad(unit.TitleQuad());
    EXPECT_NEAR(quad.v[1].position.x - quad.v[0].position.x, before / 2.0f, 1e-2);
}

TEST(IHD3DAreaUnitBaseOverlays, EmptyTitleIsEightPixelsWide)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    // An empty text is no failure: the unit still gets a small picture and a quad, so drawing has
    // something valid to bind.
    ASSERT_TRUE(unit.UpdateAreaTitle(QString()));
    EXPECT_EQ(unit.TitleSize().width(), 8);
    EXPECT_GE(unit.TitleSize().height(), 8);
    EXPECT_NE(unit.TitleQuad(), nullptr);
}

TEST(IHD3DAreaUnitBaseOverlays, OverlaysNeedADevice)
{
    ProbeUnit unit(1);
    EXPECT_FALSE(unit.UpdateAreaTitle("Lobby"));
    EXPECT_FALSE(unit.UpdateAreaPageNum(" 1/2 "));
}

namespace {

// A unit of a canvas: on the canvas's device, with the canvas's titles.
std::unique_ptr<ProbeUnit> UnitOf(const Device &device, const std::shared_ptr<Lumo::HTitleTextures> &titles)
{
    auto unit = std::make_unique<ProbeUnit>(1);
    // ASSERT_TRUE returns void and cannot stand in a function that returns a value.
    EXPECT_TRUE(InitOn(*unit, device));
    unit->ShareTitlesWith(titles);
    return unit;
}

// Whether showing the text made a title picture of its own.
bool PaintsATitle(ProbeUnit &unit, const QString &text)
{
    // A title taken from a store or opened from another device leaves this count alone; painting a
    // new one raises it.
    const int before = D3D11Test::SharedSegmentsMade();
    EXPECT_TRUE(unit.UpdateAreaTitle(text));
    return D3D11Test::SharedSegmentsMade() != before;
}

} // namespace

TEST(IHD3DAreaUnitBaseOverlays, TheUnitsOfACanvasMakeATitleOnceAlsoAfterTheUnitWent)
{
    Device device;
    auto titles = std::make_shared<Lumo::HTitleTextures>();
    auto first = UnitOf(device, titles);
    ASSERT_TRUE(PaintsATitle(*first, "Port2"));
    // The pixels are copied out now, because the unit is gone by the time they are compared.
    const QImage picture = D3D11Test::ReadTexture(first->TitleTexture());
    const QSize size = first->TitleSize();

    auto second = UnitOf(device, titles);
    EXPECT_FALSE(PaintsATitle(*second, "Port2"));
    EXPECT_EQ(second->TitleTexture(), first->TitleTexture());
    EXPECT_EQ(second->TitleSize(), size);
    EXPECT_TRUE(PaintsATitle(*second, "Port3")) << "another text is a picture of its own";

    // With both units gone, the store alone keeps the picture alive for the third.
    first.reset();
    second.reset();
    auto third = UnitOf(device, titles);
    EXPECT_FALSE(PaintsATitle(*third, "Port2")) << "the next load finds it";
    EXPECT_EQ(D3D11Test::ReadTexture(third->TitleTexture()), picture);
    EXPECT_EQ(third->TitleSize(), size);
}

TEST(IHD3DAreaUnitBaseOverlays, AnotherCanvasOpensATitleWhileItsCanvasKeepsIt)
{
    Device playout, dialog;
    auto playoutTitles = std::make_shared<Lumo::HTitleTextures>();
    auto port = UnitOf(playout, playoutTitles);
    ASSERT_TRUE(PaintsATitle(*port, "Main Port1"));

    auto dialogTitles = std::make_shared<Lumo::HTitleTextures>();
    auto mapped = UnitOf(dialog, dialogTitles);
    EXPECT_FALSE(PaintsATitle(*mapped, "Main Port1"));
    Microsoft::WRL::ComPtr<ID3D11Device> owner;
    // GetDevice adds a reference, which the ComPtr releases.
    mapped->TitleTexture()->GetDevice(owner.GetAddressOf());
    EXPECT_EQ(owner.Get(), dialog.device) << "drawn with the dialog's own device";
    // Each device has its own texture object, so the pixels are compared and not the pointers.
    EXPECT_EQ(D3D11Test::ReadTexture(mapped->TitleTexture()), D3D11Test::ReadTexture(port->TitleTexture()));
    EXPECT_EQ(mapped->TitleSize(), port->TitleSize());

    // Once the canvases that held it are gone, it is painted again.
    mapped.reset();
    dialogTitles.reset();
    port.reset();
    playoutTitles.reset();
    auto later = UnitOf(dialog, std::make_shared<Lumo::HTitleTextures>());
    EXPECT_TRUE(PaintsATitle(*later, "Main Port1"));
}

TEST(IHD3DAreaUnitBaseOverlays, OnlyAFewTitlesNoUnitShowsAreKept)
{
    Device device;
    auto titles = std::make_shared<Lumo::HTitleTextures>();
    auto holder = UnitOf(device, titles);
    ASSERT_TRUE(PaintsATitle(*holder, "Hall"));
    auto renamed = UnitOf(device, titles);
    // A rename gives its old title up once the new one is kept: the last old one
    // is not counted yet when the next title is made.
    const int dropped = 1;
    // Suppose kUnusedKept were 4: the names run from 0 to 6. When Name 6 is made, Names 0 to 4 are
    // unused and Name 5 still counts as shown, so one is too many and Name 0 goes.
    for (int k = 0; k < dropped + Lumo::HTitleTextures::kUnusedKept + 2; ++k)
        ASSERT_TRUE(PaintsATitle(*renamed, QString("Name %1").arg(k)));

    auto next = UnitOf(device, titles);
    // The kept titles are asked for first, since painting Name 0 again adds a title and could push
    // another one out.
    EXPECT_FALSE(PaintsATitle(*next, "Hall")) << "a shown title stays";
    EXPECT_FALSE(PaintsATitle(*next, QString("Name %1").arg(dropped))) << "the last given up stay";
    EXPECT_TRUE(PaintsATitle(*next, "Name 0")) << "the oldest given up went";
}
