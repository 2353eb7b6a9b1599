/*
 * Brings area units up on a fixture device and reads back the state of the strips and handles that
 * frame a selected area. A unit has to be initialised and given its corners before selecting it
 * lays out the frame; later calls rescale, rotate or hide that frame. The elements' playFinished
 * flag tells whether they are shown: true is hidden, false is visible.
 */
#include "AreaUnitFixtures.h"

#include "IHAreaStateModel.h"
#include "area/IHD3DAreaUnit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace AreaUnitFixtures;

namespace {

// Shows the twelve frame elements.
class FramedUnit : public Lumo::IHD3DAreaUnit {
public:
    using IHD3DAreaUnit::IHD3DAreaUnit;
    Lumo::IHD3DAreaUnitBase &Strip(int i) { return borderUnits[i]; }
    Lumo::IHD3DAreaUnitBase &Handle(int i) { return handleUnits[i]; }
};

} // namespace

TEST(IHD3DAreaUnit, InitPreparesAHiddenSelectionFrame)
{
    Device device;
    const QString path = WriteResource(Resource{});
    FramedUnit unit(10001, path.toLocal8Bit().constData());
    ASSERT_TRUE(InitOn(unit, device));
    EXPECT_EQ(unit.ResourceId(), Resource{}.id);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(unit.Strip(i).EnabledBackgrounp());
        EXPECT_TRUE(unit.Strip(i).EnabledDrawLine());
        EXPECT_TRUE(unit.Strip(i).GetState()->playFinished);
        EXPECT_EQ(unit.Strip(i).GetState()->playFinishMode, 2);
        EXPECT_EQ(unit.Strip(i).GetId(), 0);
    }
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(unit.Handle(i).EnabledBackgrounp());
        EXPECT_TRUE(unit.Handle(i).GetState()->playFinished);
    }
}

TEST(IHD3DAreaUnit, FailedInitOfTheBaseIsReported)
{
    Device device;
    FramedUnit unit(10001);
    EXPECT_FALSE(unit.Init(nullptr, 1920, 1080, device.device, device.context, nullptr, 500));
}

namespace {

float QuadWidth(Lumo::IHD3DAreaUnitBase &element)
{
    return float(element.GetState()->width);
}

} // namespace

TEST(IHD3DAreaUnit, SelectionShowsStripsThenHandles)
{
    Device device;
    FramedUnit unit(10001);
    ASSERT_TRUE(InitOn(unit, device));
    // Each row is one corner with its x and y first: (0,0), (400,0), (400,200), (0,200), so the
    // area is 400 wide and 200 high.
    DirectX::XMFLOAT4X4 c(0, 0, 0, 1, 400, 0, 0, 1, 400, 200, 0, 1, 0, 200, 0, 1);
    unit.UpdateAreaSize(&c, true, false);
    EXPECT_TRUE(unit.Strip(0).GetState()->playFinished) << "an unselected unit draws only itself";

    unit.SetSelected(true);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(unit.Strip(i).GetState()->playFinished) << i;
    EXPECT_TRUE(unit.Handle(0).GetState()->playFinished);
    // The strip outgrows its edge by 30 in total: 400 + 30 = 430 here, and 200 + 30 = 230 for the
    // side strip.
    EXPECT_EQ(unit.Strip(0).GetState()->width, 430) << "the edge plus the thickness at each end";
    EXPECT_EQ(unit.Strip(0).GetState()->height, 30);
    EXPECT_EQ(unit.Strip(2).GetState()->width, 230);

    unit.SetCurrentSelected(true);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(unit.Handle(i).GetState()->playFinished) << i;
    EXPECT_EQ(QuadWidth(unit.Handle(0)), 90.0f);
    // A 90-wide handle centred on the right edge at x = 400 starts at 400 - 45 = 355.
    EXPECT_FLOAT_EQ(unit.Handle(2).GetVertex().m[0][0], 400.0f - 45.0f);

    unit.updataScale(0.2f);
    EXPECT_EQ(unit.Strip(0).GetState()->height, 15);
    EXPECT_EQ(QuadWidth(unit.Handle(0)), 45.0f);

    // The flag is written straight into the state, so updataLine is called to carry it over to the
    // frame elements.
    unit.GetState()->renderSuppressed = true;
    unit.updataLine();
    EXPECT_TRUE(unit.Strip(1).GetState()->playFinished);
    EXPECT_TRUE(unit.Handle(5).GetState()->playFinished);
}

TEST(IHD3DAreaUnit, FrameTurnsWithTheArea)
{
    Device device;
    FramedUnit unit(10001);
    ASSERT_TRUE(InitOn(unit, device));
    DirectX::XMFLOAT4X4 c(0, 0, 0, 1, 400, 0, 0, 1, 400, 200, 0, 1, 0, 200, 0, 1);
    unit.UpdateAreaSize(&c, true, false);
    unit.SetSelected(true);
    unit.RotationArea(30.0f, true, 4);
    EXPECT_NEAR(unit.Strip(0).GetState()->angle, unit.GetState()->angle, 1e-2);
    // The side strips run across the top edge: a quarter turn either way.
    const float across = std::fmod(unit.Strip(2).GetState()->angle - unit.GetState()->angle + 360.0f, 180.0f);
    // Adding 360 keeps the fmod operand positive and the modulus 180 folds both turns together:
    // -90 gives 270, +90 gives 450, and both leave 90.
    EXPECT_NEAR(across, 90.0f, 1e-2);
    EXPECT_NE(unit.GetState()->angle, 0.0f);
}
