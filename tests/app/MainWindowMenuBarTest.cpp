/*
 * Tests the menu bar, the tool strip and the language menu, and what their entries reach. Every
 * test runs in an emptied work folder made the current one, because the language list is read from
 * there, and starts in English, because entries are compared by their text. A test makes a window,
 * builds the edit page itself if it needs it, triggers actions, and checks either the doubles'
 * call list or the widgets in Members(). The current folder and the language belong to the whole
 * process, so the fixture puts the folder back and returns to English afterwards.
 */
#include "MainWindow.h"

#include "AppPaths.h"
#include "HConfigHelper.h"
#include "HLanguageHelper.h"
#include "HAddListItemWidget.h"
#include "HDragListWidget.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "HProjectItemIconModeWidget.h"
#include "MainWindowDoubles.h"
#include "ProjectsAndPlans.h"
#include "RecentProjects.h"
#include "ResourceLibrary.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "StagecoreWindow.h"
#include "StyleWindow.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <D3D11TestHooks.h>

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The playout window's controller; its canvas reads the shader effect from the
// application folder, not from beside the test program.
class AppFolderController : public Lumo::HD3DManagement
{
public:
    using HD3DManagement::HD3DManagement;
    // The threads are joined here, while this class's part of the object still exists. In the base
    // destructor virtual calls no longer reach the override below.
    ~AppFolderController() override { JoinRenderThreads(); }

protected:
    Lumo::HD3DMainWindows *NewMainCanvas() override
    {
        return new Lumo::HD3DMainWindows(this, GetZoomValue(), TestEnvironment::AppDir());
    }
};

// Windows are locals of the tests, so they are destroyed before the doubles, the frame and the
// play list they were given.
class MenuBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(TestEnvironment::TempRoot() + "/configer");
        doubles.sysConfigPath = TestEnvironment::TempRoot() + "/configer/sysconfig.json";
        QFile::remove(doubles.sysConfigPath);
        // Choosing a language stores it in this file, so a choice made by an earlier test must not
        // reach the next one.
        QFile::remove(AppPaths::ConfigIniPath());
        workFolder = TestEnvironment::TempRoot() + "/work";
        // Also removes the language list of an earlier test. A test that writes none gets a
        // language menu with nothing but its separator.
        QDir(workFolder).removeRecursively();
        QDir().mkpath(workFolder + "/Language");
        // Has to be read before the next line changes it, as TearDown returns to this folder.
        previousFolder = QDir::currentPath();
        QDir::setCurrent(workFolder);
        // The folder is set before a language is chosen, so that the choice finds its
        // translations. It is built from the application folder, not from the work folder that is
        // now current.
        Lumo::HLanguageHelper::GetInstance()->SetTranslationFolder(TestEnvironment::AppDir() + "/translations");
        Lumo::HLanguageHelper::GetInstance()->SetLanguage("en");
    }

    void TearDown() override
    {
        // The helper is a single shared instance, so a test that ended in Chinese would otherwise
        // leave its language to the tests after it.
        Lumo::HLanguageHelper::GetInstance()->SetLanguage("en");
        QDir::setCurrent(previousFolder);
    }

    // Takes the JSON objects of the list, separated by commas, and wraps them in the document the
    // window reads; an empty argument gives an empty list. Call it before MakeWindow, because the
    // language menu is filled while the window is made.
    void WriteLanguageList(const QByteArray &entries)
    {
        QFile file(workFolder + "/Language/LanguageListInfo.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"languageList\": [" + entries + "]}");
    }

    // Drops the calls made during construction. Unlike the edit page fixture this does not build
    // the edit page, so the window starts with its project entries disabled.
    std::unique_ptr<MainWindow> MakeWindow(const MainWindowSubsystems &subsystems)
    {
        auto window = std::make_unique<MainWindow>(false, &frame, nullptr, subsystems);
        doubles.calls.clear();
        return window;
    }

    std::unique_ptr<MainWindow> MakeWindow() { return MakeWindow(doubles.Subsystems()); }

    static QMenu *Menu(MainWindow &window, const char *name) { return window.findChild<QMenu *>(name); }

    // Object names, or texts for entries without one; "-" for a separator.
    static QStringList Entries(QMenu *menu)
    {
        QStringList entries;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                entries << "-";
            else
                entries << (action->objectName().isEmpty() ? action->text() : action->objectName());
        }
        return entries;
    }

    // The entries that need an open project: nine fixed ones and whatever the resource menu holds
    // at its top level. A submenu is represented by its menuAction(), whose enabled state decides
    // whether it can be opened. Separators are left out because they take no part in the
    // switching.
    static QList<QAction *> ProjectEntries(MainWindow &window)
    {
        MainWindowMembers &m = window.Members();
        QList<QAction *> entries = {m.actionSaveProject, m.actionSave_As,         m.actionClose_Project,
                                    m.actionAddNewPlan,  m.actionPlan_timing_setting, m.actionPlanLog,
                                    m.menuZoomScale->menuAction(), m.actionBackToOrigin, m.actionShowScreenName};
        for (QAction *action : m.menuResource->actions()) {
            if (!action->isSeparator())
                entries << action;
        }
        return entries;
    }

    // A playout window on the application folder, as the project subsystem makes it.
    std::unique_ptr<Lumo::StagecoreWindow> PlayoutWindow(MainWindow &window)
    {
        // Declares a single 640 by 360 output through the Direct3D test hooks before the playout
        // window is made.
        D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 640, 360), true}});
        auto playout = std::make_unique<Lumo::StagecoreWindow>(
            &playList, nullptr, [](Lumo::StagecoreWindow *owner) { return new AppFolderController(owner); });
        // The window gets a plain pointer while the caller owns the playout window. The caller has
        // to set this member back to null before the playout window goes.
        window.Members().playoutWindow = playout.get();
        return playout;
    }

    MainWindowDoubles doubles;
    StyleWindow frame{nullptr};
    QTreeWidget playList;
    QString workFolder;
    QString previousFolder;
};

} // namespace

TEST_F(MenuBarTest, EveryMenuHoldsItsEntriesInOrder)
{
    auto window = MakeWindow();
    QStringList titles;
    for (QAction *action : window->Members().menuBar->actions())
        titles << action->menu()->objectName();
    EXPECT_EQ(titles, QStringList({"menuFile", "menuResource", "menuCanvas", "menuPlan", "menuSetting",
                                   "menuLanguage", "menuHelp"}));

    // Menus are looked up by object name at any depth, so submenus are listed beside the top-level
    // ones. The zoom ratios are in a menu whose object name is actionZoomIn_2. The language menu
    // has only its separator, since no language list was written.
    const std::pair<const char *, QStringList> menus[] = {
        {"menuFile", {"actionNewProject", "actionOpenProject", "Recently Opened", "actionSaveProject", "actionSave_As",
                      "actionClose_Project", "actionExit"}},
        {"menuResource", {"Add Local File", "Add Input Resource", "Add composite resources", "Add Tool",
                          "Add New Folder", "Import Folder", "-"}},
        {"menuCanvas", {"Zoom Scale", "actionBackToOrigin", "actionShowScreenName"}},
        {"menuPlan", {"actionAddNewPlan", "actionPlan_timing_setting", "actionPlanLog"}},
        {"menuSetting", {"action_3", "Screen Mode"}},
        {"menuScreenMode", {"actionCloneMode", "actionExtendMode"}},
        {"actionZoomIn_2", {"action1_16", "action1_8", "action1_4", "action1_2", "action1_1", "action2_1", "action3_1"}},
        {"menuLanguage", {"-"}},
        {"menuHelp", {"actionAbout", "actionCheckSoftwareVersion", "actionProblemFeedback"}},
    };
    for (const auto &[name, entries] : menus) {
        QMenu *menu = Menu(*window, name);
        ASSERT_TRUE(menu) << name;
        EXPECT_EQ(Entries(menu), entries) << name;
    }
    MainWindowMembers &m = window->Members();
    EXPECT_EQ(Entries(m.menuAddInputResource), QStringList({"Add website", "Add network media", "Add collecting device"}));
    EXPECT_EQ(Entries(m.menuAddTool), QStringList({"Text", "Weather", "Analog Clock", "Digital Clock", "Counter",
                                                   "Desktop Capture"}));
    for (QAction *tool : m.menuAddTool->actions())
        EXPECT_FALSE(tool->icon().isNull()) << tool->text().toStdString();
    EXPECT_EQ(m.menuFile->title(), "File(&F)");
    // The shortcut is part of the entry's text, after two spaces, so a translation has to carry it
    // too.
    EXPECT_EQ(m.actionSaveProject->text(), "Save Project  Ctrl+S");
    EXPECT_EQ(m.appName->text(), "Lumaris");
    EXPECT_EQ(m.appName->objectName(), "AppName");
}

TEST_F(MenuBarTest, RecentlyOpenedIsDisabledWithoutARecordAndFeedbackIsNeverVisible)
{
    auto window = MakeWindow();
    MainWindowMembers &m = window->Members();
    EXPECT_FALSE(m.menuRecentlyOpened->isEnabled());
    EXPECT_FALSE(m.actionProblemFeedback->isVisible());
    // Switching pages sets the state of many entries again. Going there and back shows that
    // neither direction brings the feedback entry into view.
    window->ShowEditPage();
    window->ShowStartPage();
    EXPECT_FALSE(m.actionProblemFeedback->isVisible());
}

TEST_F(MenuBarTest, ResourceEntriesReachTheResourceLibraryWithTheirOwnAction)
{
    auto window = MakeWindow();
    // Triggering a disabled action does nothing, and these entries are disabled until the edit
    // page is built.
    window->InitEditPage();
    MainWindowMembers &m = window->Members();
    doubles.calls.clear();
    QStringList expected;
    for (QMenu *menu : {m.menuResource, m.menuAddInputResource, m.menuAddTool}) {
        for (QAction *action : menu->actions()) {
            // Entries that open a submenu have nothing to trigger; the outer loop visits the two
            // submenus themselves.
            if (action->isSeparator() || action->menu())
                continue;
            action->trigger();
            expected << "OpenAddResourcesSlot(" + action->text() + ")";
        }
    }
    // Four direct entries of the resource menu, three input resources and six tools make 13. The
    // count keeps the comparison below from passing on menus that lost entries.
    EXPECT_EQ(expected.size(), 13);
    EXPECT_EQ(doubles.calls, expected);
}

TEST_F(MenuBarTest, ActionsReachTheirReceivers)
{
    auto window = MakeWindow();
    window->InitEditPage();
    doubles.calls.clear();
    const std::pair<const char *, const char *> table[] = {
        {"actionNewProject", "NewProjectSlot"},
        {"actionOpenProject", "OpenProjectSlot"},
        {"actionSaveProject", "SaveProjectSlot"},
        {"actionSave_As", "SaveAsSlot"},
        {"actionClose_Project", "CloseProjectSlot"},
        {"actionAddNewPlan", "on_actionAddNewPlan_triggered"},
        {"actionPlan_timing_setting", "on_actionPlan_timing_setting_triggered"},
        {"actionPlanLog", "OpenPlanLogDialogSlot"},
    };
    for (const auto &[name, call] : table) {
        QAction *action = window->findChild<QAction *>(name);
        ASSERT_TRUE(action) << name;
        // Cleared before every trigger and compared as a whole list, so an entry that is connected
        // twice or also reaches another receiver fails.
        doubles.calls.clear();
        action->trigger();
        EXPECT_EQ(doubles.calls, QStringList(call)) << name;
    }
    // The strip's buttons share the receivers of the menu entries. Home has no slot of its own: it
    // closes the project.
    const std::pair<const char *, const char *> buttons[] = {
        {"HomeBtn", "CloseProjectSlot"}, {"NewBtn", "NewProjectSlot"},
        {"OpenBtn", "OpenProjectSlot"},  {"SaveBtn", "SaveProjectSlot"}};
    for (const auto &[name, call] : buttons) {
        doubles.calls.clear();
        window->Members().toolStripButtons.value(name)->click();
        EXPECT_EQ(doubles.calls, QStringList(call)) << name;
    }
}

TEST_F(MenuBarTest, TheZoomAndOriginEntriesActOnThePlayoutWindow)
{
    auto window = MakeWindow();
    window->InitEditPage();
    MainWindowMembers &m = window->Members();
    QAction *quarter = window->findChild<QAction *>("action1_4");
    ASSERT_TRUE(quarter);
    // No playout window is set yet, so both triggers must return without touching anything or
    // marking the project as modified.
    quarter->trigger();
    m.actionBackToOrigin->trigger();
    EXPECT_FALSE(m.projectModified) << "without a playout window nothing changes";

    auto playout = PlayoutWindow(*window);
    Lumo::HD3DManagement *engine = playout->getD3dManagement();
    ASSERT_NE(engine, nullptr);
    // Each entry's ratio, the already chosen one too.
    const std::pair<const char *, float> steps[] = {
        {"action1_16", 0.0625f}, {"action1_4", 0.25f}, {"action1_4", 0.25f}, {"action3_1", 3.0f}};
    for (const auto &[name, scale] : steps) {
        // Reset before each trigger, so the flag shows what this entry did. Choosing 1:4 a second
        // time has to mark the project again.
        m.projectModified = false;
        window->findChild<QAction *>(name)->trigger();
        EXPECT_EQ(engine->GetZoomValue(), scale) << name;
        EXPECT_TRUE(m.projectModified) << name;
    }

    // Made smaller than the canvas, which is still at the ratio 3 of the last step, so that the
    // scroll bars get a range.
    playout->resize(400, 300);
    playout->show();
    auto *scrollArea = playout->findChild<QScrollArea *>("d3dMainScrollArea");
    // A scroll bar cuts a value down to its maximum. Without waiting for a range above 100, the 70
    // set below could end up as 0 and the check would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scrollArea->verticalScrollBar()->maximum() > 100; },
                                TestPatience::EffectMs));
    scrollArea->horizontalScrollBar()->setValue(50);
    scrollArea->verticalScrollBar()->setValue(70);
    m.actionBackToOrigin->trigger();
    EXPECT_EQ(scrollArea->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(scrollArea->verticalScrollBar()->value(), 0);
    // The playout window was declared after the main window and is destroyed first, so the pointer
    // is cleared while both still exist.
    m.playoutWindow = nullptr;
}

TEST_F(MenuBarTest, CloneModeLeavesItselfCheckedAndExtendUnchecked)
{
    auto window = MakeWindow();
    MainWindowMembers &m = window->Members();
    // Replaces the launch of an outside program, so the test does not change the real screens, and
    // reports it as successful.
    m.startDetached = [](const QString &, const QStringList &) { return true; };
    // Checked beforehand, so that the trigger has something to uncheck.
    m.actionExtendMode->setChecked(true);
    m.actionCloneMode->trigger();
    EXPECT_TRUE(m.actionCloneMode->isChecked());
    EXPECT_FALSE(m.actionExtendMode->isChecked());
}

// The project entries are followed through a full round: disabled on the start page, enabled once
// the edit page is built, and disabled again on return. The tool strip's panel is hidden at first
// and appears with the edit page.
TEST_F(MenuBarTest, ThePageSwitchEnablesProjectEntriesOnlyOnTheEditPage)
{
    auto window = MakeWindow();
    MainWindowMembers &m = window->Members();
    EXPECT_TRUE(m.menuDownWidget->isHidden());
    for (QAction *action : ProjectEntries(*window))
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    window->InitEditPage();
    EXPECT_FALSE(m.menuDownWidget->isHidden());
    for (QAction *action : ProjectEntries(*window))
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    window->ShowStartPage();
    for (QAction *action : ProjectEntries(*window))
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
}

TEST_F(MenuBarTest, EntriesOfAMissingSubsystemStayDisabledOnTheEditPage)
{
    MainWindowSubsystems subsystems = doubles.Subsystems();
    // Only the resource side is taken away. Its entries must stay disabled even on the edit page,
    // while those of the other subsystems are enabled as usual.
    subsystems.resources = nullptr;
    auto window = MakeWindow(subsystems);
    window->InitEditPage();
    MainWindowMembers &m = window->Members();
    // A separator counts as enabled by default, so it must not fail the check.
    for (QAction *action : m.menuResource->actions())
        EXPECT_FALSE(action->isEnabled() && !action->isSeparator()) << action->text().toStdString();
    EXPECT_TRUE(m.actionSaveProject->isEnabled());
}

// Uses the real project and resource subsystems instead of doubles and gives no settings side. All
// project entries then find a receiver, and the list of unserved entries holds exactly the four
// that the settings side would take.
TEST_F(MenuBarTest, WithTheProgramsSubsystemsOnlyTheSettingsEntriesStayUnserved)
{
    MainWindowSubsystems subsystems;
    subsystems.pluginFolder = workFolder + "/plugins";
    subsystems.projects = [](MainWindow &owner) { return std::make_unique<ProjectsAndPlans>(owner); };
    subsystems.resources = [](MainWindow &owner) { return std::make_unique<ResourceLibrary>(owner); };
    auto window = MakeWindow(subsystems);
    window->InitEditPage();
    for (QAction *action : ProjectEntries(*window))
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    QStringList unserved;
    // qAsConst keeps the loop from detaching, and so copying, the shared Qt list.
    for (QAction *action : qAsConst(window->Members().unservedEntries))
        unserved << action->objectName();
    EXPECT_EQ(unserved, QStringList({"action_3", "actionAbout", "actionCheckSoftwareVersion", "actionProblemFeedback"}));
}

TEST_F(MenuBarTest, TheToolStripHoldsItsButtonsWithUndoAndRedoHidden)
{
    auto window = MakeWindow();
    const std::pair<const char *, const char *> table[] = {
        {"HomeBtn", "Home"},           {"NewBtn", "New"},
        {"OpenBtn", "Open"},           {"SaveBtn", "Save"},
        {"UndoBtn", "Undo"},           {"RedoBtn", "Redo"},
        {"DisplayBtn", "Screen Management"}, {"ScreenOnBtn", "Open Display"},
        {"ScreenOffBtn", "Close Display"}};
    for (const auto &[name, toolTip] : table) {
        auto *button = window->findChild<QToolButton *>(name);
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->toolTip(), toolTip) << name;
    }
    // isHidden() tells whether a widget was hidden explicitly, so it works on a window that was
    // never shown. isVisible() would be false for every button here.
    EXPECT_TRUE(window->findChild<QToolButton *>("UndoBtn")->isHidden());
    EXPECT_TRUE(window->findChild<QToolButton *>("RedoBtn")->isHidden());
    EXPECT_TRUE(window->findChild<QToolButton *>("ScreenOnBtn")->isCheckable());
    EXPECT_FALSE(window->findChild<QToolButton *>("HomeBtn")->isCheckable());
    for (const char *panel : {"LeftWidget", "CenterWidget", "RightWidget"})
        EXPECT_TRUE(window->Members().menuDownWidget->findChild<QWidget *>(panel)) << panel;
}

// Every entry of the file is listed in its order, with the separator last. Two entries carry the
// code "en"; both are shown, but only the first one is checked.
TEST_F(MenuBarTest, TheLanguageMenuListsTheFileAndChecksTheCurrentLanguage)
{
    WriteLanguageList(R"({"language": "zh_CN", "name": "简体中文"}, {"language": "en", "name": "English"},
                         {"language": "en", "name": "English again"})");
    auto window = MakeWindow();
    QMenu *menu = window->Members().menuLanguage;
    QStringList texts;
    QStringList checked;
    for (QAction *action : menu->actions()) {
        texts << (action->isSeparator() ? "-" : action->text());
        if (action->isChecked())
            checked << action->text();
    }
    EXPECT_EQ(texts, QStringList({"简体中文", "English", "English again", "-"}));
    EXPECT_EQ(checked, QStringList("English"));
}

// Follows one choice through all its effects: the engine is told, the shared helper changes, the
// code is stored, and menus and tool tips take the new texts. The edit page is never built here,
// so the switch has to cope with its widgets being null.
TEST_F(MenuBarTest, ChoosingALanguageStoresItAndTouchesNoEditPageWidget)
{
    WriteLanguageList(R"({"language": "zh_CN", "name": "简体中文"}, {"language": "en", "name": "English"})");
    auto window = MakeWindow();
    QAction *chinese = window->Members().menuLanguage->actions().first();
    chinese->trigger();
    EXPECT_EQ(doubles.calls.count("SendLanguageSetCommand"), 1) << "the engine is told once";
    EXPECT_EQ(Lumo::HLanguageHelper::GetInstance()->GetCurrentLanguage(), "zh_CN");
    // Read through a new helper on the same path, so it is the stored value that is checked, not
    // one kept in the window.
    EXPECT_EQ(Lumo::HConfigHelper(AppPaths::ConfigIniPath()).Get("GlobalInfo", "selectedLanguage").toString(), "zh_CN");
    EXPECT_TRUE(chinese->isChecked());
    MainWindowMembers &m = window->Members();
    EXPECT_EQ(m.menuFile->title(), "文件(&F)");
    EXPECT_EQ(m.menuAddTool->title(), "添加工具");
    EXPECT_EQ(m.actionSaveProject->text(), "保存工程  Ctrl+S");
    EXPECT_EQ(m.toolStripButtons.value("HomeBtn")->toolTip(), "首页");
    // The application's name and a language's own name are not translated; both must come through
    // the switch unchanged.
    EXPECT_EQ(m.appName->text(), "Lumaris");
    EXPECT_EQ(chinese->text(), "简体中文");
    EXPECT_FALSE(m.resourceDock);
    EXPECT_FALSE(m.planList);

    // Entry 1 is English. Going back shows that the switch works in both directions and that the
    // stored code is replaced.
    window->Members().menuLanguage->actions().at(1)->trigger();
    EXPECT_EQ(m.menuFile->title(), "File(&F)");
    EXPECT_EQ(Lumo::HConfigHelper(AppPaths::ConfigIniPath()).Get("GlobalInfo", "selectedLanguage").toString(), "en");
}

TEST_F(MenuBarTest, ALanguageSwitchRetranslatesTheClearEntryAndTheProjectCards)
{
    WriteLanguageList(R"({"language": "zh_CN", "name": "简体中文"}, {"language": "en", "name": "English"})");
    auto window = MakeWindow();
    MainWindowMembers &m = window->Members();
    m.projectsInfo.records << new Lumo::RecentOpenProject("/shows/a.lmpp");
    RecentProjects recent(*window, m);
    // Makes the project card and the entry that clears the list from the record added above. Both
    // have to exist before the switch, as the test is about texts that are already on screen.
    recent.RefreshProjectList();
    ASSERT_NE(m.clearRecentOpenAction, nullptr);
    auto *card = qobject_cast<HProjectItemIconModeWidget *>(
        m.listWidgetProjectIconMode->itemWidget(m.listWidgetProjectIconMode->item(0)));
    ASSERT_NE(card, nullptr);
    auto *openPath = card->findChild<QToolButton *>("toolButtonOpenPath");
    EXPECT_EQ(openPath->toolTip(), "Open project file location");

    m.menuLanguage->actions().first()->trigger();
    EXPECT_EQ(m.clearRecentOpenAction->text(), QString::fromUtf8("清除最近打开记录"));
    EXPECT_EQ(openPath->toolTip(), QString::fromUtf8("打开工程文件所在位置"));
}

TEST_F(MenuBarTest, ALanguageSwitchRetranslatesThePlanEntriesAndTheAddEntry)
{
    WriteLanguageList(R"({"language": "zh_CN", "name": "简体中文"}, {"language": "en", "name": "English"})");
    auto window = MakeWindow();
    window->InitEditPage();
    MainWindowMembers &m = window->Members();
    ASSERT_NE(m.PlanListWidget, nullptr);
    HProgramPlan plan;
    auto *entry = new HPlanItemWidget(QSize(120, 90), QSize(110, 62), QString(), "Morning", &plan, false, nullptr);
    auto *add = new HAddListItemWidget(0, QSize(120, 90));
    // Constructing the item with the list as its parent appends it, and setItemWidget then hands
    // the widget to the list. The casts give the braces one common element type.
    for (QWidget *widget : {static_cast<QWidget *>(entry), static_cast<QWidget *>(add)})
        m.PlanListWidget->setItemWidget(new QListWidgetItem(m.PlanListWidget), widget);
    auto *deleteButton = entry->findChild<QToolButton *>("toolButtonDelete");
    ASSERT_NE(deleteButton, nullptr);
    ASSERT_EQ(deleteButton->toolTip(), "Delete");
    // Searches all labels of the add entry for the text, so the test does not depend on which
    // label shows it.
    const auto addShows = [&](const QString &text) {
        const QList<QLabel *> labels = add->findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [&](QLabel *label) { return label->text() == text; });
    };
    ASSERT_TRUE(addShows("Click to Save Plan As"));

    m.menuLanguage->actions().first()->trigger();
    EXPECT_EQ(deleteButton->toolTip(), QString::fromUtf8("删除"));
    EXPECT_TRUE(addShows(QString::fromUtf8("点击将方案另存为")));
}

// The dialogs are opened first, because only those that exist can be retranslated. The switch must
// then go through the subsystems in a fixed order and tell the engine last.
TEST_F(MenuBarTest, ALanguageSwitchReachesTheDialogsOfEverySubsystemInItsOrder)
{
    WriteLanguageList(R"({"language": "zh_CN", "name": "简体中文"}, {"language": "en", "name": "English"})");
    auto window = MakeWindow();
    MainWindowMembers &m = window->Members();
    // The dialogs of the settings side, made as their entries open them.
    m.applicationFolder = workFolder;
    QDir().mkpath(workFolder + "/userManual");
    QFile manual(workFolder + "/userManual/Lumaris Operating Instructions V1.0.pdf");
    // Opening for writing is enough to create the file; the manual only has to exist in the folder
    // set above.
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    // Answers that the manual could not be opened, which is what brings up the reminder dialog
    // looked for below.
    m.openUrl = [](const QUrl &) { return false; };
    window->OpenAboutSlot();
    window->OpenUserManualSlot();
    window->OpenFeedbackDialogSlot();
    doubles.calls.clear();

    m.menuLanguage->actions().first()->trigger();
    const QStringList steps = {"RetranslateResourceMenus", "RetranslatePlanNameDialogTitle", "ReloadResourceTrees",
                               "RetranslateUi(about)",     "RetranslateUi(reminder)",        "RetranslateUi(feedback)",
                               "RetranslatePlanNameDialog", "RetranslateDialogs",            "SendLanguageSetCommand"};
    QStringList seen;
    // Keeps only the steps under test, so other calls may be recorded between them. Comparing the
    // lists still catches a step that is missing, repeated or out of order.
    for (const QString &call : qAsConst(doubles.calls)) {
        if (steps.contains(call))
            seen << call;
    }
    EXPECT_EQ(seen, steps);
}

// Here the file exists but lists nothing, unlike the tests that write no file; the menu is
// expected to look the same.
TEST_F(MenuBarTest, AnEmptyLanguageListLeavesOnlyTheSeparator)
{
    WriteLanguageList("");
    auto window = MakeWindow();
    EXPECT_EQ(Entries(window->Members().menuLanguage), QStringList("-"));
}
