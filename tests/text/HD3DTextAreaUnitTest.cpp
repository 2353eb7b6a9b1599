// The text area unit: what it takes from its record and hands to the base's
// list loader, on the software device where the upload itself matters.
#include "AreaUnitFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "HD3DTextAreaUnit.h"
#include "IHAreaStateModel.h"
#include "resources/HTextResourceFile.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <vector>

using namespace AreaUnitFixtures;

namespace {

// Records what the texture thread hands to the list loader instead of loading it.
class ListRecordingUnit : public Lumo::HD3DTextAreaUnit
{
public:
    using HD3DTextAreaUnit::HD3DTextAreaUnit;

    bool UpdateTextures(QString list) override
    {
        // Returning true tells the base that the load succeeded, though no texture exists.
        lists.push_back(list);
        return true;
    }
    // Runs the thread's body on the test's own thread, so the recorded lists can be read right
    // afterwards without waiting or locking.
    void RunThreadBody() { UpdateTextrueThreadRunning(); }

    std::vector<QString> lists;
};

// Stores the url as passed, quotes included, under a fresh UUID name, so records written by one
// test run do not overwrite each other.
QString WriteTextResource(const QString &url)
{
    Lumo::HTextResourceFile record;
    record.pluginType = "Text";
    record.data.url = url;
    record.data.resolutionWidth = 400;
    record.data.resolutionHeight = 60;
    const QString path = TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128) + ".lmpr";
    record.fileDes = path;
    // A fatal ASSERT cannot be used here because the function returns a value.
    EXPECT_TRUE(record.Save(path));
    return path;
}

} // namespace

TEST(HD3DTextAreaUnit, KeepAspectIsDecidedAtTheFirstParseOnly)
{
    const QString lmpr = WriteTextResource("\"a.png\"");
    ListRecordingUnit unit(1, "");
    EXPECT_EQ(unit.GetState()->keepAspectRatio, -1);
    EXPECT_TRUE(unit.GetState()->spareSwitches[1]) << "the second display flag";
    unit.ParseFile(lmpr);
    EXPECT_EQ(unit.GetState()->keepAspectRatio, 0);
    // The record itself still carries no such choice; if the second parse decided again, this 1
    // would fall back to 0.
    unit.GetState()->keepAspectRatio = 1; // the operator's choice in between
    unit.ParseFile(lmpr);
    EXPECT_EQ(unit.GetState()->keepAspectRatio, 1);
}

TEST(HD3DTextAreaUnit, HandsTheUrlWithoutQuotesToTheListLoaderOncePerStart)
{
    // The outer quotes go, a list joined by semicolons stays one string, and an empty url leads to
    // no call at all.
    const struct {
        QString url;
        std::vector<QString> loaded;
    } cases[] = {
        {"\"a.png;b.png\"", {"a.png;b.png"}},
        {"\"/t/x.png\"", {"/t/x.png"}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        ListRecordingUnit unit(1, "");
        unit.ParseFile(WriteTextResource(c.url));
        unit.RunThreadBody();
        EXPECT_EQ(unit.lists, c.loaded);
        EXPECT_TRUE(unit.SingleResource());
    }
}

TEST(HD3DTextAreaUnit, APictureAsWideAsTheLargestTextReachesTheTexture)
{
    QImage picture(16384, 24, QImage::Format_ARGB32);
    picture.fill(Qt::yellow);
    const QString file = TestEnvironment::TempRoot() + "/wide-text.png";
    ASSERT_TRUE(picture.save(file, "png"));
    Device device;
    // Declared after the device, so it is destroyed before it. The path gets the quotes that the
    // unit strips again.
    Lumo::HD3DTextAreaUnit unit(1, QFile::encodeName(WriteTextResource('"' + file + '"')).constData());
    ASSERT_TRUE(InitOn(unit, device));
    unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    // The upload happens on the unit's thread, so the size is polled until it shows the picture's
    // width.
    EXPECT_TRUE(QTest::qWaitFor([&] { return unit.GetAreaTexSize().cx == 16384; }, TestPatience::EffectMs));
    EXPECT_EQ(unit.GetAreaTexSize().cy, 24);
    unit.ExitUpdateTextrueThread();
}

