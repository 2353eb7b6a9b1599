// An import of many media files into the local library: taken in steps, the
// window refusing the operator meanwhile, its progress shown, and the library
// written and the project saved once at its end.
#include "ResourceLibraryFixture.h"

#include "HD3DProject.h"
#include "HResourceFolder.h"
#include "MainWindow.h"
#include "MainWindowMembers.h"
#include "MediaClips.h"
#include "ResourceLibrary.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "views/HResourcesTreeWidget.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

namespace {

const int PictureCount = 200;

QStringList WritePictures(const QString &folder, int count)
{
    QDir().mkpath(folder);
    QStringList pictures;
    QImage picture(16, 9, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QString("/p%1.png").arg(i, 3, 10, QChar('0'));
        EXPECT_TRUE(picture.save(path));
        pictures << path;
    }
    return pictures;
}

} // namespace

class ResourceImportTest : public ResourceLibraryTest
{
protected:
    void SetUp() override
    {
        ResourceLibraryTest::SetUp();
        Start(PluginFolder({{Picturemod, "Picturemod.so"}}));
    }

    void Start(const QString &plugins)
    {
        window = MakeWindow(plugins);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestPatience::EffectMs));
        OpenProjectWith(*window, {});
        window->RefreshLocalResListSlot();
        local = window->Members().resourcePages[ResourcePage::Local].tree;
        library->SetImportProgressAfterMs(0);
    }

    int ProjectSaves() const { return doubles.calls.filter("SaveProject").size(); }

    // While the import runs, between two of its steps: the progress it shows,
    // and a click on an entry already in the tree, which must not select it.
    void WatchTheImport()
    {
        QObject::connect(&watch, &QTimer::timeout, window.get(), [this] {
            auto *progress = window->findChild<QProgressDialog *>("resourceImportProgress");
            if (!library->IsImporting() || !progress || local->topLevelItemCount() == 0)
                return;
            watch.stop();
            progressShown = progress->isVisible() ? progress->findChild<QLabel *>()->text() : QString("hidden");
            QTreeWidgetItem *first = local->topLevelItem(0);
            QTest::mouseClick(local->viewport(), Qt::LeftButton, {}, local->visualItemRect(first).center());
            clickSelected = local->currentItem() != nullptr;
            savesDuringImport = ProjectSaves();
        });
        watch.start(0);
    }

    std::unique_ptr<MainWindow> window;
    QTreeWidget *local = nullptr;
    QTimer watch;
    QString progressShown;
    bool clickSelected = false;
    int savesDuringImport = -1;
};

struct ImportCase {
    const char *name;
    bool wholeFolder;
    QString want;
};

// By Add Local File, 200 pictures go into the folder under the current entry;
// by Import Folder, into a new folder, whose making is a save of its own.
TEST_F(ResourceImportTest, ManyPicturesAreTakenInStepsAndSavedOnce)
{
    const QString folder = TestEnvironment::TempRoot() + "/Harbour";
    const QStringList pictures = WritePictures(folder, PictureCount);
    const ImportCase cases[] = {{"Add Local File", false, "200 entries"}, {"Import Folder", true, "Harbour[200]"}};
    for (const ImportCase &c : cases) {
        SCOPED_TRACE(c.name);
        OpenProjectWith(*window, {});
        window->RefreshLocalResListSlot();
        doubles.calls.clear();
        progressShown.clear();
        WatchTheImport();
        if (c.wholeFolder) {
            chosenFolder = folder;
            library->AddResourceFolderExSlot();
        } else {
            chosenFiles = pictures;
            library->AddResourceFileExSlot(nullptr);
        }
        ASSERT_NO_FATAL_FAILURE(WaitForImport());
        const int savesBefore = c.wholeFolder ? 1 : 0;
        EXPECT_EQ(savesDuringImport, savesBefore) << "saved while importing";
        EXPECT_EQ(ProjectSaves(), savesBefore + 1);
        EXPECT_TRUE(progressShown.contains(QString("of %1").arg(PictureCount))) << progressShown.toStdString();
        EXPECT_FALSE(clickSelected) << "a click was taken during the import";
        Lumo::HD3DProject saved;
        ASSERT_TRUE(saved.Load(window->Members().projectInfo.projectFile));
        const QList<Lumo::HResourceItem *> entries = saved.resourceManager->resourceList();
        const QString got = c.wholeFolder && entries.size() == 1
            ? QString("%1[%2]").arg(static_cast<Lumo::HResourceFolder *>(entries.first())->Name())
                  .arg(static_cast<Lumo::HResourceFolder *>(entries.first())->resourceList().size())
            : QString("%1 entries").arg(entries.size());
        EXPECT_EQ(got, c.want);
        auto *progress = window->findChild<QProgressDialog *>("resourceImportProgress");
        EXPECT_FALSE(progress && progress->isVisible()) << "the progress stays";
        // Once it is done the window answers again.
        QTest::mouseClick(local->viewport(), Qt::LeftButton, {}, local->visualItemRect(local->topLevelItem(0)).center());
        EXPECT_NE(local->currentItem(), nullptr);
    }
}

// A folder of pictures with an empty one and one of random bytes: those two
// make no record and no row and are listed once, with why, when the import is
// done; the rest are imported and saved, and nothing is left to ask about.
TEST_F(ResourceImportTest, FilesThatCannotBeReadAreListedAndMakeNoEntry)
{
    const QString folder = TestEnvironment::TempRoot() + "/Damaged";
    WritePictures(folder, 3);
    const QString empty = folder + "/empty.jpg";
    const QString garbage = folder + "/garbage.jpg";
    QFile emptyFile(empty);
    ASSERT_TRUE(emptyFile.open(QIODevice::WriteOnly));
    emptyFile.close();
    QFile garbageFile(garbage);
    ASSERT_TRUE(garbageFile.open(QIODevice::WriteOnly));
    ASSERT_EQ(garbageFile.write(QByteArray(3000, '\x5a')), 3000);
    garbageFile.close();
    doubles.calls.clear();
    window->Members().projectModified = false;

    chosenFolder = folder;
    library->AddResourceFolderExSlot();
    ASSERT_NO_FATAL_FAILURE(WaitForImport());

    EXPECT_EQ(ProjectSaves(), 2) << "the new folder's save and the import's";
    EXPECT_FALSE(window->Members().projectModified) << "exit would ask to save what is saved";
    Lumo::HD3DProject saved;
    ASSERT_TRUE(saved.Load(window->Members().projectInfo.projectFile));
    const QList<Lumo::HResourceItem *> entries = saved.resourceManager->resourceList();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(static_cast<Lumo::HResourceFolder *>(entries.first())->resourceList().size(), 3);
    ASSERT_EQ(local->topLevelItemCount(), 1);
    EXPECT_EQ(local->topLevelItem(0)->childCount(), 3);
    const QStringList listed = RefusedNotice();
    ASSERT_EQ(listed.size(), 2) << listed.join(" | ").toStdString();
    EXPECT_TRUE(listed[0].startsWith(QDir::toNativeSeparators(empty)) && listed[0].contains("empty"))
        << listed[0].toStdString();
    EXPECT_TRUE(listed[1].startsWith(QDir::toNativeSeparators(garbage))) << listed[1].toStdString();
}

// A folder of clips as a venue gets them: one that plays, one whose copy broke
// off after the header, one cut in half, and sound files. Only the clip that
// plays is added; the others are listed once, with why.
TEST_F(ResourceImportTest, VideosThePlayerCannotShowAndSoundFilesAreListedWithWhy)
{
    Start(PluginFolder({{Picturemod, "Picturemod.so"}, {Moviemod, "Moviemod.so"}}));
    const QString folder = TestEnvironment::TempRoot() + "/Clips";
    QDir().mkpath(folder);
    const QString plays = MediaClips::Testsrc(320, 240, 1.0);
    ASSERT_FALSE(plays.isEmpty());
    ASSERT_TRUE(QFile::copy(plays, folder + "/a-plays.mp4"));
    ASSERT_FALSE(MediaClips::HeaderOnlyMkv(folder + "/b-header-only.mkv").isEmpty());
    ASSERT_FALSE(MediaClips::TruncatedMp4(folder + "/c-truncated.mp4").isEmpty());
    ASSERT_TRUE(MediaClips::RunFfmpeg({"-f", "lavfi", "-i", "sine=duration=0.5", folder + "/d-song.mp3"}));
    ASSERT_TRUE(MediaClips::RunFfmpeg({"-f", "lavfi", "-i", "sine=duration=0.5", folder + "/e-tone.WAV"}));

    chosenFolder = folder;
    library->AddResourceFolderExSlot();
    ASSERT_NO_FATAL_FAILURE(WaitForImport());

    EXPECT_EQ(SavedOutline(*window), "Clips[a-plays.mp4]");
    const QStringList listed = RefusedNotice();
    ASSERT_EQ(listed.size(), 4) << listed.join(" | ").toStdString();
    EXPECT_TRUE(listed[0].startsWith(folder + "/b-header-only.mkv (the player cannot open it (")) << listed[0].toStdString();
    EXPECT_TRUE(listed[1].startsWith(folder + "/c-truncated.mp4 (the player cannot open it (")) << listed[1].toStdString();
    const QString soundOnly = " (it holds sound only, and the program shows no sound alone)";
    EXPECT_EQ(listed[2], folder + "/d-song.mp3" + soundOnly);
    EXPECT_EQ(listed[3], folder + "/e-tone.WAV" + soundOnly);
}
