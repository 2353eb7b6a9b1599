// A video area on the engine's canvas, its clip or stream played by the
// program's own player in the plug-in as the canvas loads it, taken off the
// canvas while its settings dialog is open: kept for the edit, it must not play
// on unseen.
#include "AreaUnitFixtures.h"
#include "ControllerFixtures.h"
#include "EditDialogChecks.h"
#include "LoopbackStream.h"
#include "MediaClips.h"
#include "ModalDialogs.h"
#include "PacketCounter.h"
#include "TestPatience.h"
#include "VideoFixtures.h"

#include "HVideoAreaStateModel.h"
#include "area/IHD3DAreaUnitBase.h"
#include "resources/HVideoResourceFile.h"

#include <HArea.h>
#include <HD3DProgram.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using AreaUnitFixtures::FakeClock;
using ControllerFixtures::WaitUntil;
using Lumo::IHD3DAreaUnitBase;

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
constexpr qint64 kStartNs = 7'000'000 * kNsPerMs;
constexpr qint64 kFrameMs = 40;
// Long enough that no pass ends while the test runs.
constexpr double kClipSeconds = 60.0;
// How far the other area's player plays while the edited one has its chance to.
constexpr double kChanceMs = 1500.0;
// A pause asked for just as a frame was due may let one more go.
constexpr double kStillMs = 100.0;
// The packets read for that one frame: its picture and the sound between.
constexpr int kStillPackets = 8;

// A click on the box's indicator, through its window, as the operator ticks it:
// the box is as wide as its dialog, its middle beyond its text.
void Tick(QCheckBox *box)
{
    ASSERT_NE(box, nullptr);
    QStyleOptionButton option;
    option.initFrom(box);
    const QPoint at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    QTest::mouseClick(box->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, box->mapTo(box->window(), at));
}

// Types the text over what the field holds, as the operator does: a click into
// it, all selected, the keys through its window.
void TypeOver(QLineEdit *field, const QString &text)
{
    ASSERT_NE(field, nullptr);
    EditDialogChecks::ClickOnWindow(field);
    QWindow *window = field->window()->windowHandle();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

class EditedVideoAreaRemoval : public ControllerFixtures::ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        InstallFixturePlugin();
        InstallPlugin(LUMO_MOVIEMOD);
        controller = NewController();
        ASSERT_NE(controller->mainCanvas, nullptr);
        controller->SetZoomValue(1.0f);
        ControllerFixtures::RemoveAsThePlayoutWindowDoes(*controller);
        ControllerFixtures::FreeRemovedUnitsAtOnce(*controller);
    }

    void TearDown() override
    {
        controller.reset();
        ControllerTest::TearDown();
    }

    // A file resource of the clip under the library's id.
    static QString ClipResource(const QString &id, const QString &clip) { return Resource(id, 0, clip); }

    // A resource of the kind whose source is `source`, under the library's id.
    static QString Resource(const QString &id, int kind, const QString &source)
    {
        const QString path = VideoFixtures::WriteVideoResource(kind, '"' + source + '"', qint64(kClipSeconds * 1000));
        Lumo::HVideoResourceFile record;
        EXPECT_TRUE(record.Load(path));
        record.id = id;
        EXPECT_TRUE(record.Save(path));
        return path;
    }

    // A plan of an area per resource, each `left` pixels from the canvas's edge.
    bool LoadPlan(const std::vector<std::pair<QString, float>> &resources)
    {
        QList<Lumo::HArea> areas;
        for (const auto &[lmpr, left] : resources) {
            Lumo::HArea area;
            area.lmprFile = lmpr;
            area.scaleVertices = false;
            area.vertex.matrix = MainCanvasFixtures::Quad(left, 20, left + 160, 140);
            areas << area;
        }
        Lumo::HD3DProgram program;
        program.SetAreas(areas);
        const QString path = root + "/plan.lmp";
        if (!program.Save(path))
            return false;
        controller->LoadProgram(path, "plan", "Plan");
        return controller->mainCanvas->GetUnitItems().size() == resources.size();
    }

    IHD3DAreaUnitBase *AreaOf(const QString &resourceId)
    {
        for (IHD3DAreaUnitBase *unit : controller->mainCanvas->GetUnitItems()) {
            if (unit->ResourceId() == resourceId)
                return unit;
        }
        return nullptr;
    }

    // Where the area's player is in its clip, as the player tells it.
    static double Position(const IHD3DAreaUnitBase &unit)
    {
        return static_cast<const Lumo::HVideoAreaStateModel &>(*unit.CopyStateRecords().state).playProgress;
    }

    void Frame()
    {
        clock.AdvanceMs(kFrameMs);
        controller->mainCanvas->UpdateFrame(nowNs += kFrameMs * kNsPerMs, false);
    }

    // Frames and the window's turns until the area's player has gone `ms` past `from`.
    bool PlaysOn(const IHD3DAreaUnitBase &unit, double from, double ms)
    {
        return WaitUntil([&] {
            Frame();
            return Position(unit) >= from + ms;
        });
    }

    FakeClock clock{kStartNs};
    qint64 nowNs = kStartNs;
    std::unique_ptr<ControllerFixtures::TestController> controller;
};

} // namespace

// A picture dropped onto the area, as the command socket adds a resource,
// while its decoder settings are open: the area leaves the canvas, its player
// stands still while another area's plays on, the area lives until the dialog
// is confirmed, the choice made there is in the resource's file, then it goes.
TEST_F(EditedVideoAreaRemoval, APictureDroppedOntoItDuringItsEditPausesItsPlayerUntilItIsFreedAfterTheEdit)
{
    const QString clip = MediaClips::Testsrc(64, 48, kClipSeconds);
    const QString otherClip = MediaClips::Testsrc(64, 48, kClipSeconds, "yuv420p", "other.mp4");
    ASSERT_FALSE(clip.isEmpty());
    ASSERT_FALSE(otherClip.isEmpty());
    const QString edited = ClipResource("edited-clip", clip);
    ASSERT_TRUE(LoadPlan({{edited, 20.0f}, {ClipResource("other-clip", otherClip), 300.0f}}));
    IHD3DAreaUnitBase *video = AreaOf("edited-clip");
    IHD3DAreaUnitBase *other = AreaOf("other-clip");
    ASSERT_NE(video, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(PlaysOn(*video, 0.0, 500.0)) << "the player plays the clip";
    ASSERT_TRUE(PlaysOn(*other, 0.0, 500.0));
    const int id = video->GetId();
    const auto freed = ControllerFixtures::FreedFlag(video);
    const QString picture = WriteFixtureResource("picture", QSize(40, 30), Qt::blue);

    bool tookOff = false;
    bool otherPlayed = false;
    double leftAt = -1.0;
    double afterChance = -1.0;
    int playState = -1;
    bool freedDuringEdit = true;
    ModalDialogs::Closer closer([&](QDialog *dialog) {
        ControllerFixtures::Drop(*controller, picture, QPoint(100, 80));
        tookOff = WaitUntil([&] {
            if (!ControllerFixtures::OnCanvas(*controller, id))
                return true;
            Frame();
            return false;
        });
        leftAt = Position(*video);
        otherPlayed = PlaysOn(*other, Position(*other), kChanceMs);
        afterChance = Position(*video);
        playState = video->PlayState();
        freedDuringEdit = *freed;
        Tick(dialog->findChild<QCheckBox *>("enableVideoDecoder"));
        EditDialogChecks::ClickOnWindow(dialog->findChild<QPushButton *>("pushButtonOk"));
        // A click that missed leaves no dialog open for the test to hang on.
        if (dialog->isVisible())
            dialog->reject();
    });
    EXPECT_EQ(controller->EditResourceArea("edited-clip"), 1);
    EXPECT_EQ(closer.Seen(), QStringList{"HVideoEditDialog"});
    ASSERT_TRUE(tookOff);
    ASSERT_TRUE(otherPlayed);
    EXPECT_GT(leftAt, 0.0);
    EXPECT_LT(afterChance - leftAt, kStillMs)
        << "off the canvas it played on from " << leftAt << " ms to " << afterChance << " ms";
    EXPECT_EQ(playState, 1);
    EXPECT_FALSE(freedDuringEdit);
    Lumo::HVideoResourceFile stored;
    ASSERT_TRUE(stored.Load(edited));
    EXPECT_TRUE(stored.data.enableVideoDecoder) << "the edit's choice is in the file";
    EXPECT_FALSE(stored.data.noSettingVideoDecoder);

    Frame();
    EXPECT_TRUE(TestPatience::Eventually([&] { return freed->load(); })) << "freed once its edit ended";
}

// A network stream's area, its stream served on 127.0.0.1, taken off the canvas
// while its address dialog is open: its player reads no more of the stream, so
// no frame and no sound, while a file area's plays on; the area lives until the
// dialog is confirmed, the address typed there is in the resource's file, then it goes.
TEST_F(EditedVideoAreaRemoval, AStreamAreaTakenOffTheCanvasDuringItsEditReadsNoMoreOfItsStream)
{
    const QString clip = MediaClips::Testsrc(64, 48, kClipSeconds);
    const QString otherClip = MediaClips::Testsrc(64, 48, kClipSeconds, "yuv420p", "other.mp4");
    ASSERT_FALSE(clip.isEmpty());
    ASSERT_FALSE(otherClip.isEmpty());
    LoopbackStream stream(clip);
    ASSERT_TRUE(stream.Listening());
    const QString edited = Resource("edited-stream", 1, stream.Url());
    ASSERT_TRUE(LoadPlan({{edited, 20.0f}, {ClipResource("other-clip", otherClip), 300.0f}}));
    IHD3DAreaUnitBase *video = AreaOf("edited-stream");
    IHD3DAreaUnitBase *other = AreaOf("other-clip");
    ASSERT_NE(video, nullptr);
    ASSERT_NE(other, nullptr);
    const auto streamRead = [] { return PacketCounter::Read("mpegts"); };
    ASSERT_TRUE(WaitUntil([&] {
        Frame();
        return streamRead() > 25;
    })) << "the player plays the stream";
    ASSERT_TRUE(PlaysOn(*other, 0.0, 500.0));
    const int id = video->GetId();
    const auto freed = ControllerFixtures::FreedFlag(video);
    const QString picture = WriteFixtureResource("picture", QSize(40, 30), Qt::blue);
    const QString typed = QString("http://127.0.0.1:%1/other").arg(LoopbackStream::ClosedPort());

    bool tookOff = false;
    bool otherPlayed = false;
    int leftAt = -1;
    int afterChance = -1;
    int playState = -1;
    bool freedDuringEdit = true;
    ModalDialogs::Closer closer([&](QDialog *dialog) {
        ControllerFixtures::Drop(*controller, picture, QPoint(100, 80));
        tookOff = WaitUntil([&] {
            if (!ControllerFixtures::OnCanvas(*controller, id))
                return true;
            Frame();
            return false;
        });
        leftAt = streamRead();
        otherPlayed = PlaysOn(*other, Position(*other), kChanceMs);
        afterChance = streamRead();
        playState = video->PlayState();
        freedDuringEdit = *freed;
        TypeOver(dialog->findChild<QLineEdit *>("lineEdit"), typed);
        EditDialogChecks::ClickOnWindow(dialog->findChild<QPushButton *>("pushButtonOk"));
        if (dialog->isVisible())
            dialog->reject();
    });
    EXPECT_EQ(controller->EditResourceArea("edited-stream"), 1);
    EXPECT_EQ(closer.Seen(), QStringList{"HNetWorkMediaDialog"});
    ASSERT_TRUE(tookOff);
    ASSERT_TRUE(otherPlayed);
    EXPECT_GT(leftAt, 0);
    EXPECT_LE(afterChance - leftAt, kStillPackets)
        << "off the canvas it read on from packet " << leftAt << " to " << afterChance;
    EXPECT_EQ(playState, 1);
    EXPECT_FALSE(freedDuringEdit);
    Lumo::HVideoResourceFile stored;
    ASSERT_TRUE(stored.Load(edited));
    EXPECT_EQ(stored.data.url, typed) << "the edit's address is in the file";

    Frame();
    EXPECT_TRUE(TestPatience::Eventually([&] { return freed->load(); })) << "freed once its edit ended";
}
