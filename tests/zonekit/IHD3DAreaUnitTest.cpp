#include "AreaUnitFixtures.h"

#include "IHAreaStateModel.h"
#include "area/IHD3DAreaUnit.h"

#include <gtest/gtest.h>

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
