// The engine torn down right after a list area left the canvas: the list's
// generators live on the GUI thread, and the teardown keeps that thread waiting
// for the thread that destroys the list.
#include "ControllerFixtures.h"
#include "HangWatchdog.h"

#include <HD3DProgram.h>
#include <resources/HImageResourceFile.h>
#include <resources/HPlayingListResourceFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using ControllerFixtures::TestController;

namespace {

// Prepares what the cases need on disk: a red picture, a list whose one entry shows it, and a
// program without areas. The test puts the list on a fresh controller, takes it off again and then
// tears the controller down.
class ListAreaTeardownTest : public ControllerFixtures::ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        InstallFixturePlugin();
        InstallPlugin(LUMO_QUEUEMOD);
        red = WriteFixtureResource("red", QSize(40, 30), Qt::red);
        list = WriteList();
        Lumo::HD3DProgram empty;
        emptyPlan = root + "/empty.lmp";
        ASSERT_TRUE(empty.Save(emptyPlan));
    }

    // A list of one picture entry.
    QString WriteList()
    {
        // A list is two files, the entry's own record and the list record that names it by path,
        // so the entry is saved first. The saves are checked with EXPECT because ASSERT returns
        // without a value, which does not compile in a function that returns a QString.
        Lumo::HImageResourceFile picture;
        picture.pluginType = "image";
        picture.name = "Red";
        picture.data.file = "\"" + root + "/red.png\"";
        picture.data.url = picture.data.file;
        const QString entry = root + "/entry.lmpr";
        EXPECT_TRUE(picture.Save(entry));
        Lumo::HPlayingListResourceFile record;
        record.pluginType = "composite resource";
        record.name = "Lobby loop";
        Lumo::HPlayingListResourceFileItem item;
        item.file = entry;
        item.id = "item0";
        item.playDuration = 5000;
        record.data.fileItems.append(item);
        record.data.duration = item.playDuration;
        const QString path = root + "/list.lmpr";
        record.fileDes = path;
        EXPECT_TRUE(record.Save(path));
        return path;
    }

    bool OnCanvas(TestController &controller, int id)
    {
        // Looks the area up by id and keeps no pointer to it, since the unit may be gone by the
        // next frame.
        const auto units = controller.mainCanvas->GetUnitItems();
        return std::any_of(units.begin(), units.end(), [id](Lumo::IHD3DAreaUnitBase *u) { return u->GetId() == id; });
    }

    QString red;
    QString list;
    QString emptyPlan;
};

} // namespace

TEST_F(ListAreaTeardownTest, TheEngineTornDownRightAfterAListAreaLeftEnds)
{
    struct Case
    {
        const char *name;
        std::function<void(TestController &, int listId)> takeOff;
    };
    const Case cases[] = {
        {"deleted", [](TestController &c, int id) { c.RemoveItem(id, 0, true); }},
        {"replaced by a resource dropped onto it",
         [this](TestController &c, int id) {
             // The corners are copied before the drop changes the canvas. Five units inside the
             // first corner is a point on the list, 45, 45 for a corner at 40, 40, so the drop
             // meets the list and not a free spot.
             const DirectX::XMFLOAT4X4 corners = c.mainCanvas->GetUnitItem(id)->GetVertex();
             c.AddItem(red, POINTF{corners._11 + 5.0f, corners._12 + 5.0f}, true);
         }},
        {"a plan switch", [this](TestController &c, int) { c.LoadProgram(emptyPlan, "e", "Empty"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TestController> controller = NewController();
        ASSERT_NE(controller->mainCanvas, nullptr);
        controller->SetZoomValue(1.0f);
        // As the playout window does when a fade-out has ended.
        QObject::connect(controller.get(), &Lumo::HD3DManagement::ImmediatelyDeleteSignal,
                         [&controller](int id) { controller->RemoveItem(id, 0, false); });
        const int id = controller->AddItem(list, POINTF{40.0f, 40.0f}, true);
        ASSERT_GT(id, 0);
        ASSERT_STREQ(controller->mainCanvas->GetUnitItem(id)->metaObject()->className(),
                     "Lumo::HD3DPlayingListAreaUnit");

        c.takeOff(*controller, id);
        // A made-up frame time: each round moves it on by 100,000,000, so up to 100 frames pass
        // without waiting, and the loop stops as soon as the id is gone.
        qint64 now = 0;
        for (int frame = 0; frame < 100 && OnCanvas(*controller, id); ++frame)
            controller->mainCanvas->UpdateFrame(now += 100'000'000, false);
        ASSERT_FALSE(OnCanvas(*controller, id));
        // This frame hands the list to its deletion.
        controller->mainCanvas->UpdateFrame(now += 100'000'000, false);

        // Made after the last frame, so it watches the teardown alone. The reset is explicit
        // because locals die in reverse order: left to the end of the scope, the controller would
        // go after its watchdog.
        HangWatchdog watchdog("The engine's teardown");
        controller.reset();
    }
}
