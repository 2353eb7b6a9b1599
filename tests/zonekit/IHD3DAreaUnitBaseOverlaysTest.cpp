#include "AreaUnitFixtures.h"

#include "area/IHD3DAreaUnitBase.h"

#include <D3D11TestHooks.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace AreaUnitFixtures;

namespace {

struct QuadPoints {
    Lumo::SimpleVertex v[4];
};

QuadPoints ReadQuad(ID3D11Buffer *buffer)
{
    QuadPoints quad{};
    const std::vector<std::uint8_t> bytes = D3D11Test::ReadBuffer(buffer);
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
    unit.updataScale(0.2f);
    const QuadPoints quad = ReadQuad(unit.TitleQuad());
    EXPECT_NEAR(quad.v[1].position.x - quad.v[0].position.x, before / 2.0f, 1e-2);
}

TEST(IHD3DAreaUnitBaseOverlays, EmptyTitleIsEightPixelsWide)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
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
