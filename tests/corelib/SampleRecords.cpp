/*
 * Builds filled records out of one another: the corner matrix goes into the sub-screen, screen and
 * area, and FillProject gathers those into a project together with plans, timings and resources.
 * The small builders return a fresh value on each call, so a test can change its copy without
 * touching another's. FillProject writes into a project the caller owns.
 */
#include "SampleRecords.h"

using namespace Lumo;

namespace CorelibTest {

DirectX::XMFLOAT4X4 Corners()
{
    // The constructor takes the matrix row by row, so each row is one corner as x, y, 0, 1. The
    // halves and quarters, 10.5 and 80.25, are exact in a float and compare equal after a round
    // trip.
    return DirectX::XMFLOAT4X4(10.5f, 20, 0, 1, 110, 20, 0, 1, 110, 80.25f, 0, 1, 10, 80, 0, 1);
}

HSimulativeSubScreen SubScreen()
{
    HSimulativeSubScreen sub;
    sub.id = 7;
    sub.name = "Left half";
    sub.vertex.matrix = Corners();
    sub.dotByDot = true;
    sub.fold = true;
    sub.foldUnitHeight = 270;
    sub.ownerScreenId = 2;
    sub.percentRect = QRect(0, 0, 50, 100);
    sub.pixelRect = QRect(0, 0, 960, 1080);
    return sub;
}

HSimulativeScreen Screen()
{
    HSimulativeScreen screen;
    screen.id = 2;
    screen.primary = true;
    screen.name = "Main Port1";
    screen.deviceName = "\\\\.\\DISPLAY1";
    screen.vertex.matrix = Corners();
    screen.width = 1920;
    screen.height = 1080;
    screen.edid = "00ffffffffffff00";
    // One filled and one default entry; the filled one names this screen, id 2, as its owner.
    screen.subScreens = {SubScreen(), HSimulativeSubScreen()};
    return screen;
}

HSimulativeArea Area()
{
    HSimulativeArea area;
    area.id = 4;
    area.vertex.matrix = Corners();
    area.name = "Area 1";
    area.x = 10;
    area.width = 100;
    area.rotation = 12.5f;
    area.lineColor[0] = 0.25f;
    area.index = 3;
    return area;
}

HPlanTimingSettingItem Timing()
{
    HPlanTimingSettingItem item;
    item.name = "Morning";
    // The same id as the plan FillProject adds, so the timing refers to a plan in the project.
    item.planId = "p-1";
    item.time = QTime(7, 30, 15);
    item.dateUnlimited = false;
    item.startDate = QDate(2026, 1, 1);
    item.endDate = QDate(2026, 12, 31);
    item.weekUnlimited = false;
    item.weekdays = {1, 3, 5};
    item.enabled = false;
    return item;
}

void FillProject(HD3DProject &p)
{
    p.projectBaseInfo.SetId("proj-1");
    p.projectBaseInfo.SetName("Lobby");
    p.projectBaseInfo.SetInUsePlanFile("/p/1.lmp");
    p.projectBaseInfo.SetUpdateTimeStamp(1760000000);
    HPlanList plan;
    plan.SetId("p-1");
    plan.SetFile("/p/1.lmp");
    plan.SetIfSpecifiedFile(true);
    p.planList = {plan, HPlanList()};
    auto *folder = new HResourceFolder("Images", "12345");
    folder->addItem(new HResourceFile("/r/in-folder.lmpr"));
    // A folder with a file inside and a file beside it cover both nesting levels.
    p.resourceManager->copyResourceList({folder, new HResourceFile("/r/top.lmpr")});
    p.inputSourceResManager->addItem(new HResourceFile("/r/site.lmpr"));
    p.compositeResManager->addItem(new HResourceFile("/r/list.lmpr"));
    p.planTimingList = {Timing()};
    p.zoomStep = 5;
    p.screens = {Screen()};
    p.subScreens = {SubScreen()};
    p.unboundScreens = {HSimulativeScreen()};
    // These and the mapping area share id 4, since they come from one builder.
    p.areas = {Area(), Area()};
    p.mappingAreas = {Area()};
}

} // namespace CorelibTest
