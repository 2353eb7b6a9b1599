/*
 * Sets up what the resource library tests work on, under the test temp root, and reads back what
 * they left there. MakeWindow puts a scripted library into the window's subsystems and keeps a raw
 * pointer to it in `library`, so a test needs a window before it uses `library`, and the pointer
 * holds only as long as that window. The scripted library and the test share the fixture's public
 * fields: the answers go in through them and the arguments it was asked with come out.
 * OpenProjectWith writes a project file and points the window at it, and SavedOutline reads that
 * file back as one line of text.
 */
#include "ResourceLibraryFixture.h"

#include "HD3DProject.h"
#include "HLogger.h"
#include "HResourceFile.h"
#include "HResourceFolder.h"
#include "ImageResizer.h"
#include "MainWindow.h"
#include "MissingFilesNotice.h"
#include "ResourceLibrary.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "resources/IHResourceFile.h"
#include "views/HTreeWidgetItem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTest>

const QString Picturemod = LUMO_PICTUREMOD;
const QString Docmod = LUMO_DOCMOD;
const QString FixtureAlpha = LUMO_FIXTURE_ALPHA;
const QString Lettermod = LUMO_LETTERMOD;
const QString Moviemod = LUMO_MOVIEMOD;

QString PluginFolder(const QList<QPair<QString, QString>> &copies)
{
    // The count lasts for the whole process, so no two calls share a folder: the first gets
    // library-plugins-1, the next library-plugins-2. QFile::copy refuses to overwrite, so a reused
    // folder would fail on a name it already holds.
    static int count = 0;
    const QString folder = TestEnvironment::TempRoot() + QString("/library-plugins-%1/").arg(++count);
    QDir().mkpath(folder);
    for (const auto &copy : copies)
        EXPECT_TRUE(QFile::copy(copy.first, folder + copy.second)) << copy.second.toStdString();
    return folder;
}

QString MediaFolder()
{
    const QString folder = TestEnvironment::TempRoot() + "/library-media/";
    QDir().mkpath(folder);
    return folder;
}

QString WritePicture(const QString &name, const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; the fill gives the picture the same content on each
    // run.
    picture.fill(Qt::darkCyan);
    const QString path = MediaFolder() + name;
    EXPECT_TRUE(picture.save(path)); // in the format its suffix names
    return path;
}

QString WriteText(const QString &name)
{
    const QString path = MediaFolder() + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The text reaches the disk when `file` is destroyed on return, so the caller can read the
    // path at once.
    file.write("no picture here");
    return path;
}

Lumo::IHResourceFile Stored(const QString &lmprPath)
{
    Lumo::IHResourceFile record;
    EXPECT_TRUE(record.Load(lmprPath)) << lmprPath.toStdString();
    return record;
}

QSharedPointer<Lumo::IHResourceFile> RecordOf(QTreeWidgetItem *item)
{
    // The cast is unchecked, so `item` has to be an HTreeWidgetItem. A folder's item carries its
    // id as a string instead of a record, and for it this yields a null pointer.
    return static_cast<Lumo::HTreeWidgetItem *>(item)->userData().value<QSharedPointer<Lumo::IHResourceFile>>();
}

namespace {

// The resource library with the playout window's plan check scripted.
class ScriptedEngineLibrary : public ResourceLibrary
{
public:
    ScriptedEngineLibrary(MainWindow &window, ResourceLibraryTest &test)
        : ResourceLibrary(window)
        , test(test)
    {
    }

protected:
    bool PlansUse(const QList<QString> &planFiles, const QString &lmprPath) const override
    {
        test.askedPlanFiles = planFiles;
        return test.usedByPlans.contains(lmprPath);
    }
    std::unique_ptr<Lumo::ImageResizer> NewImageResizer() const override
    {
        return test.newResizer ? test.newResizer() : ResourceLibrary::NewImageResizer();
    }
    QStringList ChooseFiles(const QString &, const QString &folder, const QString &filter) override
    {
        test.askedStartFolder = folder;
        test.askedFilter = filter;
        return test.chosenFiles;
    }
    QString ChooseFolder(const QString &, const QString &folder) override
    {
        test.askedStartFolder = folder;
        return test.chosenFolder;
    }

private:
    ResourceLibraryTest &test;
};

} // namespace

QString Outline(const QList<Lumo::HResourceItem *> &entries)
{
    QStringList parts;
    for (Lumo::HResourceItem *entry : entries) {
        // An empty folder still shows, as "Lobby[]".
        if (auto *folder = dynamic_cast<Lumo::HResourceFolder *>(entry))
            parts << folder->Name() + "[" + Outline(folder->resourceList()) + "]";
        else if (auto *file = dynamic_cast<Lumo::HResourceFile *>(entry))
            parts << (QFile::exists(file->file()) ? Stored(file->file()).name : QString("gone"));
    }
    return parts.join(' ');
}

QString SavedOutline(MainWindow &window)
{
    Lumo::HD3DProject project;
    EXPECT_TRUE(project.Load(window.Members().projectInfo.projectFile));
    return Outline(project.resourceManager->resourceList());
}

void ResourceLibraryTest::SetUp()
{
    HLogger::Instance(); // as the program's start-up makes it
    QDir().mkpath(TestEnvironment::TempRoot() + "/configer");
    doubles.sysConfigPath = TestEnvironment::TempRoot() + "/configer/sysconfig.json";
}

std::unique_ptr<MainWindow> ResourceLibraryTest::MakeWindow(const QString &pluginDir)
{
    MainWindowSubsystems subsystems = doubles.Subsystems();
    subsystems.pluginFolder = pluginDir;
    subsystems.resources = [this](MainWindow &window) {
        auto made = std::make_unique<ScriptedEngineLibrary>(window, *this);
        // Ownership goes to the caller with `made`; the fixture keeps only this plain pointer, and
        // a second MakeWindow points it at the newer library.
        library = made.get();
        return made;
    };
    auto window = std::make_unique<MainWindow>(false, nullptr, nullptr, subsystems);
    window->InitEditPage();
    // Calls made while the window was built are dropped, so a test can count from zero.
    doubles.calls.clear();
    return window;
}

void ResourceLibraryTest::OpenProjectWith(MainWindow &window, const QList<Lumo::HResourceItem *> &entries,
                                          const QString &name)
{
    Lumo::HD3DProject project;
    for (Lumo::HResourceItem *entry : entries)
        project.resourceManager->addItem(entry);
    const QString file = TestEnvironment::TempRoot() + "/" + name;
    // A failed save returns here, before the path is set, and the window keeps the project file it
    // had.
    ASSERT_TRUE(project.Save(file));
    window.Members().projectInfo.projectFile = file;
}

void ResourceLibraryTest::WaitForImport()
{
    // qWaitFor runs the event loop between checks, so work posted to this thread can go on while
    // the test waits.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !library->IsImporting(); }, TestPatience::EffectMs));
}

QStringList RefusedNotice()
{
    QStringList lines;
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        auto *notice = qobject_cast<MissingFilesNotice *>(shown);
        if (!notice || notice->objectName() != "refusedImportsNotice" || !notice->isVisible())
            continue;
        auto *list = notice->findChild<QListWidget *>();
        for (int row = 0; list && row < list->count(); ++row)
            lines << list->item(row)->text();
        // A closed notice is no longer visible, so the next call does not report its lines again.
        notice->close();
    }
    return lines;
}
