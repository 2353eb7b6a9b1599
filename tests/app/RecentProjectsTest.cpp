/*
 * Checks how recent-project records are loaded, refreshed, replaced and cleared, and how they
 * reach the menu, the table and the cards. The fixture fills a MainWindowMembers by hand and
 * RecentProjects works on that same object, so a test sets up records or files, calls a method and
 * reads the outcome from the members, from signal spies or from disk. Records must be in place
 * before a refresh, which builds the views from them. Widgets and actions replaced by a rebuild
 * are deleted later, so tests that wait for their end deliver the deferred deletes themselves.
 */
#include "HD3DProject.h"
#include "HImageButton.h"
#include "HProjectItemIconModeWidget.h"
#include "HProjectListTableWidget.h"
#include "HProjectListTableWidgetItem.h"
#include "JsonFileHelper.h"
#include "MainWindowMembers.h"
#include "RecentProjectFiles.h"
#include "RecentProjects.h"
#include "TestPatience.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace RecentProjectFiles;
using Lumo::RecentOpenProject;

namespace {

// The colour the collage shows where no picture covers it: near its corner, or at its centre when
// the project has no pictures.
const QColor Background(0x19, 0x1E, 0x27);

// A main window's members as the shell builds them, without the window.
class RecentProjectsTest : public ::testing::Test
{
protected:
    // The body runs after the members are built, so `recent` already exists while the paths and
    // widgets are filled in; it has to read them from `m` when its methods are called.
    RecentProjectsTest()
    {
        // QSignalSpy keeps arguments as QVariants, which needs this pointer type registered; the
        // card test reads one back.
        qRegisterMetaType<QListWidgetItem *>();
        m.maxRecentProjects = 10;
        m.recentProjectPath = Path("configer/recentProjectFile.json");
        m.sysConfigPath = Path("configer/sysconfig.json");
        // The trailing slash does two things: Path makes the folder itself rather than just its
        // parent, and a file name can be appended as plain text, as in m.projectFolder +
        // "project-1.png".
        m.projectFolder = Path("project/");
        m.configPictureFolder = Path("ShowImg/");
        m.programPictureFolder = Path("app/ShowImg/");
        m.savedProject = project.get();
        m.menuRecentlyOpened = new QMenu(&window);
        // Starts disabled, so a test that finds the menu enabled knows that RecentProjects enabled
        // it.
        m.menuRecentlyOpened->setEnabled(false);
        m.listWidgetProjectListMode = new HProjectListTableWidget(&window);
        m.listWidgetProjectListMode->setColumnCount(4);
        m.listWidgetProjectIconMode = new QListWidget(&window);
        m.toolButtonShowList = new QToolButton(&window);
        m.toolButtonShowPreview = new QToolButton(&window);
        // A button that is not checkable ignores setChecked. No button group joins the two, so
        // checking one does not by itself uncheck the other.
        for (QToolButton *button : {m.toolButtonShowList, m.toolButtonShowPreview})
            button->setCheckable(true);
        m.stackedWidgetProject = new QStackedWidget(&window);
        // The pages are made without a parent; addWidget hands them to the stacked widget, which
        // deletes them with itself.
        m.pageProShowList = new QWidget;
        m.pageProShowPreview = new QWidget;
        m.stackedWidgetProject->addWidget(m.pageProShowList);
        m.stackedWidgetProject->addWidget(m.pageProShowPreview);
    }

    // The unique_ptr owns the project and `m` only borrows it. Members are destroyed in reverse
    // order, the project before `m`, so the borrowed pointer is cleared here while the project
    // still lives.
    ~RecentProjectsTest() override { m.savedProject = nullptr; }

    // Each test has a folder of its own: one process may run several.
    static QString Folder()
    {
        return QString(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
    }
    // A path in this test's own folder, its folder made.
    static QString Path(const QString &name)
    {
        return TempPath(Folder() + name);
    }

    // Returns a heap record for the caller to put in a list. Both time fields come from the same
    // seconds, the text in local time and in the format that AddRecentOpenRecord is expected to
    // write.
    RecentOpenProject *Record(const QString &file, int timeStamp)
    {
        auto *record = new RecentOpenProject(file);
        record->timeStamp = timeStamp;
        record->timeStr = QDateTime::fromSecsSinceEpoch(timeStamp).toString("yyyy-MM-dd hh:mm:ss");
        return record;
    }

    // Joins label and data with a bar, so that one list comparison covers order, text and data: a
    // project reads "file|file", the clear entry its label and -1.
    QStringList MenuTexts() const
    {
        QStringList texts;
        for (QAction *action : m.menuRecentlyOpened->actions())
            texts << action->text() + "|" + action->data().toString();
        return texts;
    }

    QStringList RecordFiles() const
    {
        QStringList files;
        for (const RecentOpenProject *record : m.projectsInfo.records)
            files << record->projectFile;
        return files;
    }

    // The local library of the saved project lists these resource files.
    void SetLibrary(const QList<QString> &resourceFiles)
    {
        QList<Lumo::HResourceItem *> entries;
        for (const QString &file : resourceFiles)
            entries << new Lumo::HResourceFile(file);
        project->resourceManager->copyResourceList(entries);
    }

    // `folder` must end in a slash, because "en" is appended as plain text. The path returned is
    // spelled the same way, so it can be compared directly with DefaultThumbnail.
    QString WriteDefaultPicture(const QString &folder, const QColor &colour)
    {
        QDir().mkpath(folder + "en");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(colour);
        picture.save(folder + "en/defaultProjectImg.png");
        return folder + "en/defaultProjectImg.png";
    }

    // The order of these members matters: `recent` is built last from `window` and `m` and
    // destroyed first, while both still exist. The window goes last and deletes the widgets
    // parented to it.
    QWidget window;
    MainWindowMembers m;
    std::unique_ptr<Lumo::HD3DProject> project = std::make_unique<Lumo::HD3DProject>();
    RecentProjects recent{window, m};
};

// Samples the middle pixel, which keeps its colour when a one-colour picture is scaled or has a
// border around it. A null pixmap yields an invalid colour, which matches no expected one.
QColor Centre(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// The stamps are shuffled, so the expected order can come only from sorting by time. With a
// maximum of 10, the records stamped 1200 down to 300 stay and those of 200 and 100 drop out.
TEST_F(RecentProjectsTest, TwelveRecordsLoadAsTheTenNewestWhileTheFileKeepsTwelve)
{
    Lumo::HProjectsInfo file;
    const int stamps[] = {500, 1200, 300, 900, 100, 1100, 700, 200, 1000, 400, 800, 600};
    for (int stamp : stamps)
        file.records << Record(QString("/shows/p%1.lmpp").arg(stamp), stamp);
    ASSERT_TRUE(Lumo::JsonFileHelper::WriteProjectsInfoJsonFile(m.recentProjectPath, &file));

    recent.LoadRecentProjects();
    QStringList newest;
    for (int stamp = 1200; stamp >= 300; stamp -= 100)
        newest << QString("/shows/p%1.lmpp").arg(stamp);
    EXPECT_EQ(RecordFiles(), newest);
    ASSERT_EQ(m.recentOpenActions.size(), 10);
    EXPECT_EQ(m.recentOpenActions.first()->text(), "/shows/p1200.lmpp");
    EXPECT_TRUE(m.menuRecentlyOpened->isEnabled());

    // Reads the file into a fresh object: the cut to ten happened in memory, and loading must not
    // write it back, or the two oldest records would be lost.
    Lumo::HProjectsInfo reread;
    ASSERT_EQ(Lumo::JsonFileHelper::ReadProjectsJsonFile(m.recentProjectPath, &reread), Lumo::HFileResult::Ok);
    EXPECT_EQ(reread.records.size(), 12) << "the file changes only at its next write";
}

// An empty text stands for no file: the old one is removed and none is written. "[]" is valid
// JSON, so it gets past the parser and is refused only for not being an object.
TEST_F(RecentProjectsTest, ARecordFileThatCannotBeReadLeavesTheListEmptyAndTheMenuUnbuilt)
{
    struct Case { const char *what; QByteArray text; };
    const Case cases[] = {{"no file", {}}, {"not JSON", "{ records: "}, {"not an object", "[]"}};
    for (const Case &c : cases) {
        QFile::remove(m.recentProjectPath);
        if (!c.text.isEmpty()) {
            // The QFile closes at the end of this block, so its text has reached the disk before
            // the load reads it.
            QFile file(m.recentProjectPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        recent.LoadRecentProjects();
        EXPECT_TRUE(m.projectsInfo.records.isEmpty()) << c.what;
        EXPECT_TRUE(m.menuRecentlyOpened->actions().isEmpty()) << c.what;
        EXPECT_FALSE(m.menuRecentlyOpened->isEnabled()) << c.what;
    }
}

TEST_F(RecentProjectsTest, AListedProjectIsRefreshedInPlaceAndANewOneGoesToTheFront)
{
    m.projectsInfo.records << Record("/shows/a.lmpp", 300) << Record("/shows/b.lmpp", 200)
                           << Record("/shows/c.lmpp", 100);
    // The id tells a refreshed record from a new one with the same file: had the record been
    // removed and made again, the id would differ.
    const QString idOfC = m.projectsInfo.records[2]->id;
    // Taken before the call, as a lower bound for the new stamp. Stamps count whole seconds, so
    // the two may be equal, while the old value of 100 lies far below.
    const qint64 before = QDateTime::currentSecsSinceEpoch();

    recent.AddRecentOpenRecord("/shows/c.lmpp", "");
    EXPECT_EQ(RecordFiles(), (QStringList{"/shows/a.lmpp", "/shows/b.lmpp", "/shows/c.lmpp"}));
    const RecentOpenProject *c = m.projectsInfo.records[2];
    EXPECT_EQ(c->id, idOfC);
    EXPECT_GE(c->timeStamp, before);
    EXPECT_EQ(c->timeStr, QDateTime::fromSecsSinceEpoch(c->timeStamp).toString("yyyy-MM-dd hh:mm:ss"));

    recent.AddRecentOpenRecord("/shows/C.lmpp", "");
    EXPECT_EQ(RecordFiles().first(), "/shows/C.lmpp") << "file names are compared case-sensitively";
    EXPECT_EQ(m.projectsInfo.records.size(), 4);
    EXPECT_GE(m.projectsInfo.records.first()->timeStamp, before);
    EXPECT_NE(m.projectsInfo.records.first()->id, idOfC);
}

// A location that is gone is climbed until something exists: from shows/Gone/Deeper past Gone to
// shows, from Here/Moved.lmpp to Here. An empty location stays empty and does not turn into the
// working folder.
TEST_F(RecentProjectsTest, TheFolderButtonsDialogOpensAtTheNearestLocationThatExists)
{
    // Path makes the parent folder of the name it is given, so the made-up `x`, which is never
    // created, serves to get `shows` as an existing folder in absolute form.
    const QString shows = QFileInfo(Path("shows/x")).absolutePath();
    ASSERT_TRUE(QDir().mkpath(shows + "/Here"));
    QFile file(shows + "/Here/Hall.lmpp");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        const char *name;
        QString location;
        QString want;
    } cases[] = {
        {"an existing project file", shows + "/Here/Hall.lmpp", shows + "/Here/Hall.lmpp"},
        {"an existing folder", shows + "/Here", shows + "/Here"},
        {"a file whose folder is gone", shows + "/Gone/Hall.lmpp", shows},
        {"a folder gone two deep", shows + "/Gone/Deeper", shows},
        {"a file gone from its folder", shows + "/Here/Moved.lmpp", shows + "/Here"},
        {"nothing", QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecentProjects::NearestExistingLocation(c.location), c.want);
    }
}

// A row passes its project's file, a card the project's folder: the record gone
// from there takes the path the project was found at, and only that record.
TEST_F(RecentProjectsTest, AMovedProjectsRecordTakesItsNewPathOrLeavesForTheOneListedThere)
{
    const QString shows = QFileInfo(Path("shows/x")).absolutePath();
    QFile live(Path("shows/Live.lmpp"));
    ASSERT_TRUE(live.open(QIODevice::WriteOnly));
    live.close();
    const QString gone = shows + "/Hall.lmpp", moved = "/moved/Hall.lmpp";
    // Each case gives the listed files, the location passed and the files expected after. If the
    // new path is already listed, the gone record leaves, so no file is listed twice. If a card's
    // folder has two gone records, nothing tells which one moved and both stay as they are.
    const struct {
        const char *name;
        QStringList files;
        QString location;
        QStringList want;
    } cases[] = {
        {"a row", {live.fileName(), gone}, gone, {live.fileName(), moved}},
        {"a card", {gone, live.fileName()}, shows, {moved, live.fileName()}},
        {"a row whose new path is listed", {moved, gone}, gone, {moved}},
        {"a card of a folder with two gone", {gone, shows + "/Other.lmpp"}, shows, {gone, shows + "/Other.lmpp"}},
        {"a row of a project still there", {live.fileName()}, live.fileName(), {live.fileName()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // qDeleteAll frees the records but leaves their pointers in the list, so it must be
        // cleared before anything walks it again.
        qDeleteAll(m.projectsInfo.records);
        m.projectsInfo.records.clear();
        for (const QString &f : c.files)
            m.projectsInfo.records << Record(f, 100);
        recent.ReplaceMovedRecord(c.location, c.location == live.fileName() ? shows + "/Elsewhere.lmpp" : moved);
        EXPECT_EQ(RecordFiles(), c.want);
    }
    qDeleteAll(m.projectsInfo.records);
    m.projectsInfo.records.clear();
}

TEST_F(RecentProjectsTest, TheRecordTakesTheCollageOfTheSavedProjectsPictures)
{
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
    // The text resource comes first and has a white picture of its own. Only the "image" resources
    // belong in the collage: were this one taken too, white would fill the first tile and shift
    // the colours after it.
    QList<QString> library{
        WriteResource(Folder() + "res/text.lmpr", "Text", WritePicture(Folder() + "res/text.png", Qt::white))};
    for (const QColor &colour : colours) {
        // The colour's name is "#ff0000" for red; without its first character it makes a file
        // name.
        const QString name = colour.name().mid(1);
        const QString picture = WritePicture(Folder() + "res/" + name + ".png", colour);
        library << WriteResource(Folder() + "res/" + name + ".lmpr", "image", picture);
    }
    SetLibrary(library);
    m.projectInfo.projectId = "project-1";

    recent.AddRecentOpenRecord("/shows/hall.lmpp", "");
    const QString picture = m.projectFolder + "project-1.png";
    EXPECT_EQ(m.projectsInfo.records.first()->thumbnail, picture);
    const QImage collage(picture);
    ASSERT_EQ(collage.size(), QSize(740, 420));
    // Tiles are 244 by 208 with gaps of 4: three across make 3 * 244 + 2 * 4 = 740, two rows 2 *
    // 208 + 4 = 420. The upper row holds two tiles, 492 wide, and is centred, so it starts at (740
    // - 492) / 2 = 124 and its second tile at 124 + 248 = 372. Checking the first and last pixel
    // of each tile proves both its place and its size.
    const QPoint origins[] = {{124, 0}, {372, 0}, {0, 212}, {248, 212}, {496, 212}};
    for (int index = 0; index < 5; ++index) {
        for (const QPoint &corner : {QPoint(0, 0), QPoint(243, 207)})
            EXPECT_EQ(collage.pixelColor(origins[index] + corner), colours[index]) << index;
    }
    EXPECT_EQ(collage.pixelColor(2, 2), Background);

    // The second argument names the picture file. Left empty, as in the call above, the current
    // project's id is used instead and gives project-1.png.
    recent.AddRecentOpenRecord("/shows/hall copy.lmpp", "copy-id");
    EXPECT_EQ(m.projectsInfo.records.first()->thumbnail, m.projectFolder + "copy-id.png");
    EXPECT_TRUE(QFileInfo::exists(m.projectFolder + "copy-id.png"));
}

TEST_F(RecentProjectsTest, AProjectWithoutPicturesWritesNoImageAndItsRowsShowTheDefault)
{
    WriteDefaultPicture(m.configPictureFolder, Qt::cyan);
    m.projectInfo.projectId = "plain";
    // The listed record starts with a red picture that exists on disk. If its path survived the
    // refresh below, the row and the card would show red and not the cyan default.
    m.projectsInfo.records << Record("/shows/plain.lmpp", 100);
    m.projectsInfo.records.first()->thumbnail = m.projectFolder + "plain.png";
    WritePicture(Folder() + "project/plain.png", Qt::red);
    const QString textPicture = WritePicture(Folder() + "plain/text.png", Qt::white);
    SetLibrary({WriteResource(Folder() + "plain/text.lmpr", "Text", textPicture)});

    // Starts at -1, so that a 0 afterwards must have been written by the call. The picture is
    // still made at full size, and (370, 210) is the middle of its 740 by 420 pixels.
    int count = -1;
    const QImage empty = recent.CreateProjectThumbnail(&count).toImage();
    EXPECT_EQ(count, 0);
    EXPECT_EQ(empty.pixelColor(370, 210), Background);

    recent.AddRecentOpenRecord("/shows/plain.lmpp", "");
    EXPECT_EQ(m.projectsInfo.records.first()->thumbnail, "");
    EXPECT_TRUE(QFileInfo::exists(m.projectFolder + "plain.png")) << "an older picture stays on disk";

    recent.RefreshProjectList();
    auto *row = qobject_cast<QLabel *>(m.listWidgetProjectListMode->cellWidget(0, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Centre(row->pixmap(Qt::ReturnByValue)), QColor(Qt::cyan));
    auto *card = qobject_cast<HProjectItemIconModeWidget *>(
        m.listWidgetProjectIconMode->itemWidget(m.listWidgetProjectIconMode->item(0)));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Centre(card->findChild<HImageButton *>("labelImg")->Pixmap()), QColor(Qt::cyan));
}

// The program's picture is found first, while the user's folder has none. Once the user's copy
// exists the next call returns that one, so the answer must be looked up again and not remembered
// from the first call.
TEST_F(RecentProjectsTest, TheDefaultPictureIsTheUsersCopyElseTheProgramsOwn)
{
    const QString program = WriteDefaultPicture(m.programPictureFolder, Qt::blue);
    EXPECT_EQ(recent.DefaultThumbnail(), program);
    const QString user = WriteDefaultPicture(m.configPictureFolder, Qt::cyan);
    EXPECT_EQ(recent.DefaultThumbnail(), user);

    m.projectsInfo.records << Record("/shows/gone.lmpp", 100) << Record("/shows/kept.lmpp", 90);
    // This path names a file that was never written, so the row must fall back to the default,
    // cyan; the second record's picture exists and is shown as it is, green.
    m.projectsInfo.records[0]->thumbnail = m.projectFolder + "deleted.png";
    m.projectsInfo.records[1]->thumbnail = WritePicture(Folder() + "project/kept.png", Qt::green);
    recent.RefreshProjectList();
    const QColor shown[] = {Qt::cyan, Qt::green};
    for (int row = 0; row < 2; ++row) {
        auto *label = qobject_cast<QLabel *>(m.listWidgetProjectListMode->cellWidget(row, 0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(Centre(label->pixmap(Qt::ReturnByValue)), shown[row]) << row;
    }
}

TEST_F(RecentProjectsTest, TheMenuListsNamedRecordsBeforeItsClearEntry)
{
    // With no records and no entries made before, the menu stays quite empty: not even the clear
    // entry is added.
    recent.UpdateRecentOpenMenu();
    EXPECT_TRUE(MenuTexts().isEmpty());
    EXPECT_FALSE(m.menuRecentlyOpened->isEnabled());

    // The file names are trimmed for both the label and the data, and the record of blanks alone
    // gets no menu entry, though it stays in the list.
    m.projectsInfo.records << Record("  /shows/a.lmpp ", 300) << Record("   ", 200) << Record("/shows/b.lmpp", 100);
    recent.UpdateRecentOpenMenu();
    const QStringList listed{"/shows/a.lmpp|/shows/a.lmpp", "/shows/b.lmpp|/shows/b.lmpp",
                             "Clear Recent Open Record|-1"};
    EXPECT_EQ(MenuTexts(), listed);
    EXPECT_TRUE(m.menuRecentlyOpened->isEnabled());
    QAction *clear = m.clearRecentOpenAction;

    recent.AddRecentOpenRecord("/shows/new.lmpp", "");
    recent.UpdateRecentOpenMenu();
    EXPECT_EQ(MenuTexts().first(), "/shows/new.lmpp|/shows/new.lmpp");
    EXPECT_EQ(MenuTexts().last(), "Clear Recent Open Record|-1");
    // Four entries are the new file, a, b and the clear entry. The table below also has four rows,
    // but for another reason: new, a, the blank record and b.
    EXPECT_EQ(MenuTexts().size(), 4);
    EXPECT_EQ(m.clearRecentOpenAction, clear) << "made once";

    recent.RefreshProjectList();
    EXPECT_EQ(m.listWidgetProjectListMode->rowCount(), 4) << "a blank record still has its rows";
    EXPECT_EQ(m.listWidgetProjectIconMode->count(), 4);
}

TEST_F(RecentProjectsTest, ClearingForgetsEveryRecordAndKeepsOnlyTheClearEntry)
{
    m.projectsInfo.records << Record("/shows/a.lmpp", 300) << Record("/shows/b.lmpp", 200);
    const QString picture = WritePicture(Folder() + "project/a.png", Qt::red);
    m.projectsInfo.records[0]->thumbnail = picture;
    // The refresh fills the menu as well as the lists; the next line relies on that when it takes
    // the first project action.
    recent.RefreshProjectList();
    QPointer<QAction> entry = m.recentOpenActions.first();

    recent.ClearRecentOpenSlot();
    EXPECT_TRUE(m.projectsInfo.records.isEmpty());
    EXPECT_EQ(MenuTexts(), QStringList{"Clear Recent Open Record|-1"});
    EXPECT_FALSE(m.menuRecentlyOpened->isEnabled());
    EXPECT_EQ(m.listWidgetProjectListMode->rowCount(), 0);
    EXPECT_EQ(m.listWidgetProjectIconMode->count(), 0);
    EXPECT_TRUE(QFileInfo::exists(picture));
    Lumo::HProjectsInfo written;
    // Filled beforehand, so that an empty list after reading shows that the file's content
    // replaced it and not that nothing was read.
    written.records << Record("/stale.lmpp", 1);
    ASSERT_EQ(Lumo::JsonFileHelper::ReadProjectsJsonFile(m.recentProjectPath, &written), Lumo::HFileResult::Ok);
    EXPECT_TRUE(written.records.isEmpty());
    // Actions dropped from the menu are released by deleteLater. No event loop runs here, so the
    // deferred deletes are delivered by hand before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(entry.isNull());
}

// Columns 0 and 3 hold widgets, the picture and the buttons; columns 1 and 2 hold items with the
// file and the time. Both items carry the record's id, so a press on either can be traced to its
// record.
TEST_F(RecentProjectsTest, TableRowsCarryThePictureTheRecordAndItsButtons)
{
    WriteDefaultPicture(m.programPictureFolder, Qt::cyan);
    m.projectsInfo.records << Record("/shows/Hall A/expo.lmpp", 300) << Record("/shows/lobby.lmpp", 200);
    recent.RefreshProjectList();
    HProjectListTableWidget *table = m.listWidgetProjectListMode;
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers << table->horizontalHeaderItem(column)->text();
    EXPECT_EQ(headers, (QStringList{"Thumbnail", "Name", "Modify Time", "Operation"}));
    ASSERT_EQ(table->rowCount(), 2);

    QSignalSpy open(&recent, &RecentProjects::openProjectFilePathSignal);
    QSignalSpy removed(&recent, &RecentProjects::deleteProjectFileSignal);
    for (int row = 0; row < 2; ++row) {
        const RecentOpenProject &record = *m.projectsInfo.records[row];
        EXPECT_EQ(table->rowHeight(row), 80);
        auto *picture = qobject_cast<QLabel *>(table->cellWidget(row, 0));
        ASSERT_NE(picture, nullptr);
        // The picture's height and the margins fill the row exactly: 70 + 2 * 5 = 80.
        EXPECT_EQ(picture->pixmap(Qt::ReturnByValue).size(), QSize(120, 70));
        EXPECT_EQ(picture->margin(), 5);
        EXPECT_EQ(picture->alignment(), Qt::AlignCenter);
        const QString texts[] = {record.projectFile, record.timeStr};
        for (int column : {1, 2}) {
            auto *item = dynamic_cast<HProjectListTableWidgetItem *>(table->item(row, column));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->text(), texts[column - 1]);
            EXPECT_EQ(item->userData.toString(), record.id);
        }
        QWidget *operations = table->cellWidget(row, 3);
        ASSERT_NE(operations, nullptr);
        auto *edit = operations->findChild<QToolButton *>("listWidgetProject_EditBtn");
        auto *del = operations->findChild<QToolButton *>("listWidgetProject_deleteBtn");
        ASSERT_TRUE(edit && del);
        EXPECT_EQ(edit->toolTip(), "Edit");
        EXPECT_EQ(del->toolTip(), "Delete");
        for (QToolButton *button : {edit, del}) {
            EXPECT_EQ(button->iconSize(), QSize(20, 20));
            EXPECT_FALSE(button->icon().pixmap(20, 20).isNull()) << "the icon resource is built in";
        }
        // The spies serve both rows, so they are emptied first and a count of one holds for each
        // row alone.
        open.clear();
        removed.clear();
        edit->click();
        // Nothing but the spy is connected to the delete signal in this test, so the row and its
        // record remain for the checks that follow.
        del->click();
        ASSERT_EQ(open.count(), 1);
        EXPECT_EQ(open[0][0].toString(), record.projectFile) << "the table passes the file, a card its folder";
        ASSERT_EQ(removed.count(), 1);
        EXPECT_EQ(removed[0][0].toString(), record.id);
    }
}

TEST_F(RecentProjectsTest, CardsCarryTheRecordAndReportThroughTheRecentProjects)
{
    m.projectsInfo.records << Record(Path("Hall A/expo.lmpp"), 300);
    recent.RefreshProjectList();
    ASSERT_EQ(m.listWidgetProjectIconMode->count(), 1);
    QListWidgetItem *item = m.listWidgetProjectIconMode->item(0);
    EXPECT_EQ(item->sizeHint(), QSize(280, 250));
    EXPECT_EQ(item->data(Qt::UserRole).toString(), m.projectsInfo.records[0]->id);
    auto *card = qobject_cast<HProjectItemIconModeWidget *>(m.listWidgetProjectIconMode->itemWidget(item));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<QLabel *>("labelName")->text(), "expo.lmpp");

    QSignalSpy open(&recent, &RecentProjects::openProjectFilePathSignal);
    QSignalSpy clicked(&recent, &RecentProjects::on_listWidgetProjectIconMode_itemClickedSignal);
    card->findChild<QToolButton *>("toolButtonOpenPath")->click();
    // The press lands on a label inside the card, yet it has to be reported with the list item
    // that the card belongs to.
    QTest::mousePress(card->findChild<QLabel *>("labelName"), Qt::LeftButton);
    ASSERT_EQ(open.count(), 1);
    EXPECT_EQ(open[0][0].toString(), QFileInfo(Path("Hall A/x")).absolutePath());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].value<QListWidgetItem *>(), item);
}

TEST_F(RecentProjectsTest, ARebuildReplacesTheOldWidgetsAndConnectsTheTableOnce)
{
    m.projectsInfo.records << Record("/shows/a.lmpp", 300);
    recent.RefreshProjectList();
    // One record makes three widgets: the picture cell, the cell with the buttons and the card.
    // The QPointers turn null once those are deleted.
    const QList<QPointer<QWidget>> first = m.projectListCellWidgets + m.projectIconWidgets;
    ASSERT_EQ(first.size(), 3);
    recent.RefreshProjectList();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget> &widget : first)
        EXPECT_TRUE(widget.isNull());
    // Still three after the second refresh: the bookkeeping lists are emptied at a rebuild and do
    // not grow with it.
    EXPECT_EQ(m.projectListCellWidgets.size() + m.projectIconWidgets.size(), 3);

    HProjectListTableWidget *table = m.listWidgetProjectListMode;
    window.resize(800, 600);
    table->setGeometry(0, 0, 800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestPatience::EffectMs));
    QSignalSpy pressed(&recent, &RecentProjects::on_listWidgetProjectListMode_itemClickedSignal);
    // A point 5 pixels into the name column and 40 down, half of the row's height of 80. The
    // positions hold only once the table has its size, which is why it is laid out and shown
    // first.
    const QPoint name(table->columnViewportPosition(1) + 5, table->rowViewportPosition(0) + 40);
    QTest::mousePress(table->viewport(), Qt::RightButton, {}, name);
    // The table itself outlives the rebuilds. Had each of the two refreshes connected it anew, one
    // press would be reported twice.
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toString(), m.projectsInfo.records[0]->id);
}

TEST_F(RecentProjectsTest, ARowsOwnDeleteButtonMayRebuildTheList)
{
    m.projectsInfo.records << Record("/shows/a.lmpp", 300) << Record("/shows/b.lmpp", 200);
    recent.RefreshProjectList();
    // As deleting a project from the start page does: the record goes, the lists are rebuilt.
    QObject::connect(&recent, &RecentProjects::deleteProjectFileSignal, &recent, [this](const QString &id) {
        auto &records = m.projectsInfo.records;
        for (int index = 0; index < records.size(); ++index) {
            if (records[index]->id == id)
                delete records.takeAt(index);
        }
        // This runs inside the click of a button that the rebuild replaces. The old widgets must
        // therefore be released by deleteLater: deleted at once, the button would be gone while
        // its own click handling is still on the stack.
        recent.RefreshProjectList();
    });
    QPointer<QToolButton> del =
        m.listWidgetProjectListMode->cellWidget(0, 3)->findChild<QToolButton *>("listWidgetProject_deleteBtn");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestPatience::EffectMs));
    // A real press and release rather than a call of click(), so the button's event handling goes
    // on after the list was rebuilt under it.
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(RecordFiles(), QStringList{"/shows/b.lmpp"});
    EXPECT_EQ(m.listWidgetProjectListMode->rowCount(), 1);
    ASSERT_FALSE(del.isNull()) << "the button outlives its own click";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(del.isNull());
}

TEST_F(RecentProjectsTest, TheModeButtonsShowTheTableOrTheCards)
{
    // The stacked widget starts on the first page added, the list. Asking for the preview first
    // makes both calls a real change of page.
    recent.on_toolButtonShowPreview_clicked();
    EXPECT_TRUE(m.toolButtonShowPreview->isChecked());
    EXPECT_FALSE(m.toolButtonShowList->isChecked());
    EXPECT_EQ(m.stackedWidgetProject->currentWidget(), m.pageProShowPreview);
    recent.on_toolButtonShowList_clicked();
    EXPECT_TRUE(m.toolButtonShowList->isChecked());
    EXPECT_FALSE(m.toolButtonShowPreview->isChecked());
    EXPECT_EQ(m.stackedWidgetProject->currentWidget(), m.pageProShowList);
}
