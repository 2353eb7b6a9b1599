// The image area unit on the software device: what it takes from its record and
// what its texture thread uploads.
#include "AreaPanelFixtures.h"
#include "AreaUnitFixtures.h"
#include "OrientedJpeg.h"
#include "PictureFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "HD3DImageAreaUnit.h"
#include "IHAreaStateModel.h"
#include "areapanels/IHAreaPlayState.h"
#include "resources/HImageResourceFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

using namespace AreaUnitFixtures;
using namespace PictureFixtures;

namespace {

// Shows the last uploaded picture and when the quad was applied.
class ImageUnit : public Lumo::HD3DImageAreaUnit
{
public:
    using HD3DImageAreaUnit::HD3DImageAreaUnit;

    QImage Shown()
    {
        std::lock_guard<std::mutex> guard(imageMutex);
        return image.copy();
    }
    bool GeometryMarkedChanged() const { return vertexBufferDirty && constantsDirty; }
    bool TextureThreadsJoined() const { return !loaderThread && !syncThread && !imageListThread; }

    bool UpdateAreaSize(DirectX::XMFLOAT4X4 *corners, bool keepUnrotated, bool pixelTexture) override
    {
        appliedAt.push_back(clock.elapsed());
        return HD3DImageAreaUnit::UpdateAreaSize(corners, keepUnrotated, pixelTexture);
    }

    QElapsedTimer clock;
    std::vector<qint64> appliedAt;
};

QString WriteImageResource(const QString &file, const QString &optimizePath = QString())
{
    Lumo::HImageResourceFile record;
    record.pluginType = "image";
    record.data.file = file;
    record.data.url = '"' + file + '"';
    record.data.optimizePath = optimizePath;
    record.data.resolutionWidth = 640;
    record.data.resolutionHeight = 360;
    const QString path = TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128) + ".lmpr";
    record.Save(path);
    return path;
}

template<typename Condition>
bool Eventually(Condition condition)
{
    return QTest::qWaitFor(condition, TestPatience::EffectMs);
}

// A unit of the resource, initialised on the device with its texture thread running.
std::unique_ptr<ImageUnit> Started(const Device &device, const QString &lmpr)
{
    auto unit = std::make_unique<ImageUnit>(1, QFile::encodeName(lmpr).constData());
    if (!InitOn(*unit, device))
        return nullptr;
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    return unit;
}

} // namespace

TEST(HD3DImageAreaUnit, StartsWithStretchUndecidedAndNoPicture)
{
    ImageUnit unit(3, "");
    EXPECT_EQ(unit.GetState()->disableStretch, -1);
    EXPECT_TRUE(unit.PicturePath().isEmpty());
    EXPECT_FALSE(unit.SingleResource());
    EXPECT_EQ(unit.GetPluginType(), "");
}

TEST(HD3DImageAreaUnit, ParseFileTakesThePictureToShow)
{
    const struct {
        QString file;
        QString optimizePath;
        QString shown;
        bool still;
    } cases[] = {
        {"/p/hall.png", "", "/p/hall.png", true},
        {"/p/X.GIF", "", "/p/X.GIF", false},
        {"/p/x.gif.png", "", "/p/x.gif.png", true},
        {"/p/hall.png", "/p/hall-small.jpg", "/p/hall-small.jpg", true},
        {"/p/hall.png", "/p/moving.gif", "/p/moving.gif", false},
        {"\"/p/q\"uoted.png\"", "", "/p/quoted.png", true},
    };
    for (const auto &c : cases) {
        ImageUnit unit(1, "");
        unit.ParseFile(WriteImageResource(c.file, c.optimizePath));
        EXPECT_EQ(unit.PicturePath(), c.shown) << c.file.toStdString();
        EXPECT_EQ(unit.SingleResource(), c.still) << c.file.toStdString();
        EXPECT_TRUE(unit.GeometryMarkedChanged());
    }
}

// A record of a phone photo written before the picture's orientation was read
// holds it on its side: the area made from it is as the photo is shown.
TEST(HD3DImageAreaUnit, AnAreaTakesThePhotosSizeAsItIsShown)
{
    const struct {
        const char *name;
        int orientation;
        QSize recorded;
        QSize area;
    } cases[] = {
        {"upright photo, earlier record", 6, {900, 600}, {600, 900}},
        {"upright photo, record as shown", 6, {600, 900}, {600, 900}},
        {"landscape photo", 1, {900, 600}, {900, 600}},
        {"record of another size", 6, {450, 300}, {450, 300}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString photo = TestEnvironment::TempRoot() + QString("/phone-%1.jpg").arg(c.orientation);
        ASSERT_TRUE(OrientedJpeg::Write(photo, QSize(900, 600), c.orientation));
        Lumo::HImageResourceFile record;
        record.pluginType = "image";
        record.data.file = photo;
        record.data.url = '"' + photo + '"';
        record.data.resolutionWidth = c.recorded.width();
        record.data.resolutionHeight = c.recorded.height();
        const QString lmpr = TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128) + ".lmpr";
        ASSERT_TRUE(record.Save(lmpr));
        ImageUnit unit(1, "");
        unit.ParseFile(lmpr);
        EXPECT_EQ(unit.GetTextureSize().cx, c.area.width());
        EXPECT_EQ(unit.GetTextureSize().cy, c.area.height());
    }
}

TEST(HD3DImageAreaUnit, StillPictureIsUploadedAtMost3840Wide)
{
    Device device;
    auto unit = Started(device, WriteImageResource(WritePicture("wide.png", QSize(8000, 2000), Qt::red)));
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(Eventually([&] { return unit->GetAreaTexSize().cx == 3840; }));
    EXPECT_EQ(unit->GetAreaTexSize().cy, 960);
    EXPECT_EQ(unit->Shown().size(), QSize(3840, 960));
    EXPECT_EQ(ColourOf(unit->Shown()), 'R');
    EXPECT_TRUE(unit->SingleResource());
    unit->ExitUpdateTextrueThread();
}

TEST(HD3DImageAreaUnit, UpperCaseGifPlaysAsAnAnimation)
{
    const QString gif = WriteFile("X.GIF", ReadFile(RgbGif()));
    Device device;
    auto unit = Started(device, WriteImageResource(gif));
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(unit->SingleResource());
    ASSERT_TRUE(Eventually([&] { return ColourOf(unit->Shown()) == 'R'; }));
    EXPECT_TRUE(Eventually([&] { return ColourOf(unit->Shown()) == 'G'; }));
    EXPECT_TRUE(Eventually([&] { return ColourOf(unit->Shown()) == 'B'; }));
    unit->ExitUpdateTextrueThread();
}

TEST(HD3DImageAreaUnit, TheExitJoinsTheGifThread)
{
    Device device;
    auto unit = Started(device, WriteImageResource(RgbGif()));
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(Eventually([&] { return !unit->Shown().isNull(); }));
    unit->ExitUpdateTextrueThread();
    // The exit joins the GIF's thread: none is left to show a further frame.
    EXPECT_TRUE(unit->TextureThreadsJoined());
}

TEST(HD3DImageAreaUnit, DeletingTheUnitStopsItsGif)
{
    Device device;
    auto unit = Started(device, WriteImageResource(RgbGif()));
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(Eventually([&] { return !unit->Shown().isNull(); }));
    unit.reset(); // the loop runs in the derived part; it must be stopped before that goes
}

TEST(HD3DImageAreaUnit, ReloadAnnouncesTheCornersAtOnceAndAppliesThemAgainLater)
{
    Device device;
    ImageUnit unit(1, QFile::encodeName(WriteImageResource(WritePicture("r.png", QSize(20, 10)))).constData());
    ASSERT_TRUE(InitOn(unit, device));
    int announced = 0;
    QObject::connect(&unit, &Lumo::IHD3DAreaUnitBase::AreaSizeChangedSignal, [&](DirectX::XMFLOAT4X4 *corners) {
        EXPECT_EQ(corners->m[0][0], unit.GetVertex().m[0][0]);
        ++announced;
    });
    unit.clock.start();
    unit.appliedAt.clear();
    EXPECT_TRUE(unit.Reload(true, false));
    EXPECT_GE(announced, 1);
    const size_t before = unit.appliedAt.size();
    ASSERT_TRUE(Eventually([&] { return unit.appliedAt.size() > before; }));
    EXPECT_GE(unit.appliedAt.back(), 100);
    unit.ExitUpdateTextrueThread();
}

// A picture whose pass ended on hold or clear plays again after a reload; one
// the operator paused with Space stays paused.
TEST(HD3DImageAreaUnit, AReloadPlaysAFinishedPictureAgainAndKeepsASpacePause)
{
    const struct {
        const char *name;
        int endMode;
        bool pausedWithSpace;
    } cases[] = {{"held on its last frame", 1, false}, {"cleared", 2, false}, {"paused with Space", 1, true}};
    constexpr qint64 kStartNs = 3'000'000'000'000;
    const auto at = [](qint64 ms) { return kStartNs + ms * 1'000'000; };
    FakeClock clock(kStartNs);
    Device device;
    const QString lmpr = WriteImageResource(WritePicture("still.png", QSize(20, 10)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(kStartNs);
        auto unit = Started(device, lmpr);
        ASSERT_NE(unit, nullptr);
        unit->SetMovePeriod(10000);
        unit->GetState()->playFinishMode = c.endMode;
        unit->UpdateFrameTime(at(0));
        if (c.pausedWithSpace) {
            ASSERT_EQ(unit->SwitchPausePlay(), 1);
        }
        unit->UpdateFrameTime(at(9960));
        unit->UpdateFrameTime(at(12000));
        ASSERT_EQ(unit->PlayState(), 1);

        ASSERT_TRUE(unit->Reload(true, false));
        QCoreApplication::sendPostedEvents();
        unit->UpdateFrameTime(at(12500));
        EXPECT_EQ(unit->PlayState(), c.pausedWithSpace ? 1 : 0);
        EXPECT_FALSE(unit->GetState()->playFinished);
        EXPECT_EQ(unit->GetCBItemFrame()->playPhase, c.pausedWithSpace ? Lumo::PhasePaused : Lumo::PhasePlaying);
        unit->ExitUpdateTextrueThread();
    }
}

// A stop must not wait out the frame on show: the engine stops areas with its
// unit lock held. The frames outlast the test's time-out, so a stop that waited
// for one would never return in time.
TEST(HD3DImageAreaUnit, StoppingAGifOfLongFramesEndsAtOnce)
{
    Device device;
    for (const char *how : {"exit", "reload"}) {
        SCOPED_TRACE(how);
        auto unit = Started(device, WriteImageResource(EndlessFrameGif()));
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(Eventually([&] { return ColourOf(unit->Shown()) == 'R'; }));
        if (QByteArray(how) == "exit")
            unit->ExitUpdateTextrueThread();
        else
            EXPECT_TRUE(unit->Reload(true, false));
        unit->ExitUpdateTextrueThread();
    }
}

// A picture that is missing or cannot be read says so on its area's row (which
// counts no time for it) and in the log with its path.
TEST(HD3DImageAreaUnit, APictureMissingOrUnreadableSaysSoOnItsRowAndInTheLog)
{
    const QByteArray garbage = QByteArray("neither a PNG nor a GIF, just bytes. ").repeated(40);
    struct Case {
        const char *name;
        QString file;
        Lumo::HSourceState want;
        const char *rowText;
        const char *logged;
    };
    const Case cases[] = {
        {"missing picture", TestEnvironment::TempRoot() + "/gone.png", Lumo::HSourceState::Missing, "File missing",
         "its file is missing"},
        {"missing GIF", TestEnvironment::TempRoot() + "/gone.gif", Lumo::HSourceState::Missing, "File missing",
         "its file is missing"},
        {"garbled picture", WriteFile("garbled.png", garbage), Lumo::HSourceState::Unreadable,
         "File cannot be read", "its file cannot be read"},
        {"garbled GIF", WriteFile("garbled.gif", garbage), Lumo::HSourceState::Unreadable, "File cannot be read",
         "its file cannot be read"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        const QString lmpr = WriteImageResource(c.file);
        auto unit = Started(device, lmpr);
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(Eventually([&] { return unit->CopyStateRecords().state->sourceState == c.want; }));
        EXPECT_TRUE(Eventually([&] { return GeneralLog().contains(QString("%1: %2").arg(c.logged, c.file)); }));
        IHAreaPlayState row;
        row.Init(lmpr, QSize(0, 48), QSize(64, 36), unit->GetId(), "row");
        row.show();
        EXPECT_EQ(AreaPanelFixtures::RowTimeText(row, *unit), c.rowText);
        unit->ExitUpdateTextrueThread();
    }
}

// A picture replaced by one that cannot be read is reported on a reload, and
// the area keeps showing the last picture it could read: the screen goes on
// with known content while the row and the log tell the operator. A readable
// picture put back plays at the next reload.
TEST(HD3DImageAreaUnit, APictureThatCannotBeReadOnAReloadLeavesTheLastOneShown)
{
    Device device;
    const QString path = WritePicture("replaced.png", QSize(32, 32), Qt::red);
    auto unit = Started(device, WriteImageResource(path));
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(Eventually([&] { return ColourOf(unit->Shown()) == 'R'; }));
    // A reload starts the texture thread again with the engine's callbacks; here with none.
    const auto reload = [&unit] {
        ASSERT_TRUE(unit->Reload(true, false));
        unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    };
    WriteFile("replaced.png", QByteArray(4096, '\x5a'));
    reload();
    ASSERT_TRUE(Eventually(
        [&] { return unit->CopyStateRecords().state->sourceState == Lumo::HSourceState::Unreadable; }));
    EXPECT_EQ(ColourOf(unit->Shown()), 'R');

    WritePicture("replaced.png", QSize(32, 32), Qt::blue);
    reload();
    ASSERT_TRUE(Eventually([&] { return ColourOf(unit->Shown()) == 'B'; }));
    EXPECT_EQ(unit->CopyStateRecords().state->sourceState, Lumo::HSourceState::Playable);
    unit->ExitUpdateTextrueThread();
}

