// Picturemod as the hosts see it: built, copied into a plug-in folder and loaded
// through the registry.
#include "CopiedPlugin.h"
#include "OrientedJpeg.h"
#include "PictureFixtures.h"
#include "TestEnvironment.h"

#include "HD3DImageAreaUnit.h"
#include "areapanels/IHAreaPlayState.h"
#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IPluginRegisterInfoItem.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/HImageResourceFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPluginLoader>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

using PictureFixtures::WritePicture;

namespace {

// Each call makes its own CopiedPlugin. The tests keep it in a local declared before the records,
// rows and units they get from it; locals are destroyed in reverse order, so those objects go
// while the plug-in is still held.
std::unique_ptr<CopiedPlugin> LoadThroughRegistry()
{
    return std::make_unique<CopiedPlugin>(LUMO_PICTUREMOD, "image");
}

QString ConfigDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

// The caller owns the record. The cast is not checked at run time, so this suits only a plug-in
// that makes image records. A null result stays null through the cast, which the sub-type test
// relies on.
std::unique_ptr<Lumo::HImageResourceFile> Create(IStagelinkPlugin *plugin, const QString &file, int subType = 0)
{
    return std::unique_ptr<Lumo::HImageResourceFile>(
        static_cast<Lumo::HImageResourceFile *>(plugin->CreateIHResourceFile(nullptr, nullptr, file, subType)));
}

} // namespace

TEST(Picturemod, BuiltWithoutLibPrefixInThePluginFolder)
{
    // The exact name matters beyond this test: TwoInstanceRequestsGiveOneObject opens
    // Picturemod.so by that name in the registry's folder.
    EXPECT_EQ(QFileInfo(LUMO_PICTUREMOD).fileName(), "Picturemod.so");
    EXPECT_EQ(QFileInfo(LUMO_PICTUREMOD).dir().dirName(), "plugins");
}

TEST(Picturemod, RegistersOneImageItem)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    const IPluginRegisterInfo *info = loaded->plugin->GetIPluginRegisterInfo();
    EXPECT_EQ(info->name, "image");
    // Must be an ASSERT: first() may not be called on an empty list, so the test has to end here
    // when nothing is registered.
    ASSERT_EQ(info->items.size(), 1);
    const IPluginRegisterInfoItem &item = *info->items.first();
    EXPECT_EQ(item.key, "image");
    EXPECT_EQ(item.addText, "Add image file");
    EXPECT_EQ(item.addTextTr, "Add image file");
    EXPECT_EQ(item.displayName, "image");
    EXPECT_EQ(item.displayNameTr, "image");
    EXPECT_EQ(item.icon0, "image0.png");
    EXPECT_EQ(item.icon1, "image1.png");
    EXPECT_TRUE(item.localFile);
    EXPECT_EQ(item.fileFilter, "*.png *.jpeg *.jpg *.gif *.bmp;");
    EXPECT_EQ(item.filterText, "Image File");
    EXPECT_EQ(item.filterTextTr, "Image File");
    EXPECT_EQ(item.subType, 0);
}

TEST(Picturemod, ModulePathIsTheRegistryKey)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    ASSERT_EQ(loaded->registry.Keys().size(), 1);
    EXPECT_EQ(loaded->plugin->modulePath, loaded->registry.Keys().first());
    // The key is the path in upper case, so on a case-sensitive file system it identifies the
    // plug-in but does not name the file Picturemod.so.
    EXPECT_TRUE(loaded->plugin->modulePath.endsWith("/PICTUREMOD.SO"));
}

TEST(Picturemod, MakesBothKindFoldersOnAFreshProfile)
{
    // The configuration folder is shared by the tests here, so folders left by an earlier load
    // have to go first; otherwise the checks below would pass without this load making anything.
    QDir(ConfigDir() + "/resource").removeRecursively();
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    EXPECT_EQ(loaded->plugin->resourceDir, ConfigDir() + "/resource/image/");
    EXPECT_EQ(loaded->plugin->thumbnailDir, ConfigDir() + "/resource/image/thumbnail/");
    EXPECT_TRUE(QDir(loaded->plugin->resourceDir).exists());
    EXPECT_TRUE(QDir(loaded->plugin->thumbnailDir).exists());
}

TEST(Picturemod, KindFolderThatCannotBeMadeIsLogged)
{
    QDir(ConfigDir() + "/resource").removeRecursively();
    // QFile creates no parent folders, so the configuration folder has to exist before the
    // blocking file can be opened in it.
    QDir().mkpath(ConfigDir());
    QFile blocker(ConfigDir() + "/resource");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    auto loaded = LoadThroughRegistry();
    // Failing to make the folder is not fatal to loading: the plug-in is still expected, and the
    // failure shows only in the log.
    ASSERT_NE(loaded->plugin, nullptr);
    EXPECT_TRUE(TestEnvironment::ModuleLog("Zonekit").contains("Could not create the resource folder "
                                                                  + loaded->plugin->thumbnailDir));
    // With the file left in place, later tests could not get their resource folders, since they
    // use the same configuration path.
    blocker.remove();
}

TEST(Picturemod, TwoInstanceRequestsGiveOneObject)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    // Opens the copy in the registry's folder, not the built file: Qt shares one library and one
    // root object among loaders of the same file, while another path would count as another
    // plug-in.
    QPluginLoader loader(QDir(loaded->registry.PluginDir()).filePath("Picturemod.so"));
    EXPECT_EQ(loader.instance(), loaded->plugin);
    EXPECT_EQ(loader.instance(), loaded->plugin);
}

TEST(Picturemod, RecordOfAPicture)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    // Width and height differ so that a record with the two swapped would fail the resolution
    // checks.
    const QString picture = WritePicture("hall.png", QSize(40, 30));
    auto record = Create(loaded->plugin, picture);
    ASSERT_NE(record, nullptr);
    const Lumo::HImageResourceFileDetailData &d = record->data;
    EXPECT_EQ(record->resourceType, "image");
    EXPECT_EQ(record->pluginType, "image");
    EXPECT_EQ(record->pluginPath, loaded->plugin->modulePath);
    EXPECT_EQ(record->name, "hall.png");
    EXPECT_EQ(record->fileDes, loaded->plugin->resourceDir + record->id + ".lmpr");
    EXPECT_EQ(d.file, picture);
    // The url is the plain path wrapped in double quotes, unlike the file field just above.
    EXPECT_EQ(d.url, '"' + picture + '"');
    EXPECT_EQ(d.thumbnail, loaded->plugin->thumbnailDir + record->id + ".png");
    EXPECT_EQ(d.fileModifyTime, QFileInfo(picture).lastModified().toString("yyyy-MM-dd hh:mm:ss"));
    EXPECT_EQ(d.spaceUsage, QFileInfo(picture).size());
    EXPECT_EQ(d.resolutionWidth, 40);
    EXPECT_EQ(d.resolutionHeight, 30);
    EXPECT_EQ(d.PluginSubType(), 0);
    EXPECT_EQ(d.effectInt, 0);
    EXPECT_EQ(d.effects, "default");
    EXPECT_EQ(d.moveSpeed, 5);
    EXPECT_EQ(d.holdTime, 0.0);
    EXPECT_FALSE(d.noClearScreen);
    EXPECT_FALSE(QFile::exists(record->fileDes)) << "the caller saves";
}

TEST(Picturemod, UnknownSubTypeMakesNothing)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    // The picture itself is valid, so the null result can come only from sub-type 1; the other
    // tests use 0.
    EXPECT_EQ(Create(loaded->plugin, WritePicture("a.png", QSize(4, 4)), 1), nullptr);
}

TEST(Picturemod, RecordOfAMissingOrUnreadableFile)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    // A path without a file still gives a record, with size 0 and an empty modification time, so
    // callers can't take a non-null record as proof that the file exists.
    auto missing = Create(loaded->plugin, TestEnvironment::TempRoot() + "/gone.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->data.spaceUsage, 0);
    EXPECT_TRUE(missing->data.fileModifyTime.isEmpty());

    const QString text = TestEnvironment::TempRoot() + "/notes.png";
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    auto unreadable = Create(loaded->plugin, text);
    ASSERT_NE(unreadable, nullptr);
    // A file that exists but does not decode is recorded as 1 x 1 rather than with an empty
    // resolution.
    EXPECT_EQ(unreadable->data.resolutionWidth, 1);
    EXPECT_EQ(unreadable->data.resolutionHeight, 1);
}

TEST(Picturemod, SavedRecordLoadsBackWithThisPluginAsItsPath)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    auto record = Create(loaded->plugin, WritePicture("b.png", QSize(8, 6)));
    ASSERT_NE(record, nullptr);
    // Saves a wrong path on purpose: the check after loading can then pass only if the plug-in
    // puts its own module path in place of the stored one.
    record->pluginPath = "elsewhere";
    ASSERT_TRUE(record->Save(record->fileDes));

    const QSharedPointer<Lumo::IHResourceFile> back = loaded->plugin->LoadIHResourceFile(record->fileDes);
    ASSERT_FALSE(back.isNull());
    ASSERT_NE(back.dynamicCast<Lumo::HImageResourceFile>(), nullptr);
    EXPECT_EQ(back->id, record->id);
    EXPECT_EQ(back->pluginPath, loaded->plugin->modulePath);
    EXPECT_EQ(back.dynamicCast<Lumo::HImageResourceFile>()->data.resolutionWidth, 8);

    // Unlike creating a record for a missing picture, loading a missing record file gives a null
    // pointer.
    EXPECT_TRUE(loaded->plugin->LoadIHResourceFile(TestEnvironment::TempRoot() + "/none.lmpr").isNull());
}

// A portrait phone photo, stored 900 x 600 with the orientation "turn a quarter
// clockwise": its record says 600 x 900. A record written before, with the
// stored size, reads as shown too, and its file is left as it was.
TEST(Picturemod, APhonePhotoIsRecordedAndLoadedUpright)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    const QString photo = TestEnvironment::TempRoot() + "/IMG_0001.JPG";
    ASSERT_TRUE(OrientedJpeg::Write(photo, QSize(900, 600), 6));
    auto record = Create(loaded->plugin, photo);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(QSize(record->data.resolutionWidth, record->data.resolutionHeight), QSize(600, 900));

    record->data.resolutionWidth = 900;
    record->data.resolutionHeight = 600;
    ASSERT_TRUE(record->Save(record->fileDes));
    QFile file(record->fileDes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Keeps the bytes from before the load, to compare with the file afterwards. The file is then
    // closed, because a QFile that is still open cannot be opened again.
    const QByteArray written = file.readAll();
    file.close();
    const QSharedPointer<Lumo::IHResourceFile> back = loaded->plugin->LoadIHResourceFile(record->fileDes);
    ASSERT_FALSE(back.isNull());
    // The record on disk says 900 x 600, so 600 x 900 can come only from the load itself, which
    // corrects the object in memory.
    EXPECT_EQ(QSize(back->Data()->resolutionWidth, back->Data()->resolutionHeight), QSize(600, 900));
    // Reopening starts at the beginning again, so the whole file is compared and a corrected size
    // written back to it would be noticed.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
}

TEST(Picturemod, MakesAPlainPlayStateRowAndItsImageUnit)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    std::unique_ptr<IHAreaPlayState> row(loaded->plugin->CreateIHAreaPlayState(nullptr));
    ASSERT_NE(row, nullptr);
    // metaObject() is virtual and reports the object's own class, so a subclass with its own
    // Q_OBJECT would fail here; a plain cast to the base would not tell them apart.
    EXPECT_STREQ(row->metaObject()->className(), "IHAreaPlayState");

    // The test writes no area.lmpr, so the unit has to be made without a saved record; the id and
    // file name are expected back just as given.
    std::unique_ptr<Lumo::IHD3DAreaUnit> unit(loaded->plugin->CreateIHD3DAreaUnit(7, "area.lmpr"));
    ASSERT_NE(unit, nullptr);
    EXPECT_STREQ(unit->metaObject()->className(), "Lumo::HD3DImageAreaUnit");
    EXPECT_EQ(unit->GetId(), 7);
    EXPECT_EQ(unit->GetLmprFile(), "area.lmpr");
}
