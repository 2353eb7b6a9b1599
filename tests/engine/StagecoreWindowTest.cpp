/*
 * Drives the main window as its host program does and checks what reaches the engine and what
 * comes back. Commands go in through GeneralCommand, the local socket, buttons, menus or keys; the
 * tests then look at the canvas's areas, the volume and the emitted signals. Each window gets a
 * WindowController through a factory, which puts the canvas on the test's own folder and which the
 * fixture keeps a plain pointer to. Menus and modal dialogs run event loops of their own, so
 * whatever answers them has to be armed before the call that opens them.
 */
#include "HCommandSocketServer.h"
#include "HD3DMainScrollArea.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HD3dWidget.h"
#include "HScalButtonWin.h"
#include "HScreenManageDialog.h"
#include "HSlider.h"
#include "MainCanvasFixtures.h"
#include "ModalDialogs.h"
#include "StagecoreWindow.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <D3D11TestHooks.h>
#include <HBaseCmdType.h>
#include <HD3DProgram.h>
#include <HD3DProject.h>
#include <HLanguageHelper.h>
#include <HLanguageSet.h>
#include <HLengthPrefixedFrame.h>
#include <HMessageBox.h>
#include <HProgramLoad.h>
#include <HProgramSave.h>
#include <HProgramSaveAs.h>
#include <HProjectLoad.h>
#include <HResourceAdd.h>
#include <HResourceEdit.h>
#include <HShortcutKeyEvt.h>
#include <HSysConfigInfo.h>
#include <HSysSettingLoad.h>

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QLocalSocket>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWindow>
#include <areapanels/HAreaCommand.h>
#include <areapanels/IHAreaPlayState.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using Lumo::HBaseCmdType;
using Lumo::StagecoreWindow;

namespace {

// A canvas on the test's application folder whose global volume a test may read.
class WindowCanvas : public Lumo::HD3DMainWindows
{
public:
    // Takes the folder from the controller and does not rely on the working folder.
    WindowCanvas(QObject *parent, float scale, const QString &folder) : HD3DMainWindows(parent, scale, folder) {}
    using HD3DMainWindows::globalVolume;
};

// The window's controller, made on the test's application folder.
class WindowController : public Lumo::HD3DManagement
{
public:
    // The folder must be stored before NewMainCanvas runs, since the canvas is built on it.
    WindowController(QObject *parent, const QString &folder) : HD3DManagement(parent), folder(folder) {}
    // The threads are joined here, while this class's members and overrides still exist; by the
    // time the base destructor runs they are gone.
    ~WindowController() override { JoinRenderThreads(); }
    // The cast holds because NewMainCanvas, the override below, makes a WindowCanvas.
    WindowCanvas *Canvas() const { return static_cast<WindowCanvas *>(mainCanvas); }
    using HD3DManagement::maxZoomIndex;

protected:
    Lumo::HD3DMainWindows *NewMainCanvas() override { return new WindowCanvas(this, GetZoomValue(), folder); }
    // An empty list keeps the controller from depending on the displays of the machine that runs
    // the tests.
    Lumo::DisplayInfos DiscoverDisplays() override { return {}; }

private:
    QString folder;
};

// The window with its protected parts in reach.
class TestWindow : public StagecoreWindow
{
public:
    using StagecoreWindow::StagecoreWindow;
    using StagecoreWindow::CleanD3dWindows;
};

// The texts of a message box's labels.
QStringList LabelTexts(QDialog *dialog)
{
    QStringList texts;
    // findChildren searches the whole tree below the dialog, so a title held in a label is among
    // the texts, next to the message itself.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Reads just the type out of a command's JSON, which is enough to tell the window's events apart
// without building the concrete command class.
int TypeOf(const QString &json)
{
    HBaseCmdType base;
    base.FromJson(json);
    return base.type;
}

class StagecoreWindowTest : public MainCanvasFixtures::MainCanvasTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: the steps below already write into root, and the plugin
        // has to be installed before a window loads resources.
        MainCanvasTest::SetUp();
        InstallFixturePlugin();
        D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 640, 360), true}});
        // The id is what the resource edit test addresses the area by.
        red = WriteResource("red", QSize(40, 30), Qt::red, R"("id":"res-red")");
        // Editing its area is accepted.
        QFile script(root + "/red.edit");
        // The digit and the line feed make two bytes, so a result of 2 means the whole script was
        // written.
        ASSERT_TRUE(script.open(QIODevice::WriteOnly) && script.write("1\n") == 2);
    }

    std::unique_ptr<TestWindow> NewWindow()
    {
        // The lambda stores the controller as the window asks for it, so tests can use it once
        // NewWindow has returned. The window is its parent; the fixture's pointer is therefore
        // good only while that window lives, and a second NewWindow replaces it.
        auto window = std::make_unique<TestWindow>(&playList, nullptr, [this](StagecoreWindow *owner) {
            controller = new WindowController(owner, appFolder);
            return controller;
        });
        return window;
    }

    // A fixture resource whose JSON also holds `extra` (keys and values).
    QString WriteResource(const QString &name, QSize size, Qt::GlobalColor colour, const QString &extra)
    {
        // The plain fixture resource is written first and its JSON is then patched in place.
        const QString lmpr = WriteFixtureResource(name, size, colour);
        QFile file(lmpr);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray json = file.readAll();
        // Position 1 is just behind the opening brace, so {"a":1} with the extra "id":"x" becomes
        // {"id":"x","a":1}. The added comma relies on the object having at least one key already.
        json.insert(1, (extra + ",").toUtf8());
        // The file is emptied before the write, so nothing of the old text stays in front of or
        // behind the new one.
        file.resize(0);
        file.write(json);
        return lmpr;
    }

    QString WriteSettings(const QString &name, const std::function<void(Lumo::HSysConfigInfo &)> &change)
    {
        // Starts from the default settings, so a test names only the values it cares about.
        Lumo::HSysConfigInfo settings;
        change(settings);
        const QString path = root + "/" + name + ".json";
        EXPECT_TRUE(settings.Save(path));
        return path;
    }

    // Handles events until the condition holds, for at most the common patience.
    template<typename Condition>
    static bool Eventually(Condition condition)
    {
        // qWaitFor runs the event loop between its checks, which lets queued signals, timers and
        // deferred deletions take place. It returns false when time runs out, so callers wrap it
        // in an assertion.
        return QTest::qWaitFor(condition, TestPatience::EffectMs);
    }

    template<typename T = QWidget>
    T *Part(StagecoreWindow &window, const char *name)
    {
        // findChild looks through all levels below the window, and the type has to match as well
        // as the object name. A part that is not found is reported under its name.
        T *part = window.findChild<T *>(name);
        EXPECT_NE(part, nullptr) << name;
        return part;
    }

    // Reads the current controller's canvas, so it follows the window made last and needs that
    // window alive.
    std::vector<int> Areas() { return MainCanvasFixtures::UnitIds(*controller->Canvas()); }

    // Has the engine report a right click on the area (0: the canvas) and hands
    // the menu that comes up to `handle`, which must close it.
    void OnMenuFor(int id, const std::function<void(QMenu *)> &handle)
    {
        // The popup's own event loop keeps firing the timer while handle works or the menu closes;
        // the flag makes sure that handle runs once.
        bool handled = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // A popup that is no QMenu is passed over, and the timer looks again on its next turn.
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()); menu && !handled) {
                // Set before the call, since handle may itself run events that bring the timer
                // back in here.
                handled = true;
                handle(menu);
            }
        });
        // The timer has to run before the signal is emitted: the slot may stay inside the menu's
        // loop until the menu is closed. An interval of 0 fires as soon as that loop has nothing
        // else to do.
        poll.start(0);
        emit controller->RClickedSignal(id);
        EXPECT_TRUE(Eventually([&] { return handled; })) << "no menu for " << id;
    }

    // Triggers the entry of the canvas menu with that text.
    void ChooseOnCanvasMenu(const QString &text)
    {
        OnMenuFor(0, [&](QMenu *menu) {
            QAction *chosen = nullptr;
            // Runs through every action and keeps the last one whose text matches.
            for (QAction *action : menu->actions())
                chosen = action->text() == text ? action : chosen;
            // This assertion leaves just the lambda, not the test; the menu would then stay open.
            ASSERT_NE(chosen, nullptr) << text.toStdString();
            EXPECT_TRUE(chosen->isEnabled()) << text.toStdString();
            // The popup is closed before its entry runs, because the entry may open a message box,
            // which would otherwise come up under an open menu.
            menu->close();
            chosen->trigger();
        });
    }

    // The areas' unique ids, by area id.
    QString UuidOf(int id) { return controller->Canvas()->GetUnitItem(id)->GetUniqUuid(); }

    // Windows get its address, so it has to outlive them: a window local to a test body goes
    // before the fixture's members do.
    QTreeWidget playList;
    WindowController *controller = nullptr;
    QString red;
};

} // namespace

TEST_F(StagecoreWindowTest, ResourceDropsLandAtThePointPlusTheScrollOffsets)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    window->show();
    auto *scrollArea = Part<HD3DMainScrollArea>(*window, "d3dMainScrollArea");
    // A scroll bar clamps values to its range. The cases scroll by up to 100, so the test waits
    // until both ranges reach beyond 200 and the offsets arrive unchanged.
    ASSERT_TRUE(Eventually([&] {
        return scrollArea->horizontalScrollBar()->maximum() > 200 && scrollArea->verticalScrollBar()->maximum() > 200;
    }));

    struct Case {
        const char *what;
        int code;
        QPoint point;
        QPoint scroll;
        float scale;
        QString file;
        std::vector<std::pair<float, float>> corners; // empty: no area
    };
    // The picture is 40 by 30. Point (10,20) plus offsets (100,50) gives (110,70), so the area
    // ends at (150,100). At scale 0.5 the corner is divided by the scale, 110/0.5 = 220 and 70/0.5
    // = 140, while the size stays 40 by 30. With x = -150 + 100 = -50 nothing is added. Code 3
    // puts the area at (300,300) whatever the scale, yet a negative x still refuses it.
    const Case cases[] = {
        {"at the point plus the offsets", 2, {10, 20}, {100, 50}, 1.0f, red, MainCanvasFixtures::Rectangle(110, 70, 150, 100)},
        {"in widget pixels", 2, {10, 20}, {100, 50}, 0.5f, red, MainCanvasFixtures::Rectangle(220, 140, 260, 170)},
        {"left of the canvas", 2, {-150, 10}, {100, 0}, 1.0f, red, {}},
        {"a missing file", 2, {10, 20}, {0, 0}, 1.0f, root + "/missing.lmpr", {}},
        {"at the fixed point", 3, {5, 5}, {0, 0}, 0.25f, red, MainCanvasFixtures::Rectangle(300, 300, 340, 330)},
        {"the command's point only for the sign", 3, {-5, 5}, {0, 0}, 0.25f, red, {}},
    };
    for (const Case &c : cases) {
        // Clears the canvas, so the area count below belongs to this case alone.
        controller->RemoveItem(-1, 0, false);
        controller->SetZoomValue(c.scale);
        scrollArea->horizontalScrollBar()->setValue(c.scroll.x());
        scrollArea->verticalScrollBar()->setValue(c.scroll.y());
        Lumo::HResourceAdd add(c.file, Lumo::HQPoint(c.point), c.code);
        // The result is 0 whether or not an area was added, so the canvas has to be looked at to
        // tell the cases apart.
        EXPECT_EQ(window->GeneralCommand(&add), 0) << c.what;
        const std::vector<int> areas = Areas();
        // No corners means a refused drop; continue skips the checks that need an area.
        if (c.corners.empty()) {
            EXPECT_TRUE(areas.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(areas.size(), 1u) << c.what;
        // areas[0] may be read because the assertion above ended the test unless there is exactly
        // one.
        EXPECT_EQ(MainCanvasFixtures::Corners(*controller->Canvas()->GetUnitItem(areas[0])), c.corners) << c.what;
    }
}

TEST_F(StagecoreWindowTest, ALockedCanvasRefusesDropsWithTheLockedMessage)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    // The click goes through the button's own toggle, so the window's lock handling runs as for a
    // user.
    Part<QToolButton>(*window, "toolButtonLock")->click();
    ASSERT_TRUE(Part<QToolButton>(*window, "toolButtonLock")->isChecked());
    // The missing file gets the same locked message, which shows that the lock is asked before the
    // file is looked at.
    for (const QString &file : {red, root + "/missing.lmpr"}) {
        QStringList texts;
        // Made before the command, because the box runs modally inside GeneralCommand and the call
        // returns only when it is answered. A new closer in each round also keeps Seen to that
        // round's box.
        ModalDialogs::Closer closer([&](QDialog *box) {
            texts = LabelTexts(box);
            box->done(1);
        });
        Lumo::HResourceAdd add(file, Lumo::HQPoint(QPoint(10, 10)), HBaseCmdType::ResourceAdd);
        window->GeneralCommand(&add);
        EXPECT_EQ(closer.Seen(), QStringList{"HMessageBox"}) << file.toStdString();
        EXPECT_TRUE(texts.contains("Prompt"));
        EXPECT_TRUE(texts.contains("It is locked,Please Operation it after unlocking"));
    }
    EXPECT_TRUE(Areas().empty());
}

// At an unattended start nobody answers it: the notice must not hold the window.
TEST_F(StagecoreWindowTest, TheNoticeOfAMissingDisplayIsShownAsideWithoutWaiting)
{
    auto window = NewWindow();
    // It is here to catch a modal run: if it sees any dialog, the notice was not shown aside.
    ModalDialogs::Closer closer;
    emit controller->DisplaysMissingSignal({"Port 2 (\\\\.\\DISPLAY2)"});
    // A message box is a top-level window of its own.
    HMessageBox *notice = nullptr;
    ASSERT_TRUE(Eventually([&] {
        // A window that does not match leaves the earlier find in place, so the loop ends with the
        // last visible message box, or null when there is none yet.
        for (QWidget *shown : QApplication::topLevelWidgets())
            notice = shown->isVisible() && qobject_cast<HMessageBox *>(shown) ? qobject_cast<HMessageBox *>(shown) : notice;
        return notice != nullptr;
    }));
    EXPECT_TRUE(closer.Seen().isEmpty()) << "it ran modally";
    EXPECT_FALSE(notice->isModal());
    EXPECT_TRUE(LabelTexts(notice).join('\n').contains("Port 2 (\\\\.\\DISPLAY2)"));
    // The QPointer turns null by itself when the box is destroyed, so it can be asked after the
    // click, when the plain pointer may dangle.
    QPointer<HMessageBox> closed(notice);
    notice->findChild<QPushButton *>()->click();
    EXPECT_TRUE(Eventually([&] { return closed.isNull(); })) << "an answered notice is deleted";
}

TEST_F(StagecoreWindowTest, AResourceEditReturnsTheEnginesResultAndOtherCodesZero)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    // The edits need an area that shows the resource; AddItem returns a positive id when it
    // worked.
    ASSERT_GT(controller->AddItem(red, POINTF{0, 0}, true), 0);
    // The id matches the one written into the red resource, and the script beside it accepts the
    // edit, so the engine's 1 comes through.
    Lumo::HResourceEdit edit("res-red", red);
    EXPECT_EQ(window->GeneralCommand(&edit), 1);
    Lumo::HResourceEdit other("res-other", red);
    EXPECT_EQ(window->GeneralCommand(&other), 0) << "no area shows it";
    // A code the window does not handle and a null command both come back as 0 and not as an
    // error.
    HBaseCmdType unknown(99);
    EXPECT_EQ(window->GeneralCommand(&unknown), 0);
    EXPECT_EQ(window->GeneralCommand(nullptr), 0);
}

TEST_F(StagecoreWindowTest, CommandsReachTheEngineAndItsEventsComeOut)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    QSignalSpy events(window.get(), &StagecoreWindow::GeneralCommandSignal);
    QSignalSpy screens(window.get(), &StagecoreWindow::MainScreenChanged);

    Lumo::HArea area;
    area.lmprFile = red;
    area.scaleVertices = false;
    // 300 to 340 and 300 to 330 match the 40 by 30 picture.
    area.vertex.matrix = MainCanvasFixtures::Quad(300, 300, 340, 330);
    Lumo::HD3DProgram stored;
    stored.SetAreas({area});
    const QString plan = root + "/plan.lmp";
    // The plan has to be on disk before the load command, which carries just its path.
    ASSERT_TRUE(stored.Save(plan));
    Lumo::HProgramLoad load("plan-1", "Plan", plan);
    window->GeneralCommand(&load);
    EXPECT_EQ(Areas().size(), 1u);

    const QString copy = root + "/copy.lmp";
    Lumo::HProgramSave save(copy);
    // Drops the events of the load, so the count after the save is the save's own.
    events.clear();
    EXPECT_EQ(window->GeneralCommand(&save), 1) << "the caller learns that the plan was written";
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(TypeOf(events.at(0).at(0).toString()), HBaseCmdType::ProgramSaveResult);
    EXPECT_TRUE(QFile::exists(copy));

    // Save, and a save without a file, ask the main program to save the plan
    // into the file it chooses, whether the loaded file is there or gone;
    // save-as asks it for a name. None writes.
    QFile written(copy);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The bytes of the first save are kept to show later that none of the asking commands touched
    // the file.
    const QByteArray before = written.readAll();
    written.close();
    // The argument decides the request: 1 raises ProgramSaveAs and 0 raises ProgramSave, as the
    // expected codes in the table below say.
    Lumo::HProgramSaveAs saveInPlace(1);
    Lumo::HProgramSaveAs saveAsNew(0);
    Lumo::HProgramSave saveWithoutAFile("");
    const std::pair<HBaseCmdType *, int> saves[] = {{&saveInPlace, HBaseCmdType::ProgramSaveAs},
                                                     {&saveWithoutAFile, HBaseCmdType::ProgramSaveAs},
                                                     {&saveAsNew, HBaseCmdType::ProgramSave}};
    // false has to come first: the plan file is removed in the second round and not put back.
    for (const bool loadedFileGone : {false, true}) {
        if (loadedFileGone) {
            ASSERT_TRUE(QFile::remove(plan));
        }
        for (const auto &[command, event] : saves) {
            SCOPED_TRACE(command->Serialize().toStdString() + (loadedFileGone ? ", loaded file gone" : ""));
            // Cleared for each command, so event 0 is the one this command raised.
            events.clear();
            EXPECT_EQ(window->GeneralCommand(command), 0);
            ASSERT_EQ(events.count(), 1);
            EXPECT_EQ(TypeOf(events.at(0).at(0).toString()), event);
        }
    }
    // The file is opened anew, so the comparison reads what is on disk after all six commands.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), before);

    // No one can write below a regular file, not even root.
    Lumo::HProgramSave unwritable(copy + "/plan.lmp");
    EXPECT_EQ(window->GeneralCommand(&unwritable), 0);

    // This command leaves the window as a signal of its own, not as a general command, and its
    // argument is 0.
    HBaseCmdType screenChange(HBaseCmdType::MainScreenChanged);
    window->GeneralCommand(&screenChange);
    ASSERT_EQ(screens.count(), 1);
    EXPECT_EQ(screens.at(0).at(0).toInt(), 0);
}

TEST_F(StagecoreWindowTest, TheFirstLoadSetsTheSavedVolumeAndLaterLoadsKeepIt)
{
    struct Case {
        int saved;
        bool mute;
        int slider;
        int engine;
    };
    // A saved 30 is taken as it is. The values -1 and 150 are no percentages and are not pulled to
    // the nearest end either: the expected volumes are 67 and 49. A saved mute gives 0 on the
    // slider and in the engine, although 30 is stored.
    const Case cases[] = {{30, false, 30, 30}, {-1, false, 67, 67}, {150, false, 49, 49}, {30, true, 0, 0}};
    for (const Case &c : cases) {
        // Each case needs a window of its own, since only a window's first load sets the volume.
        auto window = NewWindow();
        ASSERT_NE(controller->Canvas(), nullptr);
        const QString settings = WriteSettings("first", [&](Lumo::HSysConfigInfo &s) {
            s.savedVolume = c.saved;
            s.savedMute = c.mute;
        });
        Lumo::HProjectLoad load(root + "/project.lmpp", settings);
        window->GeneralCommand(&load);
        auto *slider = Part<HSlider>(*window, "volumeSlider");
        EXPECT_EQ(slider->Value(), c.slider) << c.saved;
        EXPECT_EQ(controller->Canvas()->globalVolume, c.engine) << c.saved;

        // 80 appears in none of the cases, so a volume taken over from a later load would show.
        const QString later = WriteSettings("later", [](Lumo::HSysConfigInfo &s) { s.savedVolume = 80; });
        Lumo::HProjectLoad again(root + "/project.lmpp", later);
        window->GeneralCommand(&again);
        // Settings can also be loaded without a project; this way must not reset the volume
        // either.
        Lumo::HSysSettingLoad settingsLoad(later);
        window->GeneralCommand(&settingsLoad);
        EXPECT_EQ(slider->Value(), c.slider) << "kept after a second load";
        EXPECT_EQ(controller->Canvas()->globalVolume, c.engine);
    }
}

TEST_F(StagecoreWindowTest, ClosingSavesVolumeAndMuteOnlyAfterALoad)
{
    const QString settings = WriteSettings("saved", [](Lumo::HSysConfigInfo &s) { s.savedVolume = 30; });
    {
        auto window = NewWindow();
        Lumo::HSysSettingLoad load(settings);
        window->GeneralCommand(&load);
        // 55 differs from the 30 in the file, so the value read back can only come from the
        // slider.
        Part<HSlider>(*window, "volumeSlider")->SetValue(55);
    }
    Lumo::HSysConfigInfo stored;
    ASSERT_TRUE(stored.Load(settings));
    EXPECT_EQ(stored.savedVolume, 55);
    EXPECT_FALSE(stored.savedMute);

    // 12 is neither the earlier 55 nor the 90 set below, so the last check tells an untouched file
    // from both.
    stored.savedVolume = 12;
    ASSERT_TRUE(stored.Save(settings));
    {
        auto window = NewWindow();
        // This window never gets a load command and so has no settings file to write to.
        Part<HSlider>(*window, "volumeSlider")->SetValue(90);
    }
    ASSERT_TRUE(stored.Load(settings));
    EXPECT_EQ(stored.savedVolume, 12) << "nothing was loaded, so nothing is saved";
}

TEST_F(StagecoreWindowTest, ClosingKeepsTheVolumeOfAFirstRunAndNeverOverwritesAnUnreadableSettingsFile)
{
    struct Case {
        const char *name;
        QByteArray before; // null: no settings file yet
        bool written;
    };
    // Without a file, closing creates one with the volume. With a file that does not parse,
    // closing must leave it alone, or the user's other settings in it would be lost.
    const Case cases[] = {
        {"no settings file yet", QByteArray(), true},
        {"a settings file that cannot be read", QByteArray("{\"savedVolume\": 20, cut off"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The hash of the case's name gives each case a file of its own, so the second does not
        // find what the first one wrote.
        const QString settings = root + "/first-run-" + QString::number(qHash(QByteArray(c.name))) + ".json";
        // A null array differs from an empty one here: null means that no file is made at all.
        if (!c.before.isNull()) {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.before), c.before.size());
        }
        {
            auto window = NewWindow();
            Lumo::HProjectLoad load(root + "/project.lmpp", settings);
            window->GeneralCommand(&load);
            Part<HSlider>(*window, "volumeSlider")->SetValue(100);
        }
        if (c.written) {
            Lumo::HSysConfigInfo stored;
            ASSERT_TRUE(stored.Load(settings));
            EXPECT_EQ(stored.savedVolume, 100);
            EXPECT_FALSE(stored.savedMute);
            // The play mode is compared with a default object as a sample of the settings the test
            // did not set.
            EXPECT_EQ(stored.playMode, Lumo::HSysConfigInfo().playMode) << "the rest as a new settings file has it";
        } else {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // Compared byte by byte, so even a repaired or reformatted file would fail.
            EXPECT_EQ(file.readAll(), c.before);
        }
    }
}

namespace {

// A window whose settings put the volume at 35 and mute it while the screen is black.
class MuteWhenBlackTest : public StagecoreWindowTest
{
protected:
    // The settings are loaded here, as the window's first load, so each test starts at volume 35
    // with the mute rule on.
    void SetUp() override
    {
        StagecoreWindowTest::SetUp();
        window = NewWindow();
        ASSERT_NE(controller->Canvas(), nullptr);
        const QString settings = WriteSettings("black", [](Lumo::HSysConfigInfo &s) {
            s.savedVolume = 35;
            s.muteWhenBlackScreen = true;
        });
        Lumo::HSysSettingLoad load(settings);
        window->GeneralCommand(&load);
    }
    void TearDown() override
    {
        // The window has to go first: the base TearDown undoes what it still uses, and the play
        // list it points to goes with the fixture.
        window.reset();
        StagecoreWindowTest::TearDown();
    }

    std::unique_ptr<TestWindow> window;
};

} // namespace

TEST_F(MuteWhenBlackTest, MuteKeepsTheVolumeAndABlackScreenMutesWhenTheSettingsSaySo)
{
    auto *slider = Part<HSlider>(*window, "volumeSlider");
    auto *volumeButton = Part<QToolButton>(*window, "toolButtonVolume");
    auto *label = Part<QLabel>(*window, "labelVolume");
    ASSERT_EQ(slider->Value(), 35);

    // The button acts on the press itself, so no release is sent.
    QTest::mousePress(volumeButton, Qt::RightButton);
    EXPECT_EQ(slider->Value(), 35) << "only the left button mutes";
    // The first left press mutes; the next one brings back the 35 the window remembered.
    QTest::mousePress(volumeButton, Qt::LeftButton);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(controller->Canvas()->globalVolume, 0);
    QTest::mousePress(volumeButton, Qt::LeftButton);
    EXPECT_EQ(slider->Value(), 35);
    EXPECT_EQ(controller->Canvas()->globalVolume, 35);

    // The button switches the picture to black, and with the setting on this counts as a mute:
    // slider, label and engine all go to 0.
    Part<QToolButton>(*window, "toolButtonVisible")->click();
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(label->text(), "0%");
    EXPECT_EQ(controller->Canvas()->globalVolume, 0);
    // A press that unmutes at any other time has no effect as long as the screen is black.
    QTest::mousePress(volumeButton, Qt::LeftButton);
    EXPECT_EQ(slider->Value(), 0) << "no unmuting while black";

    // Showing the picture again lifts the mute that the black screen set, without a press on the
    // volume button.
    Part<QToolButton>(*window, "toolButtonVisible")->click();
    EXPECT_EQ(slider->Value(), 35);
    EXPECT_EQ(label->text(), "35%");
    EXPECT_EQ(controller->Canvas()->globalVolume, 35);
}

TEST_F(MuteWhenBlackTest, ABlackScreenWhileMutedKeepsTheVolumeFromBeforeTheMute)
{
    auto *slider = Part<HSlider>(*window, "volumeSlider");
    auto *volumeButton = Part<QToolButton>(*window, "toolButtonVolume");
    auto *visibleButton = Part<QToolButton>(*window, "toolButtonVisible");

    // Muted by hand first, so the volume is already 0 when the screen turns black.
    QTest::mousePress(volumeButton, Qt::LeftButton);
    ASSERT_EQ(slider->Value(), 0);
    // Black and back again. The 0 in force at that moment must not replace the remembered 35, and
    // the return of the picture must not lift a mute that the user set.
    visibleButton->click();
    visibleButton->click();
    EXPECT_EQ(slider->Value(), 0) << "still muted";
    EXPECT_EQ(Part<QLabel>(*window, "labelVolume")->text(), "0%");

    // Only this press unmutes, and it finds the 35 from before both steps.
    QTest::mousePress(volumeButton, Qt::LeftButton);
    EXPECT_EQ(slider->Value(), 35);
    EXPECT_EQ(controller->Canvas()->globalVolume, 35) << "unmuting plays sound again";
}

TEST_F(StagecoreWindowTest, DeletingAsksOnceAndTakesOnlyTheValidIds)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    const int first = controller->AddItem(red, POINTF{0, 0}, true);
    const int second = controller->AddItem(red, POINTF{100, 0}, true);
    QSignalSpy removed(window.get(), &StagecoreWindow::RemovePlayListItemSignal);

    struct Answer {
        int button;
        std::vector<int> left;
    };
    // Button 2 declines and leaves both areas; button 1 confirms and leaves the second. The
    // refusal has to come first, because after the confirmation the first area would be gone.
    for (const Answer &answer : {Answer{2, {first, second}}, Answer{1, {second}}}) {
        QStringList texts;
        ModalDialogs::Closer closer([&](QDialog *box) {
            texts = LabelTexts(box);
            box->done(answer.button);
        });
        // Of the four entries only the first is an area's id: x is no number, and 0 and -4 are not
        // positive.
        emit controller->DeleteSignal(QStringList{QString::number(first), "x", "0", "-4"});
        // One box for the whole list, not one for each entry.
        ASSERT_TRUE(Eventually([&] { return closer.Seen().size() == 1; }));
        EXPECT_TRUE(texts.contains("Are you sure to delete it?"));
        EXPECT_TRUE(Eventually([&] { return Areas() == answer.left; })) << answer.button;
    }
    // The count runs over both rounds, so it also shows that the declined one removed nothing from
    // the play list.
    ASSERT_TRUE(Eventually([&] { return removed.count() == 1; }));
    EXPECT_EQ(removed.at(0).at(0).toInt(), first);
}

TEST_F(StagecoreWindowTest, ARightClickShowsTheAreasRowMenuOrWhileLockedTheCanvasMenuAllDisabled)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    // The row is put into the play list by hand; the canvas holds no area with the id 10000. The
    // menu is found through the row alone.
    auto *item = new QTreeWidgetItem(&playList);
    item->setData(0, Qt::UserRole, 10000);
    auto *row = new IHAreaPlayState;
    row->Init(red, QSize(300, 68), QSize(80, 45), 10000, "{row}");
    playList.setItemWidget(item, 0, row);
    using Entries = std::vector<std::pair<QString, bool>>;
    // The entries of the menu that comes up for a right click on the area.
    const auto menuFor = [&](int id, QMenu **shown = nullptr) {
        Entries entries;
        OnMenuFor(id, [&](QMenu *menu) {
            // Texts and states are copied while the menu is open, so the comparison does not
            // depend on the menu afterwards.
            for (QAction *action : menu->actions())
                entries.emplace_back(action->text(), action->isEnabled());
            if (shown)
                *shown = menu;
            menu->close();
        });
        return entries;
    };
    QMenu *shown = nullptr;
    menuFor(10000, &shown);
    // Compares the menu objects themselves: the popup is the row's own menu and not one with the
    // same entries.
    EXPECT_EQ(shown, row->GetIHAreaMenu({}));
    // Paste is off because nothing has been copied yet, while the other entries are on.
    const Entries unlocked = {
        {"Paste Ctrl+V", false}, {"New Plan", true}, {"Back to the origin", true}, {"Delete all", true}};
    EXPECT_EQ(menuFor(0), unlocked) << "no row: the canvas menu, with nothing to paste";

    Part<QToolButton>(*window, "toolButtonLock")->click();
    const Entries locked = {
        {"Paste Ctrl+V", false}, {"New Plan", false}, {"Back to the origin", false}, {"Delete all", false}};
    // The same id brought up the row's menu above, so the lock is what makes the difference.
    EXPECT_EQ(menuFor(10000), locked) << "even over an area with a row";
}

TEST_F(StagecoreWindowTest, TheCanvasMenuRunsItsEntriesOnTheCanvas)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    // A small window leaves the canvas larger than the view, which gives the scroll bars a range.
    window->resize(600, 400);
    window->show();
    auto *scrollArea = Part<HD3DMainScrollArea>(*window, "d3dMainScrollArea");
    ASSERT_TRUE(Eventually([&] { return scrollArea->verticalScrollBar()->maximum() > 100; }));
    QSignalSpy events(window.get(), &StagecoreWindow::GeneralCommandSignal);
    // Lives to the end of the test and answers each box that an entry opens with 1, the confirming
    // button.
    ModalDialogs::Closer yes([](QDialog *box) { box->done(1); });

    ChooseOnCanvasMenu("New Plan");
    // The frame rate reports come as they please.
    const auto newPlans = std::count_if(events.begin(), events.end(), [](const QList<QVariant> &event) {
        return TypeOf(event.at(0).toString()) == HBaseCmdType::NewPlanCreated;
    });
    EXPECT_EQ(newPlans, 1);

    // Both bars are moved away from 0 first, since the entry would otherwise have nothing to show.
    scrollArea->horizontalScrollBar()->setValue(40);
    scrollArea->verticalScrollBar()->setValue(60);
    ChooseOnCanvasMenu("Back to the origin");
    EXPECT_EQ(scrollArea->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(scrollArea->verticalScrollBar()->value(), 0);

    const int first = controller->AddItem(red, POINTF{300, 300}, true);
    // The copy is made through the engine, which enables Paste; ChooseOnCanvasMenu also checks
    // that the entry is enabled.
    controller->ContextMenuItem(first, Lumo::HAreaCommand::CloneArea, QString(), UuidOf(first));
    ChooseOnCanvasMenu("Paste Ctrl+V");
    EXPECT_EQ(Areas().size(), 2u) << "the copied area pasted on the canvas";

    ChooseOnCanvasMenu("Delete all");
    // Waits, as the removal need not be done when the menu entry returns.
    EXPECT_TRUE(Eventually([&] { return Areas().empty(); }));
}

TEST_F(StagecoreWindowTest, ThePastesOfBothMenusFollowTheEnginesClipboard)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    // A real area this time, because it has to be cut later; its id ties the play list row to it.
    const int id = controller->AddItem(red, POINTF{300, 300}, true);
    auto *item = new QTreeWidgetItem(&playList);
    item->setData(0, Qt::UserRole, id);
    auto *row = new IHAreaPlayState;
    row->Init(red, QSize(300, 68), QSize(80, 45), id, "{row}");
    playList.setItemWidget(item, 0, row);
    // Whether the menu that comes up for the area offers "Paste Ctrl+V".
    const auto pasteOffered = [&](int area) {
        bool offered = false;
        OnMenuFor(area, [&](QMenu *menu) {
            // Gathers over all entries, so a menu without the entry and a menu with it disabled
            // both give false.
            for (QAction *action : menu->actions())
                offered = offered || (action->text() == "Paste Ctrl+V" && action->isEnabled());
            menu->close();
        });
        return offered;
    };
    // Both menus are asked before the cut too; without that, an entry that is always enabled would
    // pass.
    EXPECT_FALSE(pasteOffered(0));
    EXPECT_FALSE(pasteOffered(id));
    // Cutting fills the clipboard just as copying does. Both menus are then built or refreshed
    // from the engine's state, so neither may keep its earlier answer.
    controller->ContextMenuItem(id, Lumo::HAreaCommand::CutArea, QString(), UuidOf(id));
    EXPECT_TRUE(pasteOffered(0)) << "the canvas menu";
    EXPECT_TRUE(pasteOffered(id)) << "the row's menu";
}

TEST_F(StagecoreWindowTest, ShortcutKeysAndCtrlWheelReachTheEngine)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    const int id = controller->AddItem(red, POINTF{300, 300}, true);
    // Ctrl+C works on the selection, so the area is selected before the key is sent.
    controller->SelectItem(id, true);
    Lumo::HShortcutKeyEvt copy("Ctrl+C");
    EXPECT_EQ(window->GeneralCommand(&copy), 0);
    // Selecting 0 clears the selection, so the paste does not depend on the copied area still
    // being selected.
    controller->SelectItem(0, true);
    Lumo::HShortcutKeyEvt paste("Ctrl+V");
    EXPECT_EQ(window->GeneralCommand(&paste), 0);
    EXPECT_EQ(Areas().size(), 2u) << "copied and pasted by keys";

    auto *scrollArea = Part<HD3DMainScrollArea>(*window, "d3dMainScrollArea");
    // Starts at a known scale with steps free in both directions, as the test goes one up and two
    // down.
    window->UpdateWindowScale(1.0f);
    const int before = window->GetWindowScaleIndex();
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF pos(20, 20);
        // A delta of 120 is one notch of a common wheel. Both notches and modifiers are set by
        // hand, so the test needs no real input device.
        QWheelEvent event(pos, scrollArea->viewport()->mapToGlobal(pos.toPoint()), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        // sendEvent delivers at once, so the index can be checked without waiting.
        QCoreApplication::sendEvent(scrollArea->viewport(), &event);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(window->GetWindowScaleIndex(), before + 1);
    wheel(-120, Qt::ControlModifier);
    wheel(-120, Qt::ControlModifier);
    // One step up and two down: before + 1 - 2 = before - 1.
    EXPECT_EQ(window->GetWindowScaleIndex(), before - 1);
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(window->GetWindowScaleIndex(), before - 1) << "a plain wheel only scrolls";
}

TEST_F(StagecoreWindowTest, PreviousAndNextAskForAnotherPlan)
{
    auto window = NewWindow();
    QSignalSpy events(window.get(), &StagecoreWindow::GeneralCommandSignal);
    QTest::mouseClick(Part<QToolButton>(*window, "toolButtonPrevious"), Qt::LeftButton);
    QTest::mouseClick(Part<QToolButton>(*window, "toolButtonNext"), Qt::LeftButton);
    ASSERT_EQ(events.count(), 2);
    // The first event belongs to Previous and must carry next = false, the second to Next with
    // true. Both share the command type, so the flag is what tells them apart.
    for (int i = 0; i < 2; ++i) {
        const QJsonObject json = QJsonDocument::fromJson(events.at(i).at(0).toString().toUtf8()).object();
        EXPECT_EQ(json.value("type").toInt(), HBaseCmdType::NextPreProgram);
        EXPECT_EQ(json.value("next").toBool(), i == 1);
    }
}

TEST_F(StagecoreWindowTest, AnotherProcessesCommandsComeThroughTheSocketWithinItsCodes)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    // At zoom 1 with no scrolling, the command's point is the area's corner.
    controller->SetZoomValue(1.0f);
    auto *server = window->findChild<Lumo::HCommandSocketServer *>();
    ASSERT_NE(server, nullptr);
    QSignalSpy received(server, &Lumo::HCommandSocketServer::CommandReceived);
    QSignalSpy screens(window.get(), &StagecoreWindow::MainScreenChanged);
    // The socket is a byte stream, so each command goes out with its length in front; the server
    // can then split the stream into commands again.
    const auto send = [&](QLocalSocket &client, const Lumo::HQObjectBase &cmd) {
        client.write(Lumo::HLengthPrefixedFrame::Encode(cmd.Serialize().toUtf8()));
        EXPECT_TRUE(client.waitForBytesWritten(TestPatience::EffectMs));
    };
    QLocalSocket client;
    client.connectToServer(server->fullServerName());
    ASSERT_TRUE(client.waitForConnected(TestPatience::EffectMs));

    // The two commands that are refused from outside are sent around and before the accepted one,
    // so the third also shows that a refusal does not stop the connection.
    send(client, Lumo::HResourceAdd(red, Lumo::HQPoint(QPoint(10, 10)), HBaseCmdType::ResourceAddAtDefaultPoint));
    send(client, HBaseCmdType(HBaseCmdType::MainScreenChanged));
    send(client, Lumo::HResourceAdd(red, Lumo::HQPoint(QPoint(10, 10)), HBaseCmdType::ResourceAdd));
    // All three have arrived at this point. The checks below therefore show that two were turned
    // down, not that they are still on their way.
    ASSERT_TRUE(Eventually([&] { return received.count() == 3; }));
    ASSERT_EQ(Areas().size(), 1u) << "the fixed-point add is not taken from outside";
    // The point (10,10) plus the picture's 40 by 30 gives the corner (50,40).
    EXPECT_EQ(MainCanvasFixtures::Corners(*controller->Canvas()->GetUnitItem(Areas()[0])),
              MainCanvasFixtures::Rectangle(10, 10, 50, 40));
    EXPECT_EQ(screens.count(), 0) << "nor a screen change";

    // From here on every peer is refused, whatever user it runs as.
    server->SetPeerCheck([](uid_t) { return false; });
    QLocalSocket refused;
    refused.connectToServer(server->fullServerName());
    // The connection itself still succeeds; the refusal shows in the disconnect that follows.
    ASSERT_TRUE(refused.waitForConnected(TestPatience::EffectMs));
    send(refused, Lumo::HResourceAdd(red, Lumo::HQPoint(QPoint(200, 10)), HBaseCmdType::ResourceAdd));
    // The server may have hung up already, in which case no further signal would come. The state
    // is therefore asked first, and only a socket that is still connected waits.
    EXPECT_TRUE(refused.state() == QLocalSocket::UnconnectedState
                || QSignalSpy(&refused, &QLocalSocket::disconnected).wait(TestPatience::EffectMs));
    // The count stays at the three of the first client, so the refused command was not even
    // received.
    EXPECT_EQ(received.count(), 3);
    EXPECT_EQ(Areas().size(), 1u);
}

TEST_F(StagecoreWindowTest, APressedPlayListRowSelectsItsAreaOnlyWithItsRowWidget)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    const int first = controller->AddItem(red, POINTF{0, 0}, true);
    const int second = controller->AddItem(red, POINTF{100, 0}, true);
    // Adding may leave an area selected, so the selection is cleared before the presses are
    // judged.
    controller->SelectItem(0, true);
    // This item carries a valid area id but no widget, and the press on it must select nothing.
    auto *bare = new QTreeWidgetItem(&playList);
    bare->setData(0, Qt::UserRole, first);
    auto *row = new QTreeWidgetItem(&playList);
    row->setData(0, Qt::UserRole, second);
    // An empty widget is enough: the press asks whether there is one, not what it shows.
    playList.setItemWidget(row, 0, new QWidget);

    window->PlayListItemPressed(&playList, bare);
    EXPECT_FALSE(controller->Canvas()->GetUnitItem(first)->GetSelected());
    window->PlayListItemPressed(&playList, row);
    EXPECT_TRUE(controller->Canvas()->GetUnitItem(second)->GetSelected());
    EXPECT_FALSE(controller->Canvas()->GetUnitItem(first)->GetSelected());
}

TEST_F(StagecoreWindowTest, ALanguageCommandTranslatesTheWindowItsMenuAndTheKeptScreenManager)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    Lumo::HLanguageHelper *languages = Lumo::HLanguageHelper::GetInstance();
    // The helper is shared by the whole process, so the folder set here stays set for later tests.
    languages->SetTranslationFolder(TestEnvironment::AppDir() + "/translations");
    QPointer<QDialog> manager;
    QString cancelText;
    QTimer closer;
    // onShowScreenManageSlot does not return while the dialog is open, so a timer inside the
    // dialog's loop reads the button's text and closes it. It stays armed for all three openings.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<HScreenManageDialog *>(QApplication::activeModalWidget())) {
            manager = dialog;
            auto *cancel = dialog->findChild<QPushButton *>("pushButtonCancel");
            cancelText = cancel->text();
            // Escape does not end it: its Cancel does.
            cancel->click();
        }
    });
    closer.start(0);
    window->onShowScreenManageSlot();
    ASSERT_FALSE(manager.isNull());
    // Kept to compare with later openings; a dialog deleted in between would turn this null.
    const QPointer<QDialog> first = manager;

    const auto menuTexts = [&] {
        QStringList texts;
        OnMenuFor(0, [&](QMenu *menu) {
            for (QAction *action : menu->actions())
                texts << action->text();
            menu->close();
        });
        return texts;
    };
    Lumo::HLanguageSet chinese("zh_CN");
    window->GeneralCommand(&chinese);
    EXPECT_EQ(Part<QToolButton>(*window, "toolButtonPlay")->toolTip(), QString::fromUtf8("播放"));
    // Entry 1 is New Plan. value() gives an empty string when the list is shorter, so a missing
    // menu entry fails the check and does not end the program.
    EXPECT_EQ(menuTexts().value(1), QString::fromUtf8("新建方案"));
    window->onShowScreenManageSlot();
    EXPECT_EQ(manager, first) << "the screen manager is kept over the switch";
    EXPECT_EQ(cancelText, QString::fromUtf8("取消"));

    // Switching back checks the way to English, and it also leaves the shared language as other
    // tests expect it, since they compare English texts.
    Lumo::HLanguageSet english("en");
    window->GeneralCommand(&english);
    EXPECT_EQ(Part<QToolButton>(*window, "toolButtonPlay")->toolTip(), "Play");
    EXPECT_EQ(menuTexts().value(1), "New Plan");
    window->onShowScreenManageSlot();
    EXPECT_EQ(cancelText, "Cancel");
}

TEST_F(StagecoreWindowTest, ViewOperationsFollowTheEngine)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    QSignalSpy events(window.get(), &StagecoreWindow::GeneralCommandSignal);
    // The zoom changes on the engine's side here, and the window has to report it as a changed
    // project.
    controller->ApplyZoomStep(1);
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(TypeOf(events.at(0).at(0).toString()), HBaseCmdType::ProjectInfoChanged);

    // The other direction: the window sets the scale and the engine follows, with both naming the
    // same step.
    window->UpdateWindowScale(1.0f);
    EXPECT_EQ(controller->GetZoomValue(), 1.0f);
    EXPECT_EQ(window->GetWindowScaleIndex(), controller->GetZoomIndex());

    window->resize(900, 500);
    window->show();
    auto *scrollArea = Part<HD3DMainScrollArea>(*window, "d3dMainScrollArea");
    auto *canvasWidget = Part<HD3dWidget>(*window, "d3dMainWindow");
    // A window has to be exposed before its layout is settled; the resize below is then handled
    // like one by the user.
    ASSERT_TRUE(Eventually([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    window->resize(1000, 600);
    // No events are run between the resize and this check, so a layout put off to a later turn of
    // the event loop would fail it.
    EXPECT_EQ(canvasWidget->ViewSize(), scrollArea->size()) << "laid out in the resize";
    auto *strip = scrollArea->findChild<HScalButtonWin *>();
    ASSERT_NE(strip, nullptr);
    // The strip keeps 8 pixels to the right edge: in an area 900 wide, a strip of 40 would start
    // at 852.
    EXPECT_EQ(strip->x(), scrollArea->width() - strip->width() - 8);

    // Takes the engine away from a window that is still in use; the calls below must cope without
    // it.
    window->CleanD3dWindows();
    // Step 3 is what the window answers when it has no engine to ask.
    EXPECT_EQ(window->GetWindowScaleIndex(), 3) << "without an engine";
    Lumo::HResourceAdd add(red, Lumo::HQPoint(QPoint(10, 10)), HBaseCmdType::ResourceAdd);
    EXPECT_EQ(window->GeneralCommand(&add), 0);
}

TEST_F(StagecoreWindowTest, AFailingDeviceShowsThePromptAndLeavesNoCanvasMenu)
{
    // Armed before the window is made, as the device is created during construction. Six failures
    // in a row also cover repeated attempts.
    D3D11Test::FailNextCalls("D3D11CreateDevice", E_OUTOFMEMORY, 6);
    QStringList texts;
    // The prompt comes up modally inside NewWindow, so the closer has to exist by then.
    ModalDialogs::Closer closer([&](QDialog *box) {
        texts = LabelTexts(box);
        box->done(1);
    });
    auto window = NewWindow();
    EXPECT_EQ(closer.Seen(), QStringList{"HMessageBox"});
    EXPECT_TRUE(texts.contains("Directx 11 initialization failed, please check that the graphics driver is installed "
                               "properly."));
    ASSERT_NE(window->getD3dManagement(), nullptr) << "the controller stays";

    // No menu comes up: the slot returns at once instead of running one.
    QMetaObject::invokeMethod(window.get(), "RClickedSlot", Q_ARG(int, 0));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(StagecoreWindowTest, TheScreenManagerKeepsTheZoomStepAndIsMadeAgainAfterAProjectLoad)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    // Every opening is closed, also of a dialog that was open before.
    QList<QPointer<QDialog>> opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<HScreenManageDialog *>(QApplication::activeModalWidget())) {
            opened << dialog;
            // Escape does not end it: its Cancel does.
            dialog->findChild<QPushButton *>("pushButtonCancel")->click();
        }
    });
    closer.start(0);
    int last = controller->maxZoomIndex;
    // The first step, one in the middle and the last: opening the dialog must not move the zoom,
    // not even at the ends of the range.
    for (int index : {0, 5, last}) {
        window->UpdateWindowScale(controller->ZoomValueAt(index));
        // Checked before the opening too, so a failure below is the dialog's doing and not that of
        // the scale.
        ASSERT_EQ(window->GetWindowScaleIndex(), index);
        window->onShowScreenManageSlot();
        EXPECT_EQ(window->GetWindowScaleIndex(), index);
    }
    ASSERT_EQ(opened.size(), 3);
    // The same object three times, so the dialog is reused as long as no project is loaded.
    EXPECT_TRUE(opened[0] == opened[1] && opened[1] == opened[2]) << "made once";

    Lumo::HProjectLoad load(root + "/project.lmpp", root + "/settings.json");
    window->GeneralCommand(&load);
    // Waits because the old dialog may be deleted later in the event loop and not within the
    // command.
    EXPECT_TRUE(Eventually([&] { return opened[0].isNull(); }));
    window->onShowScreenManageSlot();
    // Exactly one more opening: the fourth entry is the dialog made after the load.
    ASSERT_EQ(opened.size(), 4);
    EXPECT_FALSE(opened[3].isNull()) << "a new one";
}

// The screen manager is made while a project loads (its canvases take long to
// make); its first opening reads the project as the file holds it then.
TEST_F(StagecoreWindowTest, TheScreenManagerIsMadeWithTheLoadAndOpensOnTheFileAsItIsThen)
{
    auto window = NewWindow();
    ASSERT_NE(controller->Canvas(), nullptr);
    const QString file = root + "/made-ahead.lmpp";
    Lumo::HD3DProject project;
    // Saved without any screen, so the port added further down can only be found by reading the
    // file again.
    ASSERT_TRUE(project.Save(file));
    Lumo::HProjectLoad load(file, root + "/settings.json");
    window->GeneralCommand(&load);
    // No slot has opened the dialog yet, so finding it here shows that the load made it.
    const QPointer<HScreenManageDialog> made = window->findChild<HScreenManageDialog *>();
    ASSERT_FALSE(made.isNull()) << "made with the load";
    EXPECT_FALSE(made->isVisible());
    // The program sets its language after every opening: the same one keeps it.
    Lumo::HLanguageSet language(Lumo::HLanguageHelper::GetInstance()->GetCurrentLanguage());
    window->GeneralCommand(&language);

    Lumo::HSimulativeScreen spare;
    spare.name = "Spare";
    spare.deviceName = "Cancel the binding";
    // The corners run clockwise from the top left and span the 1920 by 1080 given as width and
    // height.
    spare.vertex = Lumo::HXMFLOAT4X4(DirectX::XMFLOAT4X4(0, 0, 0, 1, 1920, 0, 0, 1, 1920, 1080, 0, 1, 0, 1080, 0, 1));
    spare.width = 1920;
    spare.height = 1080;
    project.unboundScreens = {spare};
    // The file changes after the dialog was made and before it is first opened; a dialog that kept
    // what it read at the load would miss the spare port.
    ASSERT_TRUE(project.Save(file));
    QPointer<HScreenManageDialog> opened;
    // -1 is no possible row count, so a dialog that never came up is not mistaken for an empty
    // list.
    int portRows = -1;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<HScreenManageDialog *>(QApplication::activeModalWidget())) {
            opened = dialog;
            // Delivers what the dialog has posted to itself while opening, so the list is complete
            // when its rows are counted.
            QCoreApplication::sendPostedEvents();
            portRows = dialog->findChild<QListWidget *>("listWidget")->count();
            // Escape does not end it: its Cancel does.
            dialog->findChild<QPushButton *>("pushButtonCancel")->click();
        }
    });
    closer.start(0);
    window->onShowScreenManageSlot();
    // Rules out that the new port shows merely because a second dialog was made for the opening.
    EXPECT_EQ(opened, made) << "the one made with the load";
    EXPECT_EQ(portRows, 2) << "the list's head and the port the file holds now";
}
