/*
 * Drives the screen management dialog through its real event loop and checks what it leaves on
 * disk. Most tests write a project file into the fixture's folder, build a ScreenDialogProbe on
 * it, let Run open the dialog and press buttons by object name, then load the file again and
 * compare its Summary text with the expected lines. Limits and display outputs have to be set up
 * before the probe is constructed, because its canvases, labels and units are already there right
 * after construction. Other tests look directly at units, labels, fonts, preview pixels, zoom
 * steps and translated texts.
 */
#include "ChineseCatalogues.h"
#include "FloatingWidget.h"
#include "HD3dWidget.h"
#include "HScreenAddDialog.h"
#include "MainCanvasFixtures.h"
#include "QtPrinters.h"
#include "RenderWindowFixtures.h"
#include "ScreenManageDialogFixtures.h"
#include "TableTranslator.h"
#include "TestEnvironment.h"
#include "TodaysLog.h"

#include <D3D11TestHooks.h>
#include <HTools.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <tuple>

using Lumo::HSimulativeArea;
using Lumo::HSimulativeScreen;
using Lumo::HSimulativeSubScreen;

namespace {

// After C++ escaping this is the device name \\.\DISPLAY1. The fixture declares its one output
// under the same name, so a port that carries it counts as bound.
const char kDisplay[] = "\\\\.\\DISPLAY1";

// Only the left edge varies: Port(name, device, 2000) covers x from 2000 to 3920 and y from 0 to
// 1080, so ports with different left edges need not overlap.
HSimulativeScreen Port(const QString &name, const QString &device, float left)
{
    HSimulativeScreen port;
    port.name = name;
    port.deviceName = device;
    port.vertex = Quad(left, 0, left + 1920, 1080);
    port.width = 1920;
    port.height = 1080;
    return port;
}

// The index sets both the stored index and the place: index 2 spans x 200 to 290, leaving a gap of
// 10 to its neighbours. The red value is the mark by which Summary tells one record from another.
HSimulativeArea Screen(const QString &name, int index, float red)
{
    HSimulativeArea screen;
    screen.name = name;
    screen.index = index;
    screen.vertex = Quad(100.0f * index, 0, 100.0f * index + 90, 90);
    screen.lineColor[0] = red;
    screen.lineColor[1] = 0.5f;
    screen.lineColor[2] = 0.25f;
    return screen;
}

// What a saved project holds of its screen model, one text per item.
QStringList Summary(const QString &file)
{
    Lumo::HD3DProject project;
    // A failed load yields one item instead of an empty list, so it cannot pass for a project that
    // holds nothing, which some tests expect.
    if (!project.Load(file))
        return {"not loaded"};
    QStringList items;
    for (const HSimulativeScreen &port : project.screens)
        items << "bound " + port.name + " " + port.deviceName;
    // Sub-screens are listed under unbound ports only, indented so that they read as part of the
    // port above them.
    for (const HSimulativeScreen &port : project.unboundScreens) {
        items << "unbound " + port.name;
        for (const HSimulativeSubScreen &sub : port.subScreens)
            items << "  sub " + sub.name;
    }
    // Items keep the order of the file, so comparing two summaries also checks order. The reds in
    // use (1, 0.75, 0.5) are exact in binary and print without rounding noise.
    const auto screens = [&](const char *which, const QList<HSimulativeArea> &list) {
        for (const HSimulativeArea &screen : list)
            items << QString("%1 %2 #%3 red %4").arg(which, screen.name).arg(screen.index).arg(screen.lineColor[0]);
    };
    screens("mapping", project.mappingAreas);
    screens("layout", project.areas);
    return items;
}

// Fixture for the dialog's tests: it supplies the one display, a standard project to load, and the
// means to act on the dialog while its modal loop is running.
class ScreenManageDialogTest : public ScreenDialogTest
{
protected:
    // The 320 x 180 size matters later: the preview test expects a texture of just these measures.
    void SetUp() override { Prepare({{kDisplay, QRect(0, 0, 320, 180), true}}, "screen-dialog-"); }

    // A bound port, an unbound port with a sub-screen and three screens.
    QString WriteProject()
    {
        Lumo::HD3DProject project;
        project.screens = {Port("Main", kDisplay, 0)};
        // This device text is the English entry for an unbound port, the first one in the display
        // combo box, rather than the name of an output.
        HSimulativeScreen spare = Port("Spare", "Cancel the binding", 2000);
        HSimulativeSubScreen sub;
        sub.name = "Left half";
        // The vertex lies in canvas coordinates, from the port's left edge at 2000 to its middle
        // at 2960, while pixelRect counts from the port's own corner: 0 to 960.
        sub.vertex = Quad(2000, 0, 2960, 1080);
        sub.pixelRect = QRect(0, 0, 960, 1080);
        spare.subScreens = {sub};
        project.unboundScreens = {spare};
        project.mappingAreas = {Screen("Hall", 0, 1.0f), Screen("Stage", 1, 0.75f), Screen("Door", 2, 0.5f)};
        project.areas = project.mappingAreas;
        const QString file = folder + "/show.lmpp";
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and does not
        // compile in a function that returns a QString.
        EXPECT_TRUE(project.Save(file));
        return file;
    }

    // Runs the dialog and does `inside` once its loop runs and the queued rows are in.
    static int Run(ScreenDialogProbe &dialog, const QString &projectFile, const std::function<void()> &inside)
    {
        // A zero timer fires only once an event loop turns, which here is the one inside
        // LoadProjectAndExec. Capturing by reference works because Run stays on the stack until
        // that loop ends. `inside` has to close the dialog, or Run does not return.
        QTimer::singleShot(0, &dialog, [&] {
            // Delivers queued calls first, so that `inside` finds the list rows already added.
            QCoreApplication::sendPostedEvents();
            inside();
        });
        return dialog.LoadProjectAndExec(projectFile);
    }

    static void Click(ScreenDialogProbe &dialog, const char *name)
    {
        // The name has to be the object name of an existing button, as the result of findChild is
        // used at once. Like a real click, click() does nothing on a disabled button.
        dialog.findChild<QAbstractButton *>(name)->click();
    }
};

} // namespace

// The nine expected lines are one bound port, one unbound port with its sub-screen, and three
// screens in each of the two lists. A second round on the same dialog catches state that piles up
// or gets lost between openings.
TEST_F(ScreenManageDialogTest, OkSavesPortsSubScreensAndBothScreenListsAlsoAfterAReopen)
{
    const QString file = WriteProject();
    const QStringList want{"bound Main " + QString(kDisplay),
                           "unbound Spare",
                           "  sub Left half",
                           "mapping Hall #0 red 1",
                           "mapping Stage #1 red 0.75",
                           "mapping Door #2 red 0.5",
                           "layout Hall #0 red 1",
                           "layout Stage #1 red 0.75",
                           "layout Door #2 red 0.5"};
    ScreenDialogProbe dialog(file, configFile);
    // Without a canvas OK leaves the file as it is, and the comparison below would then hold
    // although nothing had been saved.
    ASSERT_NE(dialog.mappingManagement_->mainControlWindow_, nullptr);
    EXPECT_EQ(Run(dialog, file, [&] { Click(dialog, "pushButtonOK"); }), 1);
    EXPECT_EQ(Summary(file), want);
    EXPECT_TRUE(dialog.IsLayoutSaved());

    // Opened again, it builds everything anew from the file, and OK drops nothing.
    EXPECT_EQ(Run(dialog, file, [&] { Click(dialog, "pushButtonOK"); }), 1);
    EXPECT_EQ(Summary(file), want);
    auto *ports = dialog.findChild<QListWidget *>("listWidget");
    EXPECT_EQ(ports->count(), 4) << "head, two ports, one sub-screen";
    EXPECT_EQ(dialog.findChild<QListWidget *>("listWidget_2")->count(), 4) << "head and three screens";
}

// Every opening makes the canvases' units again, each with its title: a
// picture that takes long to paint is made once, not at every opening.
TEST_F(ScreenManageDialogTest, OpeningItAgainPaintsNoTitleAgain)
{
    const QString file = WriteProject();
    ScreenDialogProbe dialog(file, configFile);
    EXPECT_EQ(Run(dialog, file, [&] { Click(dialog, "pushButtonCancel"); }), 0);
    // Counted after the first opening, which may still make pictures. The two openings that
    // follow, one ended by OK and one by Cancel, must not move the counter.
    const int made = D3D11Test::SharedSegmentsMade();
    EXPECT_EQ(Run(dialog, file, [&] { Click(dialog, "pushButtonOK"); }), 1);
    EXPECT_EQ(Run(dialog, file, [&] { Click(dialog, "pushButtonCancel"); }), 0);
    EXPECT_EQ(D3D11Test::SharedSegmentsMade(), made);
}

// Without a device its canvases show nothing: OK writes no empty lists over
// the ports and screens the file holds.
TEST_F(ScreenManageDialogTest, CanvasesThatCannotBeMadeLeaveTheLayoutInTheFile)
{
    const QString file = WriteProject();
    const QStringList before = Summary(file);
    // Has to precede the constructor, where the canvases are made. The count of 1000 is far above
    // what the test needs, so that later attempts during the two runs fail as well.
    D3D11Test::FailNextCalls("D3D11CreateDevice", E_FAIL, 1000);
    ScreenDialogProbe dialog(file, configFile);
    ASSERT_EQ(dialog.mappingManagement_->mainControlWindow_, nullptr);
    ASSERT_EQ(dialog.layoutManagement_.mainControlWindow_, nullptr);
    for (const char *button : {"pushButton_Application", "pushButtonOK"}) {
        SCOPED_TRACE(button);
        // The result is ignored because it depends on the button: one pass may end through Cancel,
        // the other through OK.
        Run(dialog, file, [&] {
            Click(dialog, button);
            // A button that leaves the dialog open would keep the loop running, so Cancel ends it;
            // if the button has closed it already, nothing more is pressed.
            if (dialog.isVisible())
                Click(dialog, "pushButtonCancel");
        });
        EXPECT_EQ(Summary(file), before);
    }
}

// Each case makes the destination impossible to write, then presses OK and Application in one
// opening. Both must report the failure, keep the dialog open and announce nothing.
TEST_F(ScreenManageDialogTest, ASaveThatFailsKeepsTheDialogOpenAndTheOldFile)
{
    // `destination` does two jobs: it puts the obstacle in place and returns the path to save to.
    // `needsPermissions` marks a case that relies on permission bits, which do not stop root.
    struct Case {
        const char *name;
        bool needsPermissions;
        std::function<QString(const QString &)> destination;
    };
    const Case cases[] = {
        {"a read-only folder", true,
         [](const QString &file) {
             // Read and execute without write: files in the folder can still be opened, but none
             // can be created or replaced there.
             QFile::setPermissions(QFileInfo(file).absolutePath(), QFile::ReadOwner | QFile::ExeOwner);
             return file;
         }},
        {"below a plain file", false, [](const QString &file) { return file + "/inside.lmpp"; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = WriteProject();
        QFile original(file);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // The bytes are taken before the obstacle is set up, to be compared with the file after
        // both failed saves.
        const QByteArray before = original.readAll();
        original.close();
        // Called only after the project is written and read, since it may take away the write
        // permission that WriteProject needs.
        const QString destination = c.destination(file);
        // If the folder still counts as writable after its write bit was removed, this user is not
        // bound by permissions and the case cannot fail as intended.
        if (c.needsPermissions && QFileInfo(QFileInfo(file).absolutePath()).isWritable()) {
            // Root writes everywhere; the other case shows the failure then.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            continue;
        }
        ScreenDialogProbe dialog(destination, configFile);
        QSignalSpy applied(&dialog, &HScreenManageDialog::signalApplication);
        bool openAfterOk = false, openAfterApplication = false;
        const int result = Run(dialog, destination, [&] {
            Click(dialog, "pushButtonOK");
            // Visibility is noted inside the loop, because Cancel hides the dialog before the
            // checks run.
            openAfterOk = dialog.isVisible();
            Click(dialog, "pushButton_Application");
            openAfterApplication = dialog.isVisible();
            Click(dialog, "pushButtonCancel");
        });
        // Restored before the checks: a failing ASSERT leaves the test at once and would otherwise
        // leave a read-only folder behind. The next case also writes its project there.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(openAfterOk);
        EXPECT_TRUE(openAfterApplication);
        EXPECT_EQ(applied.count(), 0);
        EXPECT_FALSE(dialog.IsLayoutSaved());
        // One message for OK and one for Application.
        ASSERT_EQ(dialog.messages.size(), 2);
        EXPECT_TRUE(dialog.messages[0].contains(QDir::toNativeSeparators(destination))) << dialog.messages[0].toStdString();
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(original.readAll(), before);
        original.close();
    }
}

// With an empty path the dialog chooses the file itself. It still counts as a new project after
// saving, so this file does not become the user's project.
TEST_F(ScreenManageDialogTest, WithoutAProjectTheLayoutGoesToTheConfigurationFolder)
{
    ScreenDialogProbe dialog(QString(), configFile);
    EXPECT_TRUE(dialog.IsNewProject());
    QSignalSpy applied(&dialog, &HScreenManageDialog::signalApplication);
    // Application saves and leaves the dialog open, so OK can follow in the same run. The signal
    // is nevertheless expected once for the two buttons, with the path as its first argument.
    EXPECT_EQ(Run(dialog, QString(), [&] {
                  Click(dialog, "pushButton_Application");
                  Click(dialog, "pushButtonOK");
              }),
              1);
    const QString want = Lumo::HTools::AppConfigLocation() + "/tempProject.lmpp";
    EXPECT_EQ(dialog.GetProjectFile(), want);
    EXPECT_TRUE(QFile::exists(want));
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied.at(0).at(0).toString(), want);
    EXPECT_TRUE(dialog.IsNewProject());
}

// The keys the owner of a project writes, which the screen manager never touches.
Lumo::HD3DProject OwnersProject()
{
    Lumo::HD3DProject project;
    project.projectBaseInfo.SetId("venue-id");
    project.projectBaseInfo.SetName("Venue");
    Lumo::HPlanList plan;
    plan.SetId("plan-a");
    plan.SetName("example plan");
    project.planList << plan;
    project.zoomStep = 5;
    return project;
}

// Reads back just the keys that OwnersProject sets, as one line. With that project alone the
// result is "venue-id Venue [plan-a] zoom 5"; a second plan is added after a comma.
QString OwnersKeys(const QString &file)
{
    Lumo::HD3DProject project;
    if (!project.Load(file))
        return "not loaded";
    QStringList plans;
    for (const Lumo::HPlanList &plan : project.planList)
        plans << plan.GetId();
    return QString("%1 %2 [%3] zoom %4")
        .arg(project.projectBaseInfo.GetId(), project.projectBaseInfo.GetName(), plans.join(','))
        .arg(project.zoomStep);
}

// OK has to put its screens into the project as it stands on disk at that moment. A copy kept from
// the opening would undo what the owner wrote in between.
TEST_F(ScreenManageDialogTest, OkChangesOnlyTheScreensOfTheProjectAsItStandsAtTheSave)
{
    // plan-b is written only after the dialog was opened or made, so finding it at the end shows
    // that the save started from the newer file.
    const QString want = "venue-id Venue [plan-a,plan-b] zoom 5";
    {
        SCOPED_TRACE("a project saved before, whose owner saves it again while the dialog is open");
        const QString file = WriteProject();
        ScreenDialogProbe dialog(file, configFile);
        QSignalSpy missing(&dialog, &HScreenManageDialog::ProjectFileMissingSignal);
        EXPECT_EQ(Run(dialog, file,
                      [&] {
                          Lumo::HD3DProject owners = OwnersProject();
                          Lumo::HD3DProject onDisk;
                          ASSERT_TRUE(onDisk.Load(file));
                          // Only the bound ports are carried over, so at the time of OK the file
                          // lacks the unbound port and both screen lists. The nine summary lines
                          // expected afterwards (1 + 1 + 1 + 3 + 3) can therefore only come from
                          // the dialog.
                          owners.screens = onDisk.screens;
                          Lumo::HPlanList second;
                          second.SetId("plan-b");
                          owners.planList << second;
                          ASSERT_TRUE(owners.Save(file));
                          Click(dialog, "pushButtonOK");
                      }),
                  1);
        EXPECT_EQ(OwnersKeys(file), want);
        EXPECT_EQ(Summary(file).size(), 9) << Summary(file).join('\n').toStdString();
        // The owner is asked to write the file only when there is none.
        EXPECT_EQ(missing.count(), 0);
    }
    {
        SCOPED_TRACE("a project never saved: its owner writes it when asked");
        const QString file = folder + "/never-saved.lmpp";
        ScreenDialogProbe dialog(file, configFile);
        // A lambda connected without a context object runs directly within the emit, so the file
        // is on disk by the time the dialog carries on with its save.
        QObject::connect(&dialog, &HScreenManageDialog::ProjectFileMissingSignal, [](const QString &asked) {
            Lumo::HD3DProject owners = OwnersProject();
            Lumo::HPlanList second;
            second.SetId("plan-b");
            owners.planList << second;
            // The dialog opened before it was written: what it shows is the layout.
            owners.screens = {Port("Stale", kDisplay, 0)};
            owners.Save(asked);
        });
        EXPECT_EQ(Run(dialog, file, [&] { Click(dialog, "pushButtonOK"); }), 1);
        EXPECT_EQ(OwnersKeys(file), want);
        // The "Stale" port is gone because the dialog showed no ports or screens. An unreadable
        // file would give "not loaded" here, so the empty list also proves that the project loads.
        EXPECT_EQ(Summary(file), QStringList());
    }
}

TEST_F(ScreenManageDialogTest, AProjectFileThatCannotBeReadIsSaidAndKept)
{
    const QString file = WriteProject();
    ScreenDialogProbe dialog(file, configFile);
    // Cut off in the middle of a string, so no JSON parser can accept it.
    const QByteArray damaged = "{\"projectBaseInfo\": {\"name\": \"Ven";
    const int result = Run(dialog, file, [&] {
        // The damage is done after the dialog has loaded the good file, so it is the reading at
        // the save that fails. WriteOnly truncates, leaving exactly the damaged bytes.
        QFile cut(file);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(damaged);
        cut.close();
        Click(dialog, "pushButtonOK");
        // Ends the loop, as OK is expected to save nothing and stay open.
        Click(dialog, "pushButtonCancel");
    });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_TRUE(dialog.messages[0].contains(QDir::toNativeSeparators(file))) << dialog.messages[0].toStdString();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Even damaged content is not overwritten, since it may be all that is left of the owner's
    // data.
    EXPECT_EQ(kept.readAll(), damaged);
}

// QDialog by default rejects on Escape, which would also give 0. Visibility is therefore read
// after the key and before the button, to tell an ignored Escape from a Cancel.
TEST_F(ScreenManageDialogTest, EscapeLeavesItOpenOkEndsWithOneCancelAndCloseWithZero)
{
    const QString file = WriteProject();
    ScreenDialogProbe dialog(file, configFile);
    const std::pair<const char *, int> cases[] = {{"pushButtonOK", 1}, {"pushButtonCancel", 0}, {"closeBtn", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        bool openAfterEscape = false;
        EXPECT_EQ(Run(dialog, file,
                      [&] {
                          QTest::keyClick(&dialog, Qt::Key_Escape);
                          openAfterEscape = dialog.isVisible();
                          Click(dialog, c.first);
                      }),
                  c.second);
        EXPECT_TRUE(openAfterEscape);
        EXPECT_FALSE(dialog.isVisible());
    }
}

// ValidateName returns an empty string for a good name and the message to show for a bad one.
TEST_F(ScreenManageDialogTest, NamesAreCheckedForLengthBlanksCharactersAndDuplicates)
{
    const QString file = WriteProject();
    ScreenDialogProbe dialog(file, configFile);
    // The units exist without opening the dialog, so Hall, Stage and Door are the names already
    // taken.
    const auto units = dialog.mappingManagement_->GetAreaUnits();
    const QString ideographs = QString(QChar(0x4E00)) + "9";
    // The cases sit on the borders of the rules: 45 characters pass and 50 fail, "Hall" is taken
    // while "hall" differs by case, and an ideograph is allowed while the full-width brackets
    // U+FF08 and U+FF09 are not.
    const std::pair<QString, QString> cases[] = {
        {"A_b-c.d", ""},
        {"ab:c", "The name cannot contain the following illegal characters."},
        {QString(50, 'x'), "The name cannot exceed the maximum length of 45 characters."},
        {QString(45, 'x'), ""},
        {"", "The name cannot be left blank."},
        {"Hall", "The name already exists."},
        {"hall", ""},
        {ideographs, ""},
        {QString(QChar(0xFF08)) + "a" + QChar(0xFF09), "The name cannot contain the following illegal characters."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HScreenManageDialog::ValidateName(c.first, units), c.second) << c.first.toStdString();
}

// The gaps are at the start of each range: ports 2 and 3 leave the number 1 free, and screen
// indexes 1 and 3 leave 0. Appending after the highest number would fail here.
TEST_F(ScreenManageDialogTest, NewPortsAndScreensTakeTheFirstFreeNameAndIndexWithinTheLimit)
{
    Lumo::HD3DProject project;
    HSimulativeScreen second = Port("New Monitor2", kDisplay, 0), third = Port("New Monitor3", kDisplay, 2000);
    project.screens = {second, third};
    // Only the mapping list is filled. That the layout canvas holds three units at the end shows
    // that it received these two as well as the added one.
    project.mappingAreas = {Screen("One", 1, 1.0f), Screen("Three", 3, 1.0f)};
    const QString file = folder + "/names.lmpp";
    ASSERT_TRUE(project.Save(file));
    Lumo::HSysConfigInfo config;
    // Two loaded screens leave room for exactly one more, so the second addition below meets the
    // limit.
    config.maxScreenCount = 3;
    ASSERT_TRUE(config.Save(configFile));
    ScreenDialogProbe dialog(file, configFile);
    HD3DDScreenManagement &mapping = *dialog.mappingManagement_;

    // The slots are called by name through the meta-object. A wrong name is no compile error; it
    // would show in the count that follows.
    QMetaObject::invokeMethod(&dialog, "DisplayPortAddSlot");
    ASSERT_EQ(mapping.GetScreenUnits().size(), 3u);
    EXPECT_EQ(mapping.GetScreenUnits().back()->GetName(), "New Monitor1");

    QMetaObject::invokeMethod(&dialog, "AreaAddSlot");
    ASSERT_EQ(mapping.GetAreaUnits().size(), 3u);
    Lumo::HSimulativeAreaUnit *added = mapping.GetAreaUnits().back();
    EXPECT_EQ(added->GetState()->index, 0);
    EXPECT_EQ(added->GetName(), "Screen1");
    const DirectX::XMFLOAT4 red = added->GetLineColor();
    EXPECT_FLOAT_EQ(red.x, 250.0f / 255.0f) << "the first palette colour no screen wears";
    // The unit on the layout canvas is found by the id of the one on the mapping canvas, so the
    // pair has to share its id.
    EXPECT_EQ(dialog.layoutManagement_.FindAreaUnit(added->GetId())->GetName(), "Screen1") << "mirrored";
    EXPECT_EQ(dialog.findChild<QListWidget *>("listWidget_2")->count(), 4) << "head, two loaded, the new one";
    EXPECT_TRUE(dialog.messages.isEmpty());

    // The refusal must come before either canvas gets a unit, or the two would no longer match.
    QMetaObject::invokeMethod(&dialog, "AreaAddSlot");
    EXPECT_EQ(mapping.GetAreaUnits().size(), 3u) << "the limit is reached";
    EXPECT_EQ(dialog.layoutManagement_.GetAreaUnits().size(), 3u);
    EXPECT_EQ(dialog.messages, QStringList{"The number of screens must not exceed the maximum limit."});
}

// The add-port dialog is a window without a parent; a language switch drops the
// screen management dialog and builds it anew, so each would leave one behind.
TEST_F(ScreenManageDialogTest, TheAddPortDialogGoesWithTheDialog)
{
    // A QPointer turns null when its object is destroyed, so it can be asked after the dialog has
    // left its scope.
    QPointer<HScreenAddDialog> add;
    {
        ScreenDialogProbe dialog(QString(), configFile);
        add = dialog.screenAddDialog_;
        ASSERT_FALSE(add.isNull());
    }
    EXPECT_TRUE(add.isNull());
}

TEST_F(ScreenManageDialogTest, LabelFontsShrinkWithTheNameAndGrowFromEighteenCharacters)
{
    // Each entry is width, character count and expected size. They fit width / (3 x count),
    // rounded down, for short names and width / count for long ones: 1920 / 30 = 64, 1920 / 51 =
    // 37, but 1920 / 24 = 80. No characters give 0 instead of a division by zero, and 2 / 3 rounds
    // down to 0.
    const std::tuple<int, int, int> cases[] = {
        {1920, 10, 64}, {1920, 24, 80}, {3600, 9, 133}, {1920, 8, 80}, {1920, 17, 37}, {1920, 0, 0}, {2, 1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(FloatingWidget::FontPixelSize(std::get<0>(c), std::get<1>(c)), std::get<2>(c))
            << std::get<0>(c) << " pixels, " << std::get<1>(c) << " characters";
}

TEST_F(ScreenManageDialogTest, EachDisplayGetsTheLabelOfTheScreenThatCoversItsPixels)
{
    // Named as the outputs name them, not as the screens are named; the
    // primary display is the second output, so its port is not the first.
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect pixels = screen->geometry();
    // QRect::right() is left + width - 1, so right() + 1 is the first column beyond the screen.
    // The first output thus lies where no screen is, and the second covers the screen exactly.
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(pixels.right() + 1, 0, 320, 180), false},
                               {"\\\\.\\DISPLAY2", pixels, true}});
    ScreenDialogProbe dialog(QString(), configFile);
    ASSERT_EQ(dialog.floatingLabels_.size(), 1) << "no screen shows the first display";
    FloatingWidget *label = dialog.floatingLabels_[0];
    EXPECT_FALSE(label->isVisible());
    // The label is placed by the screen found through its pixels, since the device names here need
    // not match any screen name.
    EXPECT_EQ(label->pos(), screen->geometry().topLeft());
    EXPECT_TRUE(label->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(label->findChild<QLabel *>()->text(), "Main Port1");

    // Without declared outputs the outputs are the screens themselves.
    D3D11Test::DeclareOutputs({});
    // A new dialog is needed, as the first one was built from the outputs declared earlier.
    ScreenDialogProbe listed(QString(), configFile);
    ASSERT_EQ(listed.mappingManagement_->portList_.size(), QGuiApplication::screens().size());
    EXPECT_EQ(listed.floatingLabels_.size(), QGuiApplication::screens().size());
}

// With a maximum of 3 and five screens per list, two records in each list have no unit on a
// canvas. They must be held aside and written back on OK, or saving would silently delete them.
TEST_F(ScreenManageDialogTest, ScreensPastTheMaximumStayInTheFileThroughOpenAndOk)
{
    Lumo::HD3DProject project;
    project.screens = {Port("Main", kDisplay, 0)};
    for (int k = 0; k < 5; ++k) {
        // The lists differ in red, 1 against 0.5, so a record written back into the wrong list
        // would show in the summary.
        project.mappingAreas << Screen(QString("Hall%1").arg(k), k, 1.0f);
        project.areas << Screen(QString("Hall%1").arg(k), k, 0.5f);
    }
    const QString file = folder + "/crowded.lmpp";
    ASSERT_TRUE(project.Save(file));
    Lumo::HSysConfigInfo config;
    config.maxScreenCount = 3;
    ASSERT_TRUE(config.Save(configFile));
    const QStringList want = Summary(file);

    ScreenDialogProbe dialog(file, configFile);
    EXPECT_EQ(dialog.mappingManagement_->GetAreaUnits().size(), 3u) << "the canvases show the maximum";
    EXPECT_EQ(dialog.layoutManagement_.GetAreaUnits().size(), 3u);
    EXPECT_EQ(Run(dialog, file, [&] { Click(dialog, "pushButtonOK"); }), 1);
    EXPECT_EQ(Summary(file), want);
    // Opened again, the file is loaded anew: still all ten.
    EXPECT_EQ(Run(dialog, file, [&] { Click(dialog, "pushButtonOK"); }), 1);
    EXPECT_EQ(Summary(file), want);

}

// Past the maximum: a layout list shorter than the mapping list keeps its own
// records, a new screen takes no name a waiting screen has, and "Delete all"
// takes the waiting screens too.
TEST_F(ScreenManageDialogTest, ScreensPastTheMaximumKeepTheirPlaceLendNoNameAndGoWithDeleteAll)
{
    Lumo::HD3DProject project;
    project.screens = {Port("Main", kDisplay, 0)};
    // With a maximum of 3 the three halls get units, while Screen1 and Screen2 wait outside the
    // canvases with the very names a new screen would try first.
    const QStringList names = {"Hall0", "Hall1", "Hall2", "Screen1", "Screen2"};
    for (int k = 0; k < names.size(); ++k) {
        project.mappingAreas << Screen(names[k], k, 1.0f);
        // The layout list ends one record earlier than the mapping list, so the waiting records of
        // the two lists cannot simply be paired up.
        if (k < 4)
            project.areas << Screen(names[k], k, 0.5f);
    }
    const QString file = folder + "/crowded.lmpp";
    ASSERT_TRUE(project.Save(file));
    Lumo::HSysConfigInfo config;
    config.maxScreenCount = 3;
    ASSERT_TRUE(config.Save(configFile));

    ScreenDialogProbe dialog(file, configFile);
    EXPECT_EQ(Run(dialog, file, [&] { Click(dialog, "pushButtonOK"); }), 1);
    const QStringList layout = Summary(file).filter(QRegularExpression("^layout "));
    EXPECT_EQ(layout.size(), 4) << layout.join("|").toStdString();
    // Had the waiting record been copied from the mapping list, its red would be 1, and the count
    // above would be 5.
    EXPECT_EQ(layout.last(), "layout Screen1 #3 red 0.5") << "the layout's own record waits unchanged";

    QString added;
    EXPECT_EQ(Run(dialog, file, [&] {
        // Takes Hall2 off the canvases, which brings the shown count below the maximum so that
        // AddScreen has room.
        dialog.RemoveAreaItem(dialog.mappingManagement_->GetAreaUnits()[2]->GetId());
        Lumo::HSimulativeArea record;
        record.vertex = Quad(0, 0, 100, 100);
        // AddScreen fills in the record it is given, so the chosen name can be read from it
        // afterwards. Screen1 and Screen2 belong to waiting screens, which leaves Screen3.
        ASSERT_TRUE(dialog.AddScreen(record, false));
        added = record.name;
        Click(dialog, "pushButtonOK");
    }), 1);
    EXPECT_EQ(added, "Screen3");

    EXPECT_EQ(Run(dialog, file, [&] {
        dialog.DeleteAll();
        Click(dialog, "pushButtonOK");
    }), 1);
    // An empty summary means that the port "Main" went too, not only the shown and the waiting
    // screens.
    EXPECT_EQ(Summary(file), QStringList()) << Summary(file).join("|").toStdString();
}

// Follows a picture from an area unit of the program canvas into the dialog's layout canvas, and
// reads the preview's texture back to check its place, size and colours.
TEST_F(ScreenManageDialogTest, TheLayoutCanvasPreviewsTheProgramAreasPicture)
{
    MainCanvasFixtures::TestCanvas program(TestEnvironment::AppDir());
    const DXGI_OUTPUT_DESC output = MainCanvasFixtures::Output(0, 0, 640, 360);
    ASSERT_EQ(program.Init(RenderWindowFixtures::TestWindowHandle(), nullptr, &output, false), S_OK);
    auto *area = new Lumo::IHD3DAreaUnit(1);
    ASSERT_TRUE(area->Init(nullptr, 640, 360, program.d3d.device, program.d3d.context, program.deviceLock, 0));
    // 160 x 90 at (400, 350). The preview is expected at (100, 50), so the margin taken off is 300
    // in each direction.
    DirectX::XMFLOAT4X4 corners = MainCanvasFixtures::Quad(400, 350, 560, 440);
    ASSERT_TRUE(area->UpdateAreaSize(&corners, true, false));
    QImage picture(64, 36, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Left half red and right half blue, so a mirrored picture or swapped colour channels would be
    // noticed.
    for (int y = 0; y < 36; ++y)
        for (int x = 32; x < 64; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    area->UpdateTexture(picture);
    program.SetUnitItems({area});
    // The area has to be drawn once before the preview is taken, and drawing uses the shared
    // device context, hence the lock.
    program.deviceLock->LockRun([&] { program.RenderFrame({area}, {}, 0, false); });

    ScreenDialogProbe dialog(WriteProject(), configFile, &program);
    dialog.PreviewContent();
    Lumo::HD3DScreenWindows &layout = *dialog.layoutManagement_.mainControlWindow_;
    ASSERT_EQ(layout.referenceUnitCount, 1);
    Lumo::IHD3DAreaUnit *preview = layout.referenceUnits[0];
    const DirectX::XMFLOAT4X4 placed = preview->GetVertex();
    EXPECT_EQ(std::make_pair(placed.m[0][0], placed.m[0][1]), std::make_pair(100.0f, 50.0f)) << "less the margin";
    // The preview's content is read only after the layout canvas has drawn a frame with it.
    layout.RenderFrame();
    const Lumo::IHD3DAreaUnitBase::ContentSource source = preview->GetContentSource();
    ASSERT_GT(source.viewCount, 0);
    const D3D11Test::PlaneTexels texels = D3D11Test::ReadView(source.views[0]);
    ASSERT_EQ(std::make_pair(texels.width, texels.height), std::make_pair(320, 180)) << "the display's size";
    const auto colour = [&](int x, int y) {
        // Rows follow each other without padding: at (40, 90) in a texture 320 wide the texel
        // number is 90 x 320 + 40 = 28840, to be multiplied by the bytes per texel.
        const std::uint8_t *texel = texels.bytes.data() + (std::size_t(y) * texels.width + x) * texels.bytesPerTexel;
        // The preview unit keeps the bytes of a 32-bit ARGB picture: blue, green, red, alpha.
        return QColor(texel[2], texel[1], texel[0]);
    };
    // Both points lie well away from the seam at x = 160, where scaling may blend the two colours.
    EXPECT_EQ(colour(40, 90), QColor(Qt::red));
    EXPECT_EQ(colour(280, 90), QColor(Qt::blue));
}

// Despite the method's name, the direction checked is red-first bytes in and blue-first bytes out:
// FF 00 00 FF becomes 00 00 FF FF, which is how an ARGB32 picture stores opaque red on a
// little-endian machine.
TEST_F(ScreenManageDialogTest, TheRedBlueSwapTurnsReadBackBytesIntoArgbPixels)
{
    QImage read(1, 1, QImage::Format_RGBA8888);
    const uchar bytes[4] = {0xFF, 0x00, 0x00, 0xFF};
    std::memcpy(read.scanLine(0), bytes, 4);
    const QImage swapped = ScreenDialogProbe::ConvertBgraToRgba(read);
    const uchar *out = swapped.constScanLine(0);
    EXPECT_EQ(std::vector<int>(out, out + 4), (std::vector<int>{0x00, 0x00, 0xFF, 0xFF}));
    EXPECT_EQ(swapped.pixelColor(0, 0), QColor(Qt::red)) << "read back red stays red";
}

TEST_F(ScreenManageDialogTest, ControlPlusAndMinusZoomTheCanvasThePointerEnteredLast)
{
    ScreenDialogProbe dialog(WriteProject(), configFile);
    HD3DDScreenManagement &mapping = *dialog.mappingManagement_, &layout = dialog.layoutManagement_;
    const float mappingStart = mapping.GetWindowScaleIndex(), layoutStart = layout.GetWindowScaleIndex();
    // Control stays down until the release further on, so the keys in between arrive as they would
    // from a user holding it.
    QTest::keyPress(&dialog, Qt::Key_Control);
    QTest::keyClick(&dialog, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(mapping.GetWindowScaleIndex(), mappingStart) << "the pointer entered no canvas yet";

    QEvent enter(QEvent::Enter);
    // The signal is emitted by hand, so no real pointer has to move. The name with the trailing
    // underscore is the layout canvas, the one without is the mapping canvas.
    emit dialog.findChild<HD3dWidget *>("d3dMainWindow_")->Signal_enterEvent(&enter);
    QTest::keyClick(&dialog, Qt::Key_Equal, Qt::ControlModifier);
    // Equal and Plus both zoom in, since on many keyboards they share a key; together they make
    // two steps.
    QTest::keyClick(&dialog, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(layout.GetWindowScaleIndex(), layoutStart + 2);
    emit dialog.findChild<HD3dWidget *>("d3dMainWindow")->Signal_enterEvent(&enter);
    QTest::keyClick(&dialog, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(mapping.GetWindowScaleIndex(), mappingStart + 1);
    QTest::keyRelease(&dialog, Qt::Key_Control);
    QTest::keyClick(&dialog, Qt::Key_Equal);
    EXPECT_EQ(mapping.GetWindowScaleIndex(), mappingStart + 1) << "without Control";
    QTest::keyPress(&dialog, Qt::Key_Control);
    QTest::keyClick(&dialog, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(mapping.GetWindowScaleIndex(), mappingStart);
}

TEST_F(ScreenManageDialogTest, APortsBindingDoesNotFollowTheInterfaceLanguage)
{
    // Files written before hold the unbound text of the language of the day,
    // one of them even among the bound ports.
    Lumo::HD3DProject project;
    // "Moved" sits among the bound ports although its device text is the Chinese one for unbound.
    // After a save it is expected among the unbound ports.
    project.screens = {Port("Main", kDisplay, 0), Port("Moved", QString::fromUtf8("取消绑定"), 4000)};
    project.unboundScreens = {Port("English", "Cancel the binding", 2000)};
    const QString file = folder + "/languages.lmpp";
    ASSERT_TRUE(project.Save(file));
    const QStringList want{"bound Main " + QString(kDisplay), "unbound English", "unbound Moved"};
    // The languages alternate and each pass loads what the one before saved, so a file written in
    // one language is always read in the other from the second pass on.
    for (const bool chinese : {false, true, false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        // Declared before the dialog and so destroyed after it: the translation is in force for
        // the dialog's whole life.
        std::unique_ptr<ChineseCatalogues> catalogues;
        if (chinese) {
            catalogues = std::make_unique<ChineseCatalogues>();
            ASSERT_TRUE(catalogues->loaded);
        }
        // A dialog made in each language.
        ScreenDialogProbe dialog(file, configFile);
        EXPECT_EQ(Run(dialog, file, [&] { Click(dialog, "pushButtonOK"); }), 1);
        QStringList got = Summary(file);
        // Sorted, because the test is about which ports are bound and not about their order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
    }
    SCOPED_TRACE("a port unbound in Chinese, then saved in English");
    {
        ChineseCatalogues catalogues;
        ScreenDialogProbe dialog(file, configFile);
        Run(dialog, file, [&] {
            for (Lumo::HSimulativeScreenUnit *port : dialog.mappingManagement_->GetScreenUnits()) {
                if (static_cast<HSimulativeStateModel *>(port->GetState())->name == "Main")
                    dialog.mappingManagement_->SelectUnit(port->GetId(), true);
            }
            // Entry 0 of the display choice is the one that removes the binding.
            dialog.BindSelectedPort(0);
            Click(dialog, "pushButtonOK");
        });
    }
    // The Chinese catalogues went with the block above, so this dialog reads in English what was
    // unbound in Chinese, and its own save must keep "Main" unbound.
    ScreenDialogProbe english(file, configFile);
    Run(english, file, [&] { Click(english, "pushButtonOK"); });
    QStringList got = Summary(file);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, QStringList({"unbound English", "unbound Main", "unbound Moved"}));
}

// What the operator can read in a window: the texts and tool tips of its shown
// parts and its menus, after each part's kind and name, in an order of their own.
QStringList ShownTexts(QWidget &window)
{
    QStringList texts;
    QString name;
    // `name` is captured by reference, so a text gets the prefix of the part being visited at the
    // time of the call.
    const auto add = [&](const QString &text) {
        if (!text.isEmpty())
            texts << name + text;
    };
    QList<QWidget *> parts = window.findChildren<QWidget *>();
    // findChildren returns descendants only, so the window is added for its own tool tip.
    parts.prepend(&window);
    for (QWidget *part : parts) {
        // Skips parts that belong to another window, such as a child dialog or a menu, and parts
        // that are hidden. isVisibleTo also works for a window that is not itself shown, as with
        // the add-port dialog.
        if (part->window() != &window || !(part == &window || part->isVisibleTo(&window)))
            continue;
        name = QString(part->metaObject()->className()) + " " + part->objectName() + ": ";
        add(part->toolTip().isEmpty() ? QString() : "tip " + part->toolTip());
        if (auto *label = qobject_cast<QLabel *>(part))
            add(label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(part))
            add(button->text());
        if (auto *combo = qobject_cast<QComboBox *>(part)) {
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i));
        }
        if (auto *table = qobject_cast<QTableWidget *>(part)) {
            for (int column = 0; column < table->columnCount(); ++column) {
                if (QTableWidgetItem *head = table->horizontalHeaderItem(column))
                    add("head " + head->text());
                // A cell without an item is written as "-", so a missing item can be told from an
                // item with an empty text, which is dropped.
                for (int row = 0; row < table->rowCount(); ++row)
                    add(table->item(row, column) ? table->item(row, column)->text() : "-");
            }
        }
    }
    name = "menu: ";
    // A menu is a window of its own and was passed over by the loop above, so its actions are read
    // here.
    for (QMenu *menu : window.findChildren<QMenu *>()) {
        for (QAction *action : menu->actions())
            add(action->text());
    }
    // Two dialogs may create their parts in a different order; sorting leaves only differences in
    // the texts.
    texts.sort();
    return texts;
}

// The dialog is kept over a language switch: at its next opening it reads as
// one made in the new language.
TEST_F(ScreenManageDialogTest, KeptOverALanguageSwitchItReadsAsOneMadeInTheNewLanguage)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    D3D11Test::DeclareOutputs({{kDisplay, screen->geometry(), true},
                               {"\\\\.\\DISPLAY2", QRect(screen->geometry().right() + 1, 0, 1280, 1024), false}});
    const QString file = WriteProject();
    // Selecting a port makes the dialog show that port's properties, so their texts are compared
    // too; the posted events bring the panel up to date first.
    const auto selectPort = [](ScreenDialogProbe &dialog) {
        dialog.mappingManagement_->SelectUnit(dialog.mappingManagement_->GetScreenUnits()[0]->GetId(), true);
        QCoreApplication::sendPostedEvents();
    };
    ScreenDialogProbe kept(file, configFile);
    // Opened once in English before the switch, so texts set at the first opening are put to the
    // test as well.
    Run(kept, file, [&] {
        selectPort(kept);
        Click(kept, "pushButtonCancel");
    });
    // Both dialogs go through exactly the same steps, so any difference in the result comes from
    // how their texts were set.
    const auto read = [&](ScreenDialogProbe &dialog) {
        QStringList texts;
        Run(dialog, file, [&] {
            selectPort(dialog);
            texts = ShownTexts(dialog) + ShownTexts(*dialog.screenAddDialog_);
            for (FloatingWidget *label : dialog.floatingLabels_)
                texts << "on the display: " + label->findChild<QLabel *>()->text();
            Click(dialog, "pushButtonCancel");
        });
        return texts;
    };
    const QStringList english = read(kept);

    ChineseCatalogues catalogues;
    ASSERT_TRUE(catalogues.loaded);
    // Qt posts the language change to the windows instead of applying it at once. Without this
    // call the kept dialog might still hold its English texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    ScreenDialogProbe made(file, configFile);
    const QStringList chinese = read(made);
    // Guards the final comparison: if the switch had no effect, both dialogs would read the same
    // English and the test would prove nothing.
    EXPECT_TRUE(chinese.contains("on the display: " + QString::fromUtf8("主端口1"))) << chinese.join("\n").toStdString();
    EXPECT_NE(chinese, english);
    // Line by line, so that a failure shows what differs.
    EXPECT_EQ(read(kept).join("\n").toStdString(), chinese.join("\n").toStdString());
}

TEST_F(ScreenManageDialogTest, TextsComeFromTheDialogsCatalogue)
{
    // The first argument is the translation context, so only texts looked up under that context
    // are replaced.
    TableTranslator catalogue("HScreenManageDialog", {{"Screen Manage", "Bildschirmverwaltung"},
                                                      {"Cancel the binding", "Bindung aufheben"},
                                                      {"Screen mapping", "Zuordnung"}});
    QCoreApplication::installTranslator(&catalogue);
    ScreenDialogProbe dialog(QString(), configFile);
    // Taken out before the checks. The texts were set while the dialog was being built, and no
    // events run afterwards that could set them again.
    QCoreApplication::removeTranslator(&catalogue);
    EXPECT_EQ(dialog.findChild<QLabel *>("titleLabel")->text(), "Bildschirmverwaltung");
    EXPECT_EQ(dialog.findChild<QComboBox *>("comboBox_Display")->itemText(0), "Bindung aufheben");
    EXPECT_EQ(dialog.findChild<QLabel *>("label_19")->text(), "Zuordnung");
}

// Its layout leaves room for a screen of 1024 x 768, also with a port's properties shown.
TEST_F(ScreenManageDialogTest, ItFitsASmallScreenAlsoWithAPortSelected)
{
    const QString file = WriteProject();
    ScreenDialogProbe dialog(file, configFile);
    const QSize smallScreen(1024, 768);
    QSize bare, withPort;
    Run(dialog, file, [&] {
        // Measured inside the loop, once the rows are in, and again after a selection has brought
        // up the port's properties.
        bare = dialog.minimumSizeHint();
        for (Lumo::HSimulativeScreenUnit *port : dialog.mappingManagement_->GetScreenUnits())
            dialog.mappingManagement_->SelectUnit(port->GetId(), true);
        QCoreApplication::sendPostedEvents();
        withPort = dialog.minimumSizeHint();
        Click(dialog, "pushButtonCancel");
    });
    // expandedTo takes the larger value in each direction, so the result equals the small screen
    // only if width and height both fit: 900 x 800 would give 1024 x 800 and fail.
    EXPECT_TRUE(smallScreen.expandedTo(bare) == smallScreen) << bare.width() << " x " << bare.height();
    EXPECT_TRUE(smallScreen.expandedTo(withPort) == smallScreen) << withPort.width() << " x " << withPort.height();
}
