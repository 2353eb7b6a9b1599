/*
 * Drives a MainWindow wired to recording doubles and checks its services: system settings, update
 * checks, installer start, display switching, the manual and the keyboard shortcuts. A test calls
 * a slot or emits a dialog's signal, then compares the ordered call log in the doubles, the
 * window's members and files under the temporary root. The log is cleared shortly before the step
 * under test, so an expected list holds that step's calls and nothing earlier. Message boxes open
 * inside the call being tested, so their answer has to be arranged before it. A second fixture
 * swaps in the real update dialog and a local update service to follow an install through to the
 * package start.
 */
#include "MainWindow.h"

#include "HAutostartEntry.h"
#include "HDownloadSoftwareDialog.h"
#include "HDownloadSoftwareDialogBase.h"
#include "HDragListWidget.h"
#include "HLanguageHelper.h"
#include "HMessageBox.h"
#include "HProgramPlan.h"
#include "HRetranslatableDialog.h"
#include "HSoftwareDownloadHelper.h"
#include "HSysConfigInfo.h"
#include "MainWindowDoubles.h"
#include "ModalDialogs.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "UpdateServiceFixtures.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Tests keep the window as a local, so it is gone before the fixture and the doubles its callbacks
// write to.
class ServicesTest : public ::testing::Test
{
protected:
    // The tests share one settings path, so a file left by an earlier test is removed before the
    // window can read it.
    void SetUp() override
    {
        QDir().mkpath(TestEnvironment::TempRoot() + "/configer");
        doubles.sysConfigPath = TestEnvironment::TempRoot() + "/configer/sysconfig.json";
        QFile::remove(doubles.sysConfigPath);
    }

    // Builds a window on the doubles' subsystems. Passing false leaves the settings subsystem
    // null, which is how a test gets a window that cannot make the update dialog.
    std::unique_ptr<MainWindow> MakeWindow(bool withSettings = true)
    {
        MainWindowSubsystems subsystems = doubles.Subsystems();
        if (!withSettings)
            subsystems.settings = nullptr;
        auto window = std::make_unique<MainWindow>(false, nullptr, nullptr, subsystems);
        // Stands in for starting a process: the call is logged and reported as successful.
        // Arguments are joined with spaces, so a program P with the argument /clone is logged as
        // "startDetached(P,/clone)".
        window->Members().startDetached = [this](const QString &program, const QStringList &arguments) {
            doubles.Record("startDetached(" + program + "," + arguments.join(' ') + ")");
            return true;
        };
        // The result is read from openerWorks at the time of the call, so a test can make the
        // opener fail after the window exists.
        window->Members().openUrl = [this](const QUrl &url) {
            doubles.Record("openUrl(" + url.toLocalFile() + ")");
            return openerWorks;
        };
        // Drops whatever the construction logged, so tests can compare the whole log and not just
        // parts of it.
        doubles.calls.clear();
        return window;
    }

    // As MakeWindow, but with the edit page built, which the editing and panel shortcuts need. The
    // calls made while building it are dropped too.
    std::unique_ptr<MainWindow> MakeEditPage()
    {
        auto window = MakeWindow();
        window->InitEditPage();
        doubles.calls.clear();
        return window;
    }

    static QTimer *AutoUpdateTimer(MainWindow &window) { return window.Members().autoUpdateTimer; }

    // 30 minutes are 30 * 60 * 1000 = 1800000 ms. The timer is single-shot, so the automatic check
    // goes on only if something arms it again after it fires.
    static void ExpectArmedFor30Minutes(MainWindow &window)
    {
        EXPECT_TRUE(AutoUpdateTimer(window)->isActive());
        EXPECT_TRUE(AutoUpdateTimer(window)->isSingleShot());
        EXPECT_EQ(AutoUpdateTimer(window)->interval(), 1800000);
    }

    MainWindowDoubles doubles;
    bool openerWorks = true;
};

// Finds a shortcut by its key sequence, at any depth below the window. Returns null if there is
// none; the callers emit on the result directly, so they must pass a key the window has.
QShortcut *ShortcutFor(MainWindow &window, const char *key)
{
    for (QShortcut *shortcut : window.findChildren<QShortcut *>()) {
        if (shortcut->key() == QKeySequence(key, QKeySequence::NativeText))
            return shortcut;
    }
    return nullptr;
}

// Keeps the engine commands in their logged order and leaves out the dialog calls around them.
QStringList Sent(const QStringList &calls)
{
    return calls.filter("SendCommand");
}

} // namespace

// Three rounds on one window: accepted with the automatic check on, accepted with it off, and not
// accepted. The first two save and send; the last must leave no trace beyond the dialog call.
TEST_F(ServicesTest, AcceptedSettingsAreSavedSentAndSteerTheAutomaticCheck)
{
    auto window = MakeWindow();
    const QString sent = "SendCommand(15," + doubles.sysConfigPath + ")";
    doubles.acceptSettings = [](Lumo::HSysConfigInfo &settings) {
        settings.autoUpdate = true;
        settings.playMode = 2;
    };
    window->OpenSystemSettings();
    Lumo::HSysConfigInfo stored;
    // Read back from disk, so this proves the save and not just the window's copy in memory.
    ASSERT_TRUE(stored.Load(doubles.sysConfigPath));
    EXPECT_EQ(stored.playMode, 2);
    EXPECT_EQ(Sent(doubles.calls), QStringList{sent});
    ExpectArmedFor30Minutes(*window);

    doubles.calls.clear();
    doubles.acceptSettings = [](Lumo::HSysConfigInfo &settings) { settings.autoUpdate = false; };
    window->OpenSystemSettings();
    EXPECT_EQ(Sent(doubles.calls), QStringList{sent});
    // Switching the check off must also stop the timer the first round armed, and the flag keeps
    // later interactive checks from arming it again.
    EXPECT_FALSE(AutoUpdateTimer(*window)->isActive());
    EXPECT_TRUE(window->Members().autoUpdateStopped);

    // With the file gone, its absence after the dialog shows that a dialog not accepted writes
    // nothing.
    QFile::remove(doubles.sysConfigPath);
    doubles.calls.clear();
    doubles.acceptSettings = nullptr;
    window->OpenSystemSettings();
    EXPECT_EQ(doubles.calls, QStringList{"EditSystemSettings"});
    EXPECT_FALSE(QFile::exists(doubles.sysConfigPath));
}

// A file where the settings folder should be: no one, root included, can write there.
TEST_F(ServicesTest, SettingsThatCannotBeSavedAreSaidAndNeitherKeptNorSentToTheEngine)
{
    auto window = MakeWindow();
    const QString blocked = TestEnvironment::TempRoot() + "/blocked";
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MainWindowMembers &m = window->Members();
    m.sysConfigPath = blocked + "/sysconfig.json";
    // Each starting value differs from what the dialog sets below (1 against 2, false against
    // true), so a setting kept in spite of the failed save would show.
    m.sysConfig.playMode = 1;
    m.sysConfig.autoUpdate = false;
    m.sysConfig.autoStartup = false;
    const QString autostart = HAutostartEntry::FilePath(QCoreApplication::applicationName());
    // An entry left from before would make the last check of this test fail for the wrong reason.
    QFile::remove(autostart);
    // As the dialog's OK does, before the settings are saved.
    doubles.acceptSettings = [](Lumo::HSysConfigInfo &settings) {
        settings.autoUpdate = true;
        settings.autoStartup = true;
        settings.playMode = 2;
        // The entry is on disk before the save is tried, so the window has to take it back when
        // the save fails.
        HAutostartEntry::Write(QCoreApplication::applicationName(), QCoreApplication::applicationFilePath());
    };
    QStringList said;
    AnswerNextMessageBox(1, &said);
    window->OpenSystemSettings();
    // The filters are chained, so a single text must hold both the phrase and the path in the
    // platform's notation.
    EXPECT_TRUE(said.filter("could not be saved").filter(QDir::toNativeSeparators(m.sysConfigPath)).size() == 1)
        << said.join('|').toStdString();
    EXPECT_TRUE(Sent(doubles.calls).isEmpty());
    EXPECT_EQ(m.sysConfig.playMode, 1);
    EXPECT_FALSE(m.sysConfig.autoUpdate);
    EXPECT_FALSE(AutoUpdateTimer(*window)->isActive());
    EXPECT_FALSE(m.sysConfig.autoStartup);
    EXPECT_FALSE(QFile::exists(autostart)) << "the start-up entry follows the settings kept";
    // The temporary root is shared, so the blocking file is not left for other tests.
    QFile::remove(blocked);
}

// An interactive check runs its own dialog, made without an owner, and afterwards arms the
// automatic check unless that has been stopped.
TEST_F(ServicesTest, AnInteractiveCheckAsksForThisBuildAndReArmsTheAutomaticOne)
{
    auto window = MakeWindow();
    window->CheckSoftwareVersionSlot();
    // The order matters: the dialog needs its helper before the check starts, and exec comes last
    // because it blocks until the dialog closes.
    EXPECT_EQ(doubles.calls, (QStringList{"NewDownloadSoftwareDialog(none)", "SetDownloadHelper(2.1.1.0,22551eb5)",
                                          "StartCheck", "exec(update)"}));
    ExpectArmedFor30Minutes(*window);
    EXPECT_FALSE(window->Members().updateCheckRunning);

    // The first check left the timer running; without this stop the final expectation could not
    // tell whether the second check armed it.
    AutoUpdateTimer(*window)->stop();
    window->Members().autoUpdateStopped = true;
    window->CheckSoftwareVersionSlot();
    EXPECT_FALSE(AutoUpdateTimer(*window)->isActive());
}

// Follows the kept dialog through its life: made by the first check, reused by the second,
// translated, reporting back, hidden by an interactive check and deleted with the window.
TEST_F(ServicesTest, TheFirstAutomaticCheckMakesOneDialogThatEveryLaterCheckReuses)
{
    auto window = MakeWindow();
    QSignalSpy closing(window.get(), &MainWindow::CloseSig);
    window->AutoUpdateSoftwareSlot();
    window->AutoUpdateSoftwareSlot();
    EXPECT_EQ(doubles.calls.filter("NewDownloadSoftwareDialog"), QStringList{"NewDownloadSoftwareDialog(window)"});
    EXPECT_EQ(doubles.calls.filter("SetAutoUpdate(1)").size(), 2);
    EXPECT_EQ(doubles.calls.filter("StartCheck").size(), 2);
    // While a check is under way the timer stays idle. The failure report below is what arms it
    // for the next try.
    EXPECT_FALSE(AutoUpdateTimer(*window)->isActive());
    HDownloadSoftwareDialogBase *dialog = window->Members().autoUpdateDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isHidden());

    // Kept, it follows a language switch.
    doubles.calls.clear();
    window->LanguageChangedSlot("en");
    EXPECT_EQ(doubles.calls.filter("RetranslateUi(update)").size(), 1);

    // However many checks ran, each of the dialog's reports acts once.
    emit dialog->UpdateSoftwareFailSignal();
    ExpectArmedFor30Minutes(*window);
    // A finished update ends the automatic checks: the timer the failure had just armed stops, and
    // the flag keeps it from being armed again.
    emit dialog->UpdateSoftwareDoneSignal();
    EXPECT_FALSE(AutoUpdateTimer(*window)->isActive());
    EXPECT_TRUE(window->Members().autoUpdateStopped);
    emit dialog->CloseSoftwareSignal();
    // Two checks have run by now; connecting the signals anew in each would give a count of 2.
    EXPECT_EQ(closing.count(), 1);

    // An interactive check hides the automatic one and resets its helper.
    window->Members().autoUpdateStopped = false;
    // The dialog was hidden until now, so it is shown by hand to give the interactive check
    // something to hide.
    dialog->show();
    doubles.calls.clear();
    window->CheckSoftwareVersionSlot();
    EXPECT_TRUE(dialog->isHidden());
    // The automatic check is stopped before anything else, so the two checks do not run side by
    // side.
    EXPECT_EQ(doubles.calls.first(), "StopCheck");
    EXPECT_EQ(window->Members().autoDownloadHelper->GetDownloadState(), Lumo::HSoftwareDownloadHelper::NothingYet);

    // Frameless dialogs have no parent: the window deletes the one it kept.
    QPointer<QObject> kept = dialog;
    window.reset();
    // QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching freed memory.
    EXPECT_TRUE(kept.isNull());
}

// The dialog's close request passes three gates in order: the save prompt, the installer start,
// then the teardown that ends in CloseSig. Stopping at one gate must leave the later ones
// untouched.
TEST_F(ServicesTest, TheInstallerStartsOnlyOnceTheQuitIsCertain)
{
    auto window = MakeWindow();
    // CloseSig goes into the same log as the doubles' calls, so its place after the teardown is
    // checked as well.
    QObject::connect(window.get(), &MainWindow::CloseSig, [this] { doubles.Record("CloseSig"); });
    window->AutoUpdateSoftwareSlot();
    HDownloadSoftwareDialogBase *dialog = window->Members().autoUpdateDialog;
    ASSERT_NE(dialog, nullptr);
    window->Members().projectModified = true;

    struct Case { const char *name; int answer; bool installerStarts; QStringList calls; };
    // The quitting case has to stay last, since all three share one window and it takes down the
    // playout. In the first case the installer would start if asked, so the empty log is due to
    // the cancel alone.
    const Case cases[] = {
        {"cancel at the save prompt stays", 3, true, {}},
        {"a package that no longer checks out is not started, and the program stays", 2, false,
         {"StartInstaller"}},
        {"no quits, the installer just before the end", 2, true,
         {"StartInstaller", "DestroyPlayoutWindow", "~HComputerRunningState", "CloseSig"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doubles.calls.clear();
        doubles.installerStarts = c.installerStarts;
        AnswerNextMessageBox(c.answer);
        emit dialog->CloseSoftwareSignal();
        EXPECT_EQ(doubles.calls, c.calls);
    }
}

namespace {

// The real dialog and update helper against a local update service, up to the
// install offer of an automatic check, with unsaved work.
class InstallServicesTest : public ServicesTest
{
protected:
    // Brings the dialog to the point where it offers the install. The service, the key and the
    // process starter must be in place before the window runs its check.
    void SetUp() override
    {
        ServicesTest::SetUp();
        // Removes earlier downloads, so the package the tests handle is the one fetched here.
        QDir(Lumo::HSoftwareDownloadHelper::DownloadFolder()).removeRecursively();
        // The program is given the public half of the key the listing is published with, so the
        // package can pass its checks.
        UpdateServiceFixtures::Configure(service.BaseUrl(), key.PublicKeyBase64());
        UpdateServiceFixtures::Publish(service, key, listing);
        // The starter is set on the class, not on one dialog. This one notes the program and
        // launches nothing.
        HDownloadSoftwareDialog::SetProcessStarter([this](const QString &program, const QStringList &) {
            started << program;
            return true;
        });
        // Must be set before the first automatic check, because that check makes the dialog the
        // window then keeps.
        doubles.realUpdateDialog = true;
        window = MakeWindow();
        QObject::connect(window.get(), &MainWindow::CloseSig, [this] { doubles.Record("CloseSig"); });
        window->AutoUpdateSoftwareSlot();
        dialog = window->Members().autoUpdateDialog;
        ASSERT_NE(dialog, nullptr);
        ok = dialog->findChild<QPushButton *>("pushButtonOk");
        message = dialog->findChild<QLabel *>("downloadStateLabel");
        // The download runs through the event loop, which qWaitFor keeps turning. The dialog
        // appears by itself once there is an offer, so visible and enabled together mark the end
        // of the wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible() && ok->isEnabled(); }, TestPatience::EffectMs));
        ASSERT_EQ(ok->text(), "Install");
        // Set last, so the quit that follows a click on Install has to ask about unsaved work.
        window->Members().projectModified = true;
    }
    // The window goes first and takes its dialog along. The starter is then reset, because it
    // captures this fixture and would otherwise outlive it.
    void TearDown() override
    {
        window.reset();
        HDownloadSoftwareDialog::SetProcessStarter({});
    }

    QString Package() const { return HDownloadSoftwareDialog::PackagePath(listing.fileName); }

    UpdateServiceFixtures::SigningKey key;
    UpdateServiceFixtures::FakeUpdateService service;
    UpdateServiceFixtures::PackageListing listing;
    QStringList started;
    std::unique_ptr<MainWindow> window;
    // These three point into the dialog the window owns and must not be used after the window is
    // reset.
    HDownloadSoftwareDialogBase *dialog = nullptr;
    QPushButton *ok = nullptr;
    QLabel *message = nullptr;
};

} // namespace

// Cancelling the save prompt (3) must leave the offer as it was, and usable: the second click,
// answered with no (2), goes through on the same dialog.
TEST_F(InstallServicesTest, InstallWithUnsavedWorkThatStaysStartsNoPackage)
{
    const QString offer = message->text();
    AnswerNextMessageBox(3);
    ok->click();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(doubles.calls.filter("CloseSig").isEmpty());
    EXPECT_TRUE(window->Members().projectModified);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(ok->text(), "Install");
    EXPECT_EQ(message->text(), offer);

    AnswerNextMessageBox(2);
    ok->click();
    EXPECT_EQ(started, QStringList{Package()});
    EXPECT_EQ(doubles.calls.filter("CloseSig").size(), 1);
}

// The save prompt of the quit stays up as long as the operator takes; the
// package is changed meanwhile, then the work is let go.
TEST_F(InstallServicesTest, APackageChangedWhileTheQuitSettlesStartsNothingAndTheProgramStays)
{
    // Called for modal dialogs as they appear. Dialogs other than the save prompt are passed over;
    // at the prompt the package is altered first and the quit released after, so a check made only
    // before the prompt would miss the change.
    ModalDialogs::Closer closer([this](QDialog *shown) {
        auto *box = qobject_cast<HMessageBox *>(shown);
        if (!box)
            return;
        QFile file(Package());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // ReadWrite does not truncate, so the rest of the package stays and just the byte at
        // offset 10 is replaced.
        file.seek(10);
        file.write("X");
        file.close();
        box->findChild<QPushButton *>("messageButton2")->click();
    });
    ok->click();
    // One box only, the save prompt: the bad package is reported in the update dialog's own label.
    EXPECT_EQ(closer.Seen().filter("HMessageBox").size(), 1);
    EXPECT_TRUE(started.isEmpty());
    // The rejected package is left without the owner's right to execute it.
    EXPECT_FALSE(QFile::permissions(Package()) & QFileDevice::ExeOwner);
    EXPECT_TRUE(doubles.calls.filter("CloseSig").isEmpty()) << "the program stays";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(message->text(), "A data error has occurred in the latest software package that was just downloaded.");
}

// Without the settings subsystem no dialog is made, yet the timer must still be armed, or the
// automatic check would end for good.
TEST_F(ServicesTest, WithoutTheSettingsSideTheAutomaticCheckOnlyReArms)
{
    auto window = MakeWindow(false);
    window->AutoUpdateSoftwareSlot();
    ExpectArmedFor30Minutes(*window);
    EXPECT_EQ(window->Members().autoUpdateDialog, nullptr);
}

TEST_F(ServicesTest, CloneModeIsStoredAndDisplaySwitchStartedBesideTheProgram)
{
    Lumo::HSysConfigInfo settings;
    // The stored mode starts as the opposite of the one chosen below, so reading back clone mode
    // proves a write.
    settings.displayMode = Lumo::HSysConfigInfo::ExtendDisplays;
    ASSERT_TRUE(settings.Save(doubles.sysConfigPath));
    auto window = MakeWindow();
    MainWindowMembers &m = window->Members();
    // The test supplies both menu actions itself. The window is their parent and deletes them.
    m.actionCloneMode = new QAction("Clone Mode", window.get());
    m.actionExtendMode = new QAction("Extend Mode", window.get());
    for (QAction *action : {m.actionCloneMode, m.actionExtendMode})
        action->setCheckable(true);
    // Starting with extend checked shows that the slot clears one action as well as setting the
    // other.
    m.actionExtendMode->setChecked(true);

    window->SelectScreenCloneModeSlot();
    EXPECT_TRUE(m.actionCloneMode->isChecked());
    EXPECT_FALSE(m.actionExtendMode->isChecked());
    ASSERT_TRUE(settings.Load(doubles.sysConfigPath));
    EXPECT_EQ(settings.displayMode, Lumo::HSysConfigInfo::CloneDisplays);
    EXPECT_EQ(m.sysConfig.displayMode, Lumo::HSysConfigInfo::CloneDisplays);
    EXPECT_EQ(doubles.calls, QStringList{"startDetached(" + m.applicationFolder + "/DisplaySwitch,/clone)"});

    // Without a settings file nothing is written, and the switch happens all the same.
    QFile::remove(doubles.sysConfigPath);
    doubles.calls.clear();
    window->SelectScreenExtendModeSlot();
    EXPECT_FALSE(QFile::exists(doubles.sysConfigPath));
    EXPECT_EQ(doubles.calls, QStringList{"startDetached(" + m.applicationFolder + "/DisplaySwitch,/extend)"});
}

TEST_F(ServicesTest, TheManualOfTheLanguageOpensAndAFailingOpenerShowsTheReminder)
{
    const QString folder = TestEnvironment::TempRoot() + "/program";
    const QString chinese = folder + "/userManual/Lumaris 操作说明书 V1.0.pdf";
    const QString english = folder + "/userManual/Lumaris Operating Instructions V1.0.pdf";
    QDir().mkpath(folder + "/userManual");
    // Empty files will do, as the manual only has to exist for the opener to be called.
    for (const QString &path : {chinese, english}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto window = MakeWindow();
    window->Members().applicationFolder = folder;
    Lumo::HLanguageHelper *language = window->Members().language;
    // Remembered because the test switches the language; it is put back at the end, with "en" if
    // no language was set.
    const QString before = language->GetCurrentLanguage();

    struct Case { const char *language; QString manual; };
    for (const Case &c : {Case{"zh_CN", chinese}, Case{"en", english}}) {
        ASSERT_TRUE(language->SetLanguage(c.language));
        doubles.calls.clear();
        window->OpenUserManualSlot();
        EXPECT_EQ(doubles.calls, QStringList{"openUrl(" + c.manual + ")"}) << c.language;
    }

    openerWorks = false;
    doubles.calls.clear();
    // Two failing tries must share one reminder dialog: made once, run twice.
    window->OpenUserManualSlot();
    window->OpenUserManualSlot();
    EXPECT_EQ(doubles.calls.filter("New(reminder)").size(), 1);
    EXPECT_EQ(doubles.calls.filter("exec(reminder)").size(), 2);
    language->SetLanguage(before.isEmpty() ? "en" : before);
    QPointer<QObject> reminder = window->Members().pdfReminderDialog;
    window.reset();
    EXPECT_TRUE(reminder.isNull());
}

// With no file at the expected path a message box appears and the opener is not called at all.
TEST_F(ServicesTest, AMissingManualIsReportedInsteadOfOpened)
{
    auto window = MakeWindow();
    window->Members().applicationFolder = TestEnvironment::TempRoot() + "/nowhere";
    AnswerNextMessageBox(1);
    window->OpenUserManualSlot();
    EXPECT_TRUE(doubles.calls.filter("openUrl").isEmpty());
}

// The same key acts on different things depending on focusArea, the current tab and the current
// item. The table runs through the combinations, and an empty list means the key must do nothing
// there.
TEST_F(ServicesTest, DelAndF2ActOnThePanelPressedLast)
{
    auto window = MakeEditPage();
    MainWindowMembers &m = window->Members();
    Lumo::HResourcesTreeWidget *local = m.resourcePages[ResourcePage::Local].tree;
    auto *folder = new Lumo::HTreeWidgetItem;
    folder->setText(1, "Lobby");
    // A folder carries a plain text id, a resource a shared pointer to its file. F2 must lead to a
    // different rename call for each.
    folder->setUserData("7391");
    auto *resource = new Lumo::HTreeWidgetItem;
    resource->setText(1, "Menu");
    resource->setUserData(QVariant::fromValue(QSharedPointer<Lumo::IHResourceFile>(new Lumo::IHResourceFile)));
    local->addTopLevelItems({folder, resource});
    HProgramPlan plan;
    plan.id = "p1";
    plan.name = "Morning";
    auto *entry = new QListWidgetItem(m.PlanListWidget);
    // The entry holds the plan's address and not a copy, so the plan must stay alive while the
    // shortcuts may read it.
    entry->setData(Qt::UserRole, QVariant::fromValue<void *>(&plan));
    m.PlanListWidget->setCurrentItem(entry);
    window->show();
    QApplication::setActiveWindow(window.get());
    m.PlanListWidget->setFocus();
    // Focus arrives through the event loop, and the plan cases below depend on the list really
    // having it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.PlanListWidget->hasFocus(); }, TestPatience::EffectMs));

    struct Case { int focusArea; int page; QTreeWidgetItem *current; void (MainWindow::*key)(); QStringList calls; };
    // Area 1 is the resource tree of the current tab, so tab 0 gives treeWidget and tab 1
    // treeWidget2. Area 2 passes Del on as command 29 and ignores F2. Area 3 is the plan list. A
    // new plan does not need a panel: it works with area 0.
    const Case cases[] = {
        {1, 1, nullptr, &MainWindow::DeleteShortcut, {"DeleteResourceItems(treeWidget2)"}},
        {1, 0, folder, &MainWindow::RenameShortcut, {"RenameResourceFolder(treeWidget,Lobby)"}},
        {1, 0, resource, &MainWindow::RenameShortcut, {"RenameResourceFile(treeWidget,Menu,entry,\"\")"}},
        {1, 1, nullptr, &MainWindow::RenameShortcut, {}},
        {2, 0, nullptr, &MainWindow::DeleteShortcut, {"SendCommand(29,Del)"}},
        {2, 0, nullptr, &MainWindow::RenameShortcut, {}},
        {3, 0, nullptr, &MainWindow::DeleteShortcut, {"DeletePlanSlot(p1)"}},
        {3, 0, nullptr, &MainWindow::RenameShortcut, {"ShowInputPlanNameDialogSlot(1,p1,Morning)"}},
        {0, 0, nullptr, &MainWindow::NewPlanShortcut, {"ShowInputPlanNameDialogSlot(0,,)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.calls.join(' ').toStdString());
        m.focusArea = c.focusArea;
        m.tabWidget->setCurrentIndex(c.page);
        if (c.current)
            local->setCurrentItem(c.current);
        doubles.calls.clear();
        ((*window).*c.key)();
        EXPECT_EQ(doubles.calls, c.calls);
    }

    // The add entry holds no plan, and a list without the focus is not the panel pressed last.
    m.focusArea = 3;
    auto *addEntry = new QListWidgetItem(m.PlanListWidget);
    // The add entry has -1 where other entries hold a plan's address, so Del must not treat it as
    // a plan.
    addEntry->setData(Qt::UserRole, -1);
    m.PlanListWidget->setCurrentItem(addEntry);
    doubles.calls.clear();
    window->DeleteShortcut();
    // A real plan is current again, so the missing focus is the one thing left to hold Del back.
    m.PlanListWidget->setCurrentItem(entry);
    m.PlanListWidget->clearFocus();
    window->DeleteShortcut();
    EXPECT_TRUE(doubles.calls.isEmpty());

    // On the start page the shortcuts must do nothing, even with focusArea still naming a panel: 3
    // areas times 3 shortcuts, and the log stays empty.
    window->ShowStartPage();
    for (int focusArea : {1, 2, 3}) {
        m.focusArea = focusArea;
        window->DeleteShortcut();
        window->RenameShortcut();
        window->NewPlanShortcut();
    }
    EXPECT_TRUE(doubles.calls.isEmpty());
}

TEST_F(ServicesTest, EighteenWindowShortcutsOfWhichTheEditingOnesWaitForTheEditPage)
{
    auto window = MakeWindow();
    // Listed in the order the window creates them, since the loop below compares by index. A
    // shortcut added in the middle shifts all that follow.
    const char *keys[] = {"Ctrl+S", "Ctrl+O", "Ctrl+Shift+S", "Ctrl+N", "Ctrl+W", "Ctrl+Q",
                          "Ctrl+Alt+O", "Ctrl+Alt+C", "Ctrl+K", "Ctrl+D", "Ctrl+X", "Ctrl+C",
                          "Ctrl+V", "Del", "F2", "Space", "Ctrl++", "Ctrl+-"};
    // Direct children only, so shortcuts belonging to nested widgets do not change the count.
    const QList<QShortcut *> shortcuts = window->findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(shortcuts.size(), 18);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(shortcuts[i]->key(), QKeySequence(keys[i], QKeySequence::NativeText)) << keys[i];
        EXPECT_EQ(shortcuts[i]->context(), Qt::WindowShortcut);
    }

    const char *editing[] = {"Ctrl+X", "Ctrl+C", "Ctrl+V"};
    const char *everywhere[] = {"Space", "Ctrl++", "Ctrl+-"};
    // Page 0 runs before the edit page is built, page 1 after. The first round expects 3 commands,
    // the second 6, because cut, copy and paste join in.
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        if (page == 1)
            window->InitEditPage();
        doubles.calls.clear();
        QStringList expected;
        for (const char *key : editing) {
            // Emitting the signal directly runs the window's handler without a key press, so
            // neither focus nor a visible window is needed.
            emit ShortcutFor(*window, key)->activated();
            if (page == 1)
                expected << QString("SendCommand(29,%1)").arg(key);
        }
        for (const char *key : everywhere) {
            emit ShortcutFor(*window, key)->activated();
            expected << QString("SendCommand(29,%1)").arg(key);
        }
        EXPECT_EQ(Sent(doubles.calls), expected);
    }

    doubles.calls.clear();
    emit ShortcutFor(*window, "Ctrl+S")->activated();
    emit ShortcutFor(*window, "Ctrl+Alt+C")->activated();
    EXPECT_EQ(doubles.calls, (QStringList{"SaveProjectSlot", "ScreenOffSlot"}));
}
