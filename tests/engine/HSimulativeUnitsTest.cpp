/*
 * Feeds state records and setters to the three simulative unit classes and checks which values
 * each one takes over and when it draws a title. Probe notes each title before passing it to the
 * real class, and Device supplies what Init needs for drawing. Tests on the fixture use probes
 * with a device, while the plain tests mostly do without one and look at the stored state through
 * getters or RecordOf.
 */
#include "HSimulativeAreaUnit.h"
#include "HSimulativeScreenUnit.h"
#include "HSimulativeSubScreenUnit.h"

#include <HSysConfigInfo.h>
#include <gtest/gtest.h>
#include <wrl/client.h>

#include <memory>

using namespace Lumo;

namespace {

// A unit of the screen layout that notes every title it draws and says whether
// its title is shown.
template<typename Unit>
class Probe : public Unit
{
public:
    // Takes no arguments, so the fixture can hold the probes as plain members. They all share one
    // id and name.
    Probe() : Unit(30001, "layout") {}

    bool UpdateAreaTitle(QString text) override
    {
        // Noted before the base class runs, so a title counts even when drawing it fails.
        titles.append(text);
        return Unit::UpdateAreaTitle(text);
    }
    // The base class depends on the template parameter, so the member is found only through this.
    bool TitleShown() const { return this->showTitle; }

    QStringList titles;
};

struct Device {
    Device()
    {
        // WARP is the software rasteriser of Direct3D, so the tests need no graphics card.
        D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                          device.GetAddressOf(), nullptr, context.GetAddressOf());
    }
    bool Init(IHD3DAreaUnitBase &unit, int width, int height)
    {
        return unit.Init(std::make_shared<HSysConfigInfo>(), width, height, device.Get(), context.Get(),
                         std::make_shared<HRWLock>(), 0);
    }
    Microsoft::WRL::ComPtr<ID3D11Device> device;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> context;
};

// Sets size, fold, edid and flags so that an update leaves a visible mark in each field it copies.
// The kind is the one of a screen unit, which shows up when another class takes it over.
HSimulativeStateModel Layout(bool hideName)
{
    HSimulativeStateModel record;
    record.hideName = hideName;
    record.displayName = QStringLiteral("Lobby wall");
    record.kind = 2;
    record.ownerId = -1;
    record.dotByDot = true;
    record.fold = true;
    record.foldUnitHeight = 270;
    record.foldUnitWidth = 480;
    record.pixelWidth = 1920;
    record.pixelHeight = 1080;
    record.edid = QStringLiteral("0123456789abcdef0123456789abcdef");
    record.primary = true;
    return record;
}

// The cast is unchecked, so this holds only for units whose state object is an
// HSimulativeStateModel.
template<typename Unit>
HSimulativeStateModel &RecordOf(Unit &unit)
{
    return static_cast<HSimulativeStateModel &>(*unit.GetState());
}

// One unit of each kind on a device, drawing their titles.
class DrawingSimulativeUnits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list type is spelled out because pointers to three different probe classes have no
        // common type to deduce. A failed assertion here keeps the test body from running.
        for (HSimulativeUnit *unit : std::initializer_list<HSimulativeUnit *>{&screen, &subScreen, &area})
            ASSERT_TRUE(device.Init(*unit, 1920, 1080));
    }

    // Declared before the units and therefore destroyed after them.
    Device device;
    Probe<HSimulativeScreenUnit> screen;
    Probe<HSimulativeSubScreenUnit> subScreen;
    Probe<HSimulativeAreaUnit> area;
};

} // namespace

TEST(HSimulativeUnits, ANewUnitShowsItsNameHiddenAndItselfVisibleWithTheKindOfItsClass)
{
    HSimulativeScreenUnit screen(1, "");
    HSimulativeSubScreenUnit subScreen(2, "");
    HSimulativeAreaUnit area(3, "");
    EXPECT_EQ(RecordOf(screen).kind, 2);
    EXPECT_EQ(RecordOf(area).kind, 3);
    EXPECT_EQ(RecordOf(subScreen).kind, 4);
    EXPECT_TRUE(screen.GetHideName());
    EXPECT_TRUE(area.GetVisible());
    EXPECT_TRUE(subScreen.GetName().isEmpty());
    EXPECT_EQ(subScreen.GetWidth(), 0);
    EXPECT_EQ(subScreen.GetHeight(), 0);
    EXPECT_EQ(screen.GetOwnerScreenId(), -1);
    EXPECT_TRUE(subScreen.GetGeometry().isNull());
}

TEST_F(DrawingSimulativeUnits, AnUpdateWithTheNameShownDrawsTheRecordsNameAndOneWithItHiddenTurnsTheTitleOff)
{
    HSimulativeStateModel shown = Layout(false);
    screen.UpdateAreaState(&shown, nullptr);
    subScreen.UpdateAreaState(&shown, nullptr);
    area.UpdateAreaState(&shown, nullptr);
    EXPECT_TRUE(screen.TitleShown());
    EXPECT_TRUE(subScreen.TitleShown());
    EXPECT_TRUE(area.TitleShown());
    EXPECT_EQ(area.titles, QStringList{"Lobby wall"});
    EXPECT_EQ(subScreen.GetName(), "Lobby wall");

    // The second update must both switch the title off and add no entry, so the list stays at the
    // one title from the first update.
    HSimulativeStateModel hidden = Layout(true);
    area.UpdateAreaState(&hidden, nullptr);
    EXPECT_FALSE(area.TitleShown());
    EXPECT_EQ(area.titles.size(), 1) << "a hidden title is not drawn";
}

// What each class takes over from an update: the screen everything but the
// primary flag, the sub-screen the layout without the identity of the monitor,
// the area only its name and flags.
TEST(HSimulativeUnits, AnUpdateCopiesWhatTheClassCarriesButNeverThePrimaryFlag)
{
    HSimulativeScreenUnit screen(1, "");
    HSimulativeSubScreenUnit subScreen(2, "");
    HSimulativeAreaUnit area(3, "");
    // With the name hidden the update draws no title, which matters because these units were never
    // given a device.
    HSimulativeStateModel record = Layout(true);
    screen.UpdateAreaState(&record, nullptr);
    subScreen.UpdateAreaState(&record, nullptr);
    area.UpdateAreaState(&record, nullptr);

    // The record says true, so false here proves that the flag was left out of the copy.
    EXPECT_FALSE(screen.GetPrimary());
    EXPECT_EQ(screen.GetEdid(), record.edid);
    EXPECT_TRUE(screen.GetDotByDot());
    EXPECT_EQ(screen.GetFoldUnitHeight(), 270);
    EXPECT_EQ(screen.GetWidth(), 1920);

    EXPECT_TRUE(subScreen.GetFold());
    EXPECT_EQ(subScreen.GetFoldUnitWidth(), 480);
    EXPECT_EQ(subScreen.GetHeight(), 1080);
    EXPECT_EQ(subScreen.GetParentScreenId(), -1);
    EXPECT_TRUE(RecordOf(subScreen).edid.isEmpty());

    EXPECT_EQ(area.GetName(), "Lobby wall");
    // The record holds true and 1920, yet the area keeps its initial false and 0. Only the kind
    // below changes, from the area's own 3 to the record's 2.
    EXPECT_FALSE(RecordOf(area).dotByDot);
    EXPECT_EQ(RecordOf(area).pixelWidth, 0);
    EXPECT_EQ(RecordOf(area).kind, 2) << "the kind travels with the record";
}

TEST_F(DrawingSimulativeUnits, OnlyTheScreenUnitDrawsItsTitleWhenItsNameIsSet)
{
    screen.SetName("Port 1");
    subScreen.SetName("Port 1");
    area.SetName("Port 1");
    EXPECT_EQ(screen.titles, QStringList{"Port 1"}) << "drawn although the name is hidden";
    EXPECT_FALSE(screen.TitleShown());
    EXPECT_TRUE(subScreen.titles.isEmpty());
    EXPECT_TRUE(area.titles.isEmpty());

    // Showing the name turns the title on at once for the screen unit. The sub-screen's setter
    // does not; in the test above its title came on through an update.
    screen.SetHideName(false);
    EXPECT_TRUE(screen.TitleShown());
    subScreen.SetHideName(false);
    EXPECT_FALSE(subScreen.TitleShown());
}

TEST(HSimulativeUnits, TheScreenRectIsTheMeasuredSizeDotByDotAndTheInitialisedSizeOtherwise)
{
    Device device;
    HSimulativeScreenUnit screen(1, "");
    ASSERT_TRUE(device.Init(screen, 640, 360));
    // Each row is one corner as x, y, 0, 0. The quad runs from (400, 300) to (600, 400), so the
    // measured size is 200 by 100; the expected rectangles start at (0, 0) in both modes, whatever
    // the quad's position.
    DirectX::XMFLOAT4X4 corners(400, 300, 0, 0, 600, 300, 0, 0, 600, 400, 0, 0, 400, 400, 0, 0);
    ASSERT_TRUE(screen.UpdateAreaSize(&corners, true, false));
    EXPECT_EQ(screen.GetScreenRect(), QRect(0, 0, 640, 360));
    screen.SetDotByDot(true);
    EXPECT_EQ(screen.GetScreenRect(), QRect(0, 0, 200, 100));
}
