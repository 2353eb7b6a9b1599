/*
 * Covers the window's unit list, from ordering, lookup and forwarded commands to drawing, delayed
 * deletion, screenshots and units built by plug-ins. Recording units share a UnitRecord with the
 * test, so calls made on them can be checked even after the unit has been deleted. The list tests
 * need no device, while the frame tests call InitDevice and then drive UpdateFrame by hand with
 * chosen times. Units waiting in pendingDeletion are picked up by a frame, told to end their
 * threads and destroyed after a grace wait. The plug-in tests write a resource file and let
 * CreateUnitForResource find the library it names in a folder of the test's own.
 */
#include "GateGrace.h"
#include "RecordingUnit.h"
#include "RenderWindowFixtures.h"
#include "TestPatience.h"

#include <D3D11TestHooks.h>
#include <HMonotonicClock.h>

#include <HSysConfigInfo.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

using namespace RenderWindowFixtures;

namespace {

// A window holding recording units with the given ids, in drawing order.
struct Canvas {
    // Each record is saved before its unit goes to the window, because later reordering or
    // deletion would make it hard to reach through the list.
    explicit Canvas(std::vector<int> ids)
    {
        Lumo::HD3DWindows::UnitList list;
        for (int id : ids) {
            auto *unit = new RecordingUnit(id);
            records.push_back(unit->record);
            list.push_back(unit);
        }
        window.SetUnitItems(list);
    }
    // Reads the order from the window, so it shows the effect of a move, while the records keep
    // the order of construction.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (Lumo::IHD3DAreaUnitBase *unit : window.GetUnitItems())
            ids.push_back(unit->GetId());
        return ids;
    }
    std::vector<int> IndexOrders()
    {
        std::vector<int> orders;
        for (const auto &record : records)
            orders.push_back(record->indexOrder);
        return orders;
    }
    UnitRecord &Record(int index) { return *records[std::size_t(index)]; }

    TestRenderWindow window;
    // Indexed by the position given to the constructor, not by the window's current order. Sharing
    // ownership keeps a record readable after its unit is destroyed.
    std::vector<std::shared_ptr<UnitRecord>> records;
};

// Polls every 5 ms until the condition holds or the limit has passed. The condition is tested
// before the time, so it is tried at least once even with a limit of zero. The steady clock keeps
// changes of the system time from altering the wait.
template<typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The clock source is given as a plain function, which cannot capture a value, so the time it
// returns is kept in a global that the test sets first.
qint64 g_clockNs = 0;
qint64 FixedClock() { return g_clockNs; }

using HD3DWindowsFrame = RenderWindowTest;

} // namespace

TEST(HD3DWindowsUnits, MoveUnitOrderMovesWithinTheListAndRenumbersThePassedUnits)
{
    struct Case {
        const char *name;
        int id;
        int delta;
        bool result;
        std::vector<int> ids;
        std::vector<int> indexOrders; // per unit in its original order; -1: not renumbered
    };
    // Id 2 at index 1 moved by +10 is clamped to index 4. Units 3, 4 and 5 each move down one
    // place and get 1, 2 and 3, id 2 gets 4, and unit 1 was not passed, so it keeps -1. In these
    // cases a delta of 0 is what returns false; an unknown id or a unit already at the edge
    // returns true without renumbering.
    const Case cases[] = {
        {"index 1 by +10 stops at the end", 2, 10, true, {1, 3, 4, 5, 2}, {-1, 4, 1, 2, 3}},
        {"delta 0 does nothing", 2, 0, false, {1, 2, 3, 4, 5}, {-1, -1, -1, -1, -1}},
        {"first unit backwards", 1, -1, true, {1, 2, 3, 4, 5}, {-1, -1, -1, -1, -1}},
        {"last unit forwards", 5, 1, true, {1, 2, 3, 4, 5}, {-1, -1, -1, -1, -1}},
        {"index 3 by -2", 4, -2, true, {1, 4, 2, 3, 5}, {-1, 2, 3, 1, -1}},
        {"index 3 by -10 stops at the start", 4, -10, true, {4, 1, 2, 3, 5}, {1, 2, 3, 0, -1}},
        {"unknown id", 9, 1, true, {1, 2, 3, 4, 5}, {-1, -1, -1, -1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas({1, 2, 3, 4, 5});
        EXPECT_EQ(canvas.window.MoveUnitOrder(c.id, c.delta), c.result);
        EXPECT_EQ(canvas.Ids(), c.ids);
        EXPECT_EQ(canvas.IndexOrders(), c.indexOrders);
    }
}

TEST(HD3DWindowsUnits, TheTopmostOfTwoEqualIdsIsFoundAndMoved)
{
    // Later units are drawn over earlier ones, so the topmost 7 is at index 2. Moving it by 1
    // gives it index order 3 and leaves the 7 at index 0 alone.
    Canvas canvas({7, 1, 7, 2});
    EXPECT_EQ(canvas.window.GetUnitItem(7), canvas.window.GetUnitItems()[2]);
    EXPECT_EQ(canvas.window.GetUnitItem(3), nullptr);
    canvas.window.MoveUnitOrder(7, 1);
    EXPECT_EQ(canvas.Record(2).indexOrder, 3);
    EXPECT_EQ(canvas.Record(0).indexOrder, -1);
}

TEST(HD3DWindowsUnits, ForwardingReachesTheFirstUnitWithTheIdOrEveryUnitForMinusOne)
{
    // Two units share id 7 to show that a forwarded command stops at the first match, the opposite
    // end from GetUnitItem. After Play(7, 0) the first has state 0 and the last still has 1.
    Canvas canvas({7, 3, 7});
    canvas.window.Play(-1, 1);
    EXPECT_EQ(canvas.Record(0).playState, 1);
    EXPECT_EQ(canvas.Record(1).playState, 1);
    EXPECT_EQ(canvas.Record(2).playState, 1);
    canvas.window.Play(7, 0);
    EXPECT_EQ(canvas.Record(0).playState, 0);
    EXPECT_EQ(canvas.Record(2).playState, 1);

    canvas.window.UpdateVolume(-1, 40);
    canvas.window.UpdateVolume(3, 80);
    EXPECT_EQ(canvas.Record(0).volume, 40);
    EXPECT_EQ(canvas.Record(1).volume, 80);

    canvas.window.SetLocked(-1, true);
    canvas.window.SetLocked(7, false);
    EXPECT_FALSE(canvas.Record(0).locked);
    EXPECT_TRUE(canvas.Record(1).locked);
    EXPECT_TRUE(canvas.Record(2).locked);
}

TEST(HD3DWindowsUnits, MinusOneIsNoWildcardForPagesAndPause)
{
    Canvas canvas({7, 3});
    // Here -1 is compared like an ordinary id and matches no unit, unlike in Play, UpdateVolume
    // and SetLocked.
    canvas.window.SwitchPausePlay(-1);
    canvas.window.PreviousPage(-1);
    canvas.window.NextPage(-1);
    EXPECT_EQ(canvas.Record(0).switches, 0);
    EXPECT_EQ(canvas.Record(0).pageCommand, 0);

    canvas.window.SwitchPausePlay(3);
    EXPECT_EQ(canvas.Record(1).switches, 1);
    // Switching between pause and play also resets the unit's play start, once per call.
    EXPECT_EQ(canvas.Record(1).playBeginResets, 1);
    canvas.window.PreviousPage(7);
    // The record stores 2 for a step back and 1 for a step forward; 0 means that no page command
    // arrived.
    EXPECT_EQ(canvas.Record(0).pageCommand, 2);
    canvas.window.NextPage(3);
    EXPECT_EQ(canvas.Record(1).pageCommand, 1);
}

TEST(HD3DWindowsUnits, SelectionUuidsChangesAndShaderSync)
{
    Canvas canvas({1, 2, 3});
    Lumo::HD3DWindows::UnitList units = canvas.window.GetUnitItems();
    units[0]->SetSelected(true);
    units[2]->SetSelected(true);
    units[0]->SetUniqUuid("{a}");
    units[1]->SetUniqUuid("{b}");
    units[2]->SetUniqUuid("{a}");
    units[1]->ResourceId("res-1");
    EXPECT_EQ(canvas.window.GetSelectedUnitIds(), (std::vector<int>{1, 3}));
    // Uuids come back one per selected unit in list order and are not made unique, so two selected
    // units with the same uuid give it twice.
    EXPECT_EQ(canvas.window.GetSelectedUnitUuids(), (std::vector<QString>{"{a}", "{a}"}));
    // A uuid lookup takes the topmost match, as the lookup by id does: units 0 and 2 both carry
    // {a}, and unit 2 is returned.
    EXPECT_EQ(canvas.window.GetUnitItemByUuid("{a}"), units[2]);
    EXPECT_EQ(canvas.window.GetUnitItemByUuid("{c}"), nullptr);

    EXPECT_FALSE(canvas.window.AnyAreaChanged());
    units[1]->AreaChanged(true);
    EXPECT_TRUE(canvas.window.AnyAreaChanged());

    // Reaches the unit whose resource id equals the argument. Unit 0 was given no such id and is
    // left alone.
    canvas.window.SyncShader("res-1");
    EXPECT_EQ(canvas.Record(1).shaderSyncs, 1);
    EXPECT_EQ(canvas.Record(0).shaderSyncs, 0);
}

TEST(HD3DWindowsUnits, FlagsStartOffAndFollowTheirSetters)
{
    TestRenderWindow window;
    EXPECT_FALSE(window.IsScreenOff());
    EXPECT_FALSE(window.IsPaused());
    window.SetScreenOff(true);
    window.SetPaused(true);
    EXPECT_TRUE(window.IsScreenOff());
    EXPECT_TRUE(window.IsPaused());
    // The size is known before InitDevice, as no device has been made here.
    EXPECT_EQ(window.GetWindowSize(), QSize(64, 48));
}

TEST_F(HD3DWindowsFrame, VisibleUnitsAreDrawnWithTheSharedIndexBuffers)
{
    Canvas canvas({1, 2});
    auto *hidden = new RecordingUnit(3, false);
    const std::shared_ptr<UnitRecord> hiddenRecord = hidden->record;
    Lumo::HD3DWindows::UnitList units = canvas.window.GetUnitItems();
    // The local list is a copy, so the hidden unit joins the window only through the SetUnitItems
    // call that follows.
    units.push_back(hidden);
    canvas.window.SetUnitItems(units);
    ASSERT_EQ(canvas.window.InitDevice(nullptr, false), S_OK);

    canvas.window.UpdateFrame(123456789, false);
    EXPECT_EQ(canvas.Record(0).renders, 1);
    EXPECT_EQ(canvas.Record(1).renders, 1);
    // Units draw with the window's own index buffers and need not create any, so these must exist
    // before the first frame.
    EXPECT_EQ(canvas.Record(0).indexBuffers, canvas.window.d3d.indexBuffers);
    EXPECT_EQ(hiddenRecord->renders, 0);
    // A unit that is not visible is skipped when drawing but still gets the frame time, so its
    // clock does not stand still while it is hidden.
    EXPECT_EQ(hiddenRecord->lastFrameTime, 123456789);
}

TEST_F(HD3DWindowsFrame, WithTheScreenOffNoUnitIsDrawnButTheClocksAdvance)
{
    Canvas canvas({1, 2});
    ASSERT_EQ(canvas.window.InitDevice(nullptr, false), S_OK);
    canvas.window.SetScreenOff(true);
    canvas.window.UpdateFrame(1000, false);
    canvas.window.UpdateFrame(2000, false);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(canvas.Record(i).renders, 0);
        // Two frames mean two time updates for each unit although nothing was drawn, so content
        // continues from the right moment when the screen comes back on.
        EXPECT_EQ(canvas.Record(i).frameTimes, 2);
        EXPECT_EQ(canvas.Record(i).lastFrameTime, 2000);
    }
    const QImage frame = D3D11Test::LastPresentedFrame(TestWindowHandle());
    ASSERT_EQ(frame.size(), QSize(64, 48));
    // Pixel value 0 has zero alpha as well as zero colour, which is what a cleared frame holds.
    // Opposite corners are sampled to show that the frame was cleared from end to end.
    EXPECT_EQ(frame.pixel(0, 0), 0u);
    EXPECT_EQ(frame.pixel(63, 47), 0u);
}

TEST_F(HD3DWindowsFrame, EachFrameUploadsTheWeekTimeAndDirtyFrameConstants)
{
    TestRenderWindow window;
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    // A week has 604,800,000 ms. The clock stands at two weeks plus 1234 ms plus 999,999 ns, so
    // the remainder after whole weeks is 1234, and the part below a millisecond is cut off, not
    // rounded up. Taking the remainder keeps the value within the 32-bit field.
    g_clockNs = (2 * 604'800'000LL + 1234) * 1'000'000LL + 999'999;
    Lumo::HMonotonicClock::SetSource(&FixedClock);
    // A width of 7 differs from the real 64, so finding it in the buffer proves that the frame
    // uploaded the changed block. Writing the field alone is not enough: the dirty flag requests
    // the upload and is cleared by it.
    window.frameConstants.width = 7;
    window.frameConstantsDirty = true;
    window.UpdateFrame(0, false);
    // The clock is given back before the checks, because a failing ASSERT leaves the test at once
    // and later tests would otherwise run on the fixed time.
    Lumo::HMonotonicClock::SetSource(nullptr);

    const std::vector<std::uint8_t> time = D3D11Test::ReadBuffer(window.d3d.timeConstantBuffer);
    ASSERT_EQ(time.size(), 80u);
    std::int32_t milliseconds = 0;
    std::memcpy(&milliseconds, time.data(), 4);
    EXPECT_EQ(milliseconds, 1234);
    // The block has 80 bytes; after the 4 bytes of milliseconds the other 76 stay zero.
    EXPECT_EQ(std::vector<std::uint8_t>(time.begin() + 4, time.end()), std::vector<std::uint8_t>(76, 0));
    EXPECT_FALSE(window.frameConstantsDirty);
    std::int32_t width = 0;
    std::memcpy(&width, D3D11Test::ReadBuffer(window.d3d.frameConstantBuffer).data(), 4);
    EXPECT_EQ(width, 7);
}

TEST_F(HD3DWindowsFrame, RemovedUnitsEndTheirThreadsAtOnceAndGoAfterASecondsGrace)
{
    Canvas canvas({1, 2});
    auto grace = std::make_shared<GateGrace>();
    canvas.window.delayedDeletion.SetGraceWait(grace);
    ASSERT_EQ(canvas.window.InitDevice(nullptr, false), S_OK);
    Lumo::HD3DWindows::UnitList units = canvas.window.GetUnitItems();
    // The unit leaves the drawing list before it is queued for deletion, so no frame can draw it
    // while it waits to be destroyed. The queue is shared state and is changed under unitLock.
    canvas.window.SetUnitItems({units[0]});
    canvas.window.unitLock.LockRun([&] { canvas.window.pendingDeletion.push_back(units[1]); });

    canvas.window.UpdateFrame(1000, false);
    EXPECT_EQ(canvas.Record(1).renders, 0);
    EXPECT_EQ(canvas.Record(1).frameTimes, 0);
    // Once the gate reports a waiting batch, the thread exit has already been requested. It comes
    // before the grace, so the unit's threads have that second to finish before the object is
    // destroyed.
    ASSERT_TRUE(grace->WaitUntilWaiting());
    EXPECT_GT(canvas.Record(1).exits, 0);
    EXPECT_FALSE(canvas.Record(1).destroyed);
    EXPECT_EQ(grace->Asked(), std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000)});
    // The frame took the queue over, so a later frame cannot delete the same unit again.
    EXPECT_TRUE(canvas.window.pendingDeletion.empty());

    grace->Open();
    // The unit is destroyed on another thread some time after the gate opens, so the test has to
    // poll and cannot check at once.
    ASSERT_TRUE(WaitFor([&] { return canvas.Record(1).destroyed.load(); },
                        std::chrono::milliseconds(TestPatience::EffectMs)));
    EXPECT_FALSE(canvas.Record(0).destroyed);
}

TEST_F(HD3DWindowsFrame, ClosingTheCanvasFinishesPendingDeletionsAtOnce)
{
    std::shared_ptr<UnitRecord> removed;
    auto grace = std::make_shared<GateGrace>();
    {
        // The inner block ends the window's life while the gate is still shut. Its destructor must
        // cut the wait short and delete the unit before returning; the record and the gate outlive
        // it for the checks.
        TestRenderWindow window;
        window.delayedDeletion.SetGraceWait(grace);
        ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
        auto *unit = new RecordingUnit(1);
        removed = unit->record;
        window.unitLock.LockRun([&] { window.pendingDeletion.push_back(unit); });
        window.UpdateFrame(1000, false);
        ASSERT_TRUE(grace->WaitUntilWaiting());
    }
    EXPECT_TRUE(removed->destroyed);
    EXPECT_FALSE(grace->GaveUp()) << "closing the canvas did not cut the grace short";
}

TEST_F(HD3DWindowsFrame, ScreenshotWritesTheBackBufferAsPng)
{
    TestRenderWindow window;
    // Without a device there is no back buffer to save, so the call reports failure.
    EXPECT_FALSE(window.SaveScreenshot(folder + "/none.png"));
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    window.UpdateFrame(1000, false);
    const QString path = folder + "/shot.png";
    ASSERT_TRUE(window.SaveScreenshot(path));
    const QImage shot(path);
    ASSERT_EQ(shot.size(), QSize(64, 48));
    // A PNG may load in another pixel format, so both images are brought to ARGB32 before they are
    // compared.
    EXPECT_EQ(shot.convertToFormat(QImage::Format_ARGB32), D3D11Test::LastPresentedFrame(TestWindowHandle()));
    // A folder that does not exist is not created; the save fails instead.
    EXPECT_FALSE(window.SaveScreenshot(folder + "/missing-folder/shot.png"));
}

namespace {

// 32 x 24: red, green, blue and white quarters, clockwise from the top left.
QImage QuadrantPicture()
{
    QImage picture(32, 24, QImage::Format_ARGB32);
    // The picture starts out white and the loop paints three quarters, so the bottom left one, x
    // below 16 and y from 12, keeps the fill.
    picture.fill(Qt::white);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (y < 12)
                picture.setPixel(x, y, x < 16 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
            else if (x >= 16)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        }
    }
    return picture;
}

// A canvas whose plug-in folder holds the image fixture under `fileName`, or nothing.
class HD3DWindowsCreateUnit : public RenderWindowTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since it prepares the folder assigned on the next line.
        RenderWindowTest::SetUp();
        window.applicationFolder = folder; // made before the test's folder existed
    }
    // Points the window's registry at a plug-in folder inside the test folder; an empty name
    // leaves that folder empty. A failing ASSERT ends only this helper, not the test that called
    // it.
    void UsePluginFolder(const QString &fileName)
    {
        const QString plugins = folder + "/plugins/";
        QDir().mkpath(plugins);
        if (!fileName.isEmpty()) {
            ASSERT_TRUE(QFile::copy(LUMO_ENGINE_FIXTURE_PLUGIN, plugins + fileName));
        }
        window.pluginRegistry = Lumo::HPluginRegistry(plugins);
    }
    // Writes the content and returns the full path. Opening for writing only replaces an existing
    // file, so a loop can reuse one name.
    QString WriteResource(const QString &name, const QByteArray &content)
    {
        const QString path = folder + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }
    // Reads today's log, whose name contains the date, and gives an empty string when the file
    // cannot be opened.
    static QString ZonekitLog()
    {
        QFile file(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/logs/Zonekit_log_"
                   + QDate::currentDate().toString("yyyy-MM-dd") + ".txt");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Builds a unit with id 10000, or returns null on failure. The caller owns the result and must
    // end its update thread before deleting it.
    Lumo::IHD3DAreaUnitBase *Create(const QString &lmprPath)
    {
        return window.CreateUnitForResource(std::make_shared<Lumo::HSysConfigInfo>(), 10000, lmprPath, 0);
    }

    TestRenderWindow window;
};

} // namespace

TEST_F(HD3DWindowsCreateUnit, AResourceWithoutAPluginMakesNoUnit)
{
    UsePluginFolder("libEngineFixtureImage.so");
    // The device is ready and the plug-in is present, so a null result in the cases below is down
    // to the resource file.
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    struct Case {
        const char *name;
        QByteArray content;
    };
    const Case cases[] = {
        {"not JSON", "pluginPath"},
        {"no object", R"(["libEngineFixtureImage.so"])"},
        {"no pluginPath", R"({"pluginType":"fixtureImage"})"},
        {"empty pluginPath", R"({"pluginPath":""})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Create(WriteResource("case.lmpr", c.content)), nullptr);
    }
    EXPECT_EQ(Create(folder + "/missing.lmpr"), nullptr);
}

TEST_F(HD3DWindowsCreateUnit, ThePluginIsFoundByItsFileNameInThePluginFolder)
{
    UsePluginFolder("libEngineFixtureImage.so");
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    // The raw string holds JSON escapes, so each double backslash is read as one. The folder part
    // is ignored, and the name matches libEngineFixtureImage.so although it is written in
    // capitals.
    const QString lmpr = WriteResource(
        "area.lmpr", R"({"pluginPath":"C:\\Program Files\\Lumaris\\plugins\\LIBENGINEFIXTUREIMAGE.SO"})");
    // The picture lies beside the resource under the same base name, which is where the fixture's
    // unit looks for it.
    ASSERT_TRUE(QuadrantPicture().save(folder + "/area.png"));
    Lumo::IHD3DAreaUnitBase *unit = Create(lmpr);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetId(), 10000);
    // The update thread has to end before the object it works on is deleted.
    unit->ExitUpdateTextrueThread();
    delete unit;
}

// A resource file names a library; only its file name counts, and only inside
// the plug-in folder, so a library elsewhere is never loaded.
TEST_F(HD3DWindowsCreateUnit, ALibraryOutsideThePluginFolderIsNeverLoaded)
{
    UsePluginFolder(QString());
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    // The path leads to a library that really exists, so a null result shows that the folder in
    // the path was disregarded and not that the file was absent.
    const QString lmpr = WriteResource("area.lmpr", QString(R"({"pluginPath":"%1"})").arg(LUMO_ENGINE_FIXTURE_PLUGIN).toUtf8());
    EXPECT_EQ(Create(lmpr), nullptr);
    EXPECT_TRUE(ZonekitLog().contains("加载插件失败[libEngineFixtureImage.so]"));
}

TEST_F(HD3DWindowsCreateUnit, AUnitThatCannotInitialiseIsDropped)
{
    UsePluginFolder("libEngineFixtureImage.so");
    // Both attempts use this same resource: first with the picture but no device, then with a
    // device but no picture. Each lacks one thing, so each null has its own cause.
    const QString lmpr = WriteResource("area.lmpr", R"({"pluginPath":"/plugins/libEngineFixtureImage.so"})");
    ASSERT_TRUE(QuadrantPicture().save(folder + "/area.png"));
    EXPECT_EQ(Create(lmpr), nullptr); // no device yet
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    ASSERT_TRUE(QFile::remove(folder + "/area.png"));
    EXPECT_EQ(Create(lmpr), nullptr); // the fixture's units need their picture
}

TEST_F(HD3DWindowsCreateUnit, AnAreaShowsItsPictureOnItsCornersAndTheScreenshotKeepsIt)
{
    struct Case {
        const char *name;
        // One row per corner as x, y, z, w, in the picture's order top left, top right, bottom
        // right, bottom left.
        DirectX::XMFLOAT4X4 corners;
        QPoint red, green, blue, white;
    };
    // The 32 x 24 picture on the canvas rectangle (16, 8) - (48, 32), upright and turned half round.
    const Case cases[] = {
        {"upright", DirectX::XMFLOAT4X4(16, 8, 0, 1, 48, 8, 0, 1, 48, 32, 0, 1, 16, 32, 0, 1), {20, 11}, {44, 11},
         {44, 29}, {20, 29}},
        {"half turn", DirectX::XMFLOAT4X4(48, 32, 0, 1, 16, 32, 0, 1, 16, 8, 0, 1, 48, 8, 0, 1), {44, 29}, {20, 29},
         {20, 11}, {44, 11}},
    };
    UsePluginFolder("libEngineFixtureImage.so");
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    const QString lmpr = WriteResource("area.lmpr", R"({"pluginPath":"libEngineFixtureImage.so"})");
    ASSERT_TRUE(QuadrantPicture().save(folder + "/area.png"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Lumo::IHD3DAreaUnitBase *unit = Create(lmpr);
        ASSERT_NE(unit, nullptr);
        // UpdateAreaSize takes a pointer to a matrix that is not const, and the case is const, so
        // it gets a copy.
        DirectX::XMFLOAT4X4 corners = c.corners;
        unit->UpdateAreaSize(&corners, true, false);
        window.SetUnitItems({unit});
        window.UpdateFrame(1000, false);

        const QImage frame = D3D11Test::LastPresentedFrame(TestWindowHandle());
        EXPECT_EQ(frame.pixel(c.red), qRgb(255, 0, 0));
        EXPECT_EQ(frame.pixel(c.green), qRgb(0, 255, 0));
        EXPECT_EQ(frame.pixel(c.blue), qRgb(0, 0, 255));
        EXPECT_EQ(frame.pixel(c.white), qRgb(255, 255, 255));
        // Both points lie outside x 16 to 48 and y 8 to 32, one on either side of the area.
        EXPECT_EQ(frame.pixel(4, 4), 0u) << "outside the area the frame stays cleared";
        EXPECT_EQ(frame.pixel(56, 40), 0u);

        const QString shot = folder + "/shot.png";
        ASSERT_TRUE(window.SaveScreenshot(shot));
        EXPECT_EQ(QImage(shot).convertToFormat(QImage::Format_ARGB32), frame);

        // The list is emptied before the unit is deleted, so the window keeps no pointer to it.
        // Taking a unit off the list this way does not delete it, which leaves that to the test.
        window.SetUnitItems({});
        unit->ExitUpdateTextrueThread();
        delete unit;
    }
}
