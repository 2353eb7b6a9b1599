// The top of the main window: the frame's title bar, moved into the window's
// own menu area, with the product label and the menu bar in it, and under it
// the tool strip.
#include "MainWindow.h"

#include "FramelessBar.h"
#include "HLanguageHelper.h"
#include "HMenu.h"
#include "JsonFileHelper.h"
#include "StagecoreWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The row's own spacing is set to 0 in InitMenuBar, so this value alone makes the gap between the
// product label and the menu bar.
constexpr int LabelToMenuSpacing = 18;
// Width of the fixed spacers placed after UndoBtn and after RedoBtn. A box layout skips hidden
// widgets but keeps spacer items, so both gaps stay while the two buttons are hidden.
constexpr int HiddenButtonSpacerWidth = 20;

// One entry of the Add Tool submenu. The text is the untranslated source, because AddAction both
// translates it and remembers it for a later language change.
struct ToolEntry
{
    const char *text;
    const char *icon;
};

// The order here is the order in the submenu. QT_TRANSLATE_NOOP merely marks a text for the
// translation tools and leaves the source string in the table, so the lookup happens when the menu
// is built.
const ToolEntry ToolEntries[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Text"), ":/images/new/resources_type_text.svg"},
    {QT_TRANSLATE_NOOP("MainWindow", "Weather"), ":/images/new/resources_type_weather.svg"},
    {QT_TRANSLATE_NOOP("MainWindow", "Analog Clock"), ":/images/new/resources_type_clock.svg"},
    {QT_TRANSLATE_NOOP("MainWindow", "Digital Clock"), ":/images/new/resources_type_digitalclock.svg"},
    {QT_TRANSLATE_NOOP("MainWindow", "Counter"), ":/images/new/resources_type_timer.svg"},
    {QT_TRANSLATE_NOOP("MainWindow", "Desktop Capture"), ":/images/new/resources_type_desktopCut.svg"},
};

// SelectZoomInScaleSlot computes the scale from the entry's displayed text, so each text, and a
// translation of it if there is one, must keep the form number, colon, number.
const char *const ZoomTexts[] = {"1:16", "1:8", "1:4", "1:2", "1:1", "2:1", "3:1"};
// Object names matched to ZoomTexts by index. BuildCanvasMenu takes its loop limit from ZoomTexts,
// so a text added there needs a name at the same position here.
const char *const ZoomNames[] = {"action1_16", "action1_8", "action1_4", "action1_2",
                                 "action1_1",  "action2_1", "action3_1"};

// The bar's custom area gets a new layout only after its old one is gone.
void DropLayout(QWidget *widget)
{
    // Qt refuses a second layout on a widget that still has one. Deleting a null layout does
    // nothing, so a fresh widget may be passed too, and widgets the old layout arranged remain
    // children of their parent.
    delete widget->layout();
}

// The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup misses. With no
// translation found, Qt returns the source text itself.
QString Translated(const char *source)
{
    return QCoreApplication::translate("MainWindow", source);
}

// Registers the same picture for the normal and the disabled state. Without the second call Qt
// would derive a greyed picture for a disabled entry.
QIcon ToolIcon(const char *file)
{
    QIcon icon;
    icon.addFile(file, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(file, QSize(), QIcon::Disabled, QIcon::Off);
    return icon;
}

} // namespace

// Builds the whole top area once the window has its title bar. A title bar of another type ends
// the method at once, and then the menu bar, the menus and the tool strip are not created, so
// their members are not set here.
void MainWindow::InitMenuBar(QWidget *titleBar)
{
    auto *bar = qobject_cast<FramelessBar *>(titleBar);
    if (!bar)
        return;
    QWidget *custom = bar->GetCustomWidget();
    DropLayout(custom);
    auto *row = new QHBoxLayout(custom);
    row->setContentsMargins(6, 0, 0, 0);
    row->setSpacing(0);
    m.appName = new QLabel("Lumaris", custom);
    m.appName->setObjectName("AppName");
    row->addWidget(m.appName);
    row->addSpacing(LabelToMenuSpacing);
    m.menuBar = new QMenuBar(custom);
    m.menuBar->setObjectName("menuBar");
    // The menu bar takes its own size, centred in its cell, and the stretch added after it takes
    // the remaining width, which keeps label and menus at the left end.
    row->addWidget(m.menuBar, 0, Qt::AlignCenter);
    row->addStretch();

    // The call order is the order of the menus from left to right. The menu bar must exist by now,
    // since each of these methods uses it as a parent and adds its menu to it.
    BuildFileMenu();
    BuildResourceMenu();
    BuildCanvasMenu();
    BuildPlanMenu();
    BuildSettingMenu();
    BuildLanguageMenu();
    BuildHelpMenu();

    auto *titleArea = new QWidget(this);
    DropLayout(titleArea);
    auto *column = new QVBoxLayout(titleArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Adding the title bar to this layout also makes it a child of titleArea, taking it away from
    // the parent it had before.
    column->addWidget(titleBar, 0);
    // This call creates m.menuDownWidget, so it has to come before the line that adds that widget
    // to the column.
    BuildToolStrip(titleArea);
    column->addWidget(m.menuDownWidget, 0);
    // The main window shows this widget in the place of a normal menu bar, above its docks and
    // central widget, so title bar and tool strip span the full width.
    setMenuWidget(titleArea);

    // These three start disabled even when the project subsystem is present, whereas the loop
    // below depends on what MarkUnserved has collected.
    for (QAction *action : {m.actionSaveProject, m.actionSave_As, m.actionClose_Project})
        action->setEnabled(false);
    // Runs after the Build methods because they fill the list. Entries whose subsystem pointer was
    // null at that time are greyed here in one place. The const view keeps the loop from detaching
    // the Qt container.
    for (QAction *action : qAsConst(m.unservedEntries))
        action->setEnabled(false);
}

// Creates a menu without showing it anywhere: the caller still has to pass it to addMenu of the
// bar or of another menu. The source title is remembered next to the menu so that RetranslateMenus
// can translate it again.
QMenu *MainWindow::AddMenu(QWidget *parent, const char *objectName, const char *title)
{
    auto *menu = new HMenu(Translated(title), parent);
    menu->setObjectName(objectName);
    m.menuSourceTexts.Remember(menu, title);
    return menu;
}

// Creates an entry, remembers its source text and appends it to the menu. Ownership lies with
// parent, not with the menu, because QMenu::addAction does not take over an existing action.
// Entries parented to the menu bar therefore outlive a menu that is deleted alone.
QAction *MainWindow::AddAction(QMenu *menu, QObject *parent, const char *objectName, const char *text)
{
    auto *action = new QAction(Translated(text), parent);
    action->setObjectName(objectName);
    m.menuSourceTexts.Remember(action, text);
    menu->addAction(action);
    return action;
}

// Merely notes the entry when nothing stands behind it. The disabling follows at the end of
// InitMenuBar, so a call made after that has no effect on the entry by itself.
void MainWindow::MarkUnserved(QAction *action, bool served)
{
    if (!served)
        m.unservedEntries.append(action);
}

// Entries appear in the order they are created, with the recent-projects submenu between Open
// Project and Save Project. The submenu is parented to the window instead of the File menu.
void MainWindow::BuildFileMenu()
{
    m.menuFile = AddMenu(m.menuBar, "menuFile", QT_TRANSLATE_NOOP("MainWindow", "File(&F)"));
    m.menuBar->addMenu(m.menuFile);
    m.actionNewProject = AddAction(m.menuFile, m.menuBar, "actionNewProject", QT_TRANSLATE_NOOP("MainWindow", "New Project"));
    m.actionOpenProject = AddAction(m.menuFile, m.menuBar, "actionOpenProject", QT_TRANSLATE_NOOP("MainWindow", "Open Project"));
    // Subsystem 6 fills it and enables it once there is a recent project.
    m.menuRecentlyOpened = AddMenu(this, "", QT_TRANSLATE_NOOP("MainWindow", "Recently Opened"));
    m.menuFile->addMenu(m.menuRecentlyOpened);
    m.menuRecentlyOpened->setEnabled(false);
    m.actionSaveProject = AddAction(m.menuFile, m.menuBar, "actionSaveProject",
                                    QT_TRANSLATE_NOOP("MainWindow", "Save Project  Ctrl+S"));
    m.actionSave_As = AddAction(m.menuFile, m.menuBar, "actionSave_As", QT_TRANSLATE_NOOP("MainWindow", "Project Save As"));
    m.actionClose_Project = AddAction(m.menuFile, m.menuBar, "actionClose_Project",
                                      QT_TRANSLATE_NOOP("MainWindow", "Close Project"));
    m.actionExit = AddAction(m.menuFile, m.menuBar, "actionExit", QT_TRANSLATE_NOOP("MainWindow", "Exit"));
    // The save, save-as and close entries go into the list of project entries. New, Open and Exit
    // stay out of it, as they do not need an open project.
    m.projectEntries << m.actionSaveProject << m.actionSave_As << m.actionClose_Project;

    connect(m.actionNewProject, &QAction::triggered, this, &MainWindow::NewProjectSlot);
    connect(m.actionOpenProject, &QAction::triggered, this, &MainWindow::OpenProjectSlot);
    connect(m.actionSaveProject, &QAction::triggered, this, &MainWindow::SaveProjectSlot);
    connect(m.actionSave_As, &QAction::triggered, this, &MainWindow::SaveAsSlot);
    connect(m.actionClose_Project, &QAction::triggered, this, &MainWindow::CloseProjectSlot);
    connect(m.actionExit, &QAction::triggered, this, &MainWindow::ExitSlot);
    // QMenu::triggered passes on the chosen action, so this one connection also covers entries
    // added to the submenu later.
    connect(m.menuRecentlyOpened, &QMenu::triggered, this, &MainWindow::OpenRecentProjectSlot);
    // Exit is missing from this list on purpose of its use: it must work without the project
    // subsystem.
    for (QAction *action : {m.actionNewProject, m.actionOpenProject, m.actionSaveProject, m.actionSave_As,
                            m.actionClose_Project})
        MarkUnserved(action, projects_ != nullptr);
}

// Collects the top-level entries in a local list first, so that the same set can be added to the
// project entries and checked against resources_ in one go.
void MainWindow::BuildResourceMenu()
{
    m.menuResource = AddMenu(m.menuBar, "menuResource", QT_TRANSLATE_NOOP("MainWindow", "Resources"));
    m.menuBar->addMenu(m.menuResource);
    QMenu *menu = m.menuResource;
    QList<QAction *> entries;
    entries << AddAction(menu, menu, "", QT_TRANSLATE_NOOP("MainWindow", "Add Local File"));

    m.menuAddInputResource = AddMenu(menu, "", QT_TRANSLATE_NOOP("MainWindow", "Add Input Resource"));
    // The loop variable holds source texts, and AddAction does the translating. These entries have
    // no object name, so a slot has to tell them apart by other means.
    for (const char *text : {QT_TRANSLATE_NOOP("MainWindow", "Add website"),
                             QT_TRANSLATE_NOOP("MainWindow", "Add network media"),
                             QT_TRANSLATE_NOOP("MainWindow", "Add collecting device")})
        AddAction(m.menuAddInputResource, m.menuAddInputResource, "", text);
    // addMenu returns the action that stands for the submenu. Disabling that action closes off the
    // whole submenu, so its inner entries need no place in the list.
    entries << menu->addMenu(m.menuAddInputResource);
    entries << AddAction(menu, menu, "", QT_TRANSLATE_NOOP("MainWindow", "Add composite resources"));

    m.menuAddTool = AddMenu(menu, "", QT_TRANSLATE_NOOP("MainWindow", "Add Tool"));
    // AddAction returns the new entry, which lets the icon be set in the same statement. Six rows
    // in the table give six entries.
    for (const ToolEntry &tool : ToolEntries)
        AddAction(m.menuAddTool, m.menuAddTool, "", tool.text)->setIcon(ToolIcon(tool.icon));
    entries << menu->addMenu(m.menuAddTool);
    entries << AddAction(menu, menu, "", QT_TRANSLATE_NOOP("MainWindow", "Add New Folder"));
    entries << AddAction(menu, menu, "", QT_TRANSLATE_NOOP("MainWindow", "Import Folder"));
    menu->addSeparator();

    m.projectEntries << entries;
    for (QAction *action : qAsConst(entries))
        MarkUnserved(action, resources_ != nullptr);
    // The submenus' entries reach the slot through this menu, which shows them.
    connect(menu, &QMenu::triggered, this, &MainWindow::OpenAddResourcesSlot);
}

// The zoom entries belong to the window, while the other entries belong to the menu bar. Show
// Screen Name is a checkable entry and gets no connection here.
void MainWindow::BuildCanvasMenu()
{
    m.menuCanvas = AddMenu(m.menuBar, "menuCanvas", QT_TRANSLATE_NOOP("MainWindow", "Canvas(C)"));
    m.menuBar->addMenu(m.menuCanvas);
    m.menuZoomScale = AddMenu(m.menuCanvas, "actionZoomIn_2", QT_TRANSLATE_NOOP("MainWindow", "Zoom Scale"));
    for (size_t i = 0; i < std::size(ZoomTexts); ++i)
        AddAction(m.menuZoomScale, this, ZoomNames[i], ZoomTexts[i]);
    // Kept because the project list needs the action of the submenu, not the QMenu object itself.
    QAction *zoomEntry = m.menuCanvas->addMenu(m.menuZoomScale);
    m.actionBackToOrigin = AddAction(m.menuCanvas, m.menuBar, "actionBackToOrigin",
                                     QT_TRANSLATE_NOOP("MainWindow", "Back to the origin"));
    m.actionShowScreenName = AddAction(m.menuCanvas, m.menuBar, "actionShowScreenName",
                                       QT_TRANSLATE_NOOP("MainWindow", "Show Screen Name"));
    m.actionShowScreenName->setCheckable(true);
    m.projectEntries << zoomEntry << m.actionBackToOrigin << m.actionShowScreenName;
    connect(m.menuZoomScale, &QMenu::triggered, this, &MainWindow::SelectZoomInScaleSlot);
    connect(m.actionBackToOrigin, &QAction::triggered, this, &MainWindow::BackToOriginSlot);
    // Connected with the playout window, which the project subsystem makes.
    MarkUnserved(m.actionShowScreenName, projects_ != nullptr);
}

// Turns the entry's text into a factor: "1:4" splits into 1 and 4 and gives 0.25, while "3:1"
// gives 3. Without a playout window the choice is dropped and the project is not marked as
// modified.
void MainWindow::SelectZoomInScaleSlot(QAction *action)
{
    if (!m.playoutWindow)
        return;
    const QStringList ratio = action->text().split(':');
    // Guards the two index accesses below, which need exactly two parts.
    if (ratio.size() != 2)
        return;
    m.playoutWindow->UpdateWindowScale(ratio[0].toFloat() / ratio[1].toFloat());
    // A new scale counts as a change to the project, unlike the return to the origin, which leaves
    // this flag alone.
    m.projectModified = true;
}

void MainWindow::BackToOriginSlot()
{
    if (m.playoutWindow)
        m.playoutWindow->ScrollAreaBackToOrigin();
}

void MainWindow::BuildPlanMenu()
{
    m.menuPlan = AddMenu(m.menuBar, "menuPlan", QT_TRANSLATE_NOOP("MainWindow", "Plan"));
    m.menuBar->addMenu(m.menuPlan);
    m.actionAddNewPlan = AddAction(m.menuPlan, m.menuBar, "actionAddNewPlan", QT_TRANSLATE_NOOP("MainWindow", "Add New Plan"));
    m.actionPlan_timing_setting = AddAction(m.menuPlan, m.menuBar, "actionPlan_timing_setting",
                                            QT_TRANSLATE_NOOP("MainWindow", "Plan Timing Switch Setting"));
    m.actionPlanLog = AddAction(m.menuPlan, m.menuBar, "actionPlanLog", QT_TRANSLATE_NOOP("MainWindow", "Plan Log"));
    connect(m.actionAddNewPlan, &QAction::triggered, this, &MainWindow::on_actionAddNewPlan_triggered);
    connect(m.actionPlan_timing_setting, &QAction::triggered, this,
            &MainWindow::on_actionPlan_timing_setting_triggered);
    connect(m.actionPlanLog, &QAction::triggered, this, &MainWindow::OpenPlanLogDialogSlot);
    // The three plan entries are treated alike: each belongs to the project entries and is
    // disabled at start-up when there is no project subsystem.
    for (QAction *action : {m.actionAddNewPlan, m.actionPlan_timing_setting, m.actionPlanLog}) {
        m.projectEntries << action;
        MarkUnserved(action, projects_ != nullptr);
    }
}

// Builds the system settings entry and the nested screen mode menu. The settings entry alone
// depends on settings_; the two mode entries stay enabled without it.
void MainWindow::BuildSettingMenu()
{
    m.menuSetting = AddMenu(m.menuBar, "menuSetting", QT_TRANSLATE_NOOP("MainWindow", "Setting(&S)"));
    m.menuBar->addMenu(m.menuSetting);
    QAction *settings = AddAction(m.menuSetting, m.menuBar, "action_3", QT_TRANSLATE_NOOP("MainWindow", "System Settings"));
    m.menuScreenMode = AddMenu(m.menuSetting, "menuScreenMode", QT_TRANSLATE_NOOP("MainWindow", "Screen Mode"));
    m.menuSetting->addMenu(m.menuScreenMode);
    m.actionCloneMode = AddAction(m.menuScreenMode, m.menuBar, "actionCloneMode", QT_TRANSLATE_NOOP("MainWindow", "Clone Mode"));
    m.actionExtendMode = AddAction(m.menuScreenMode, m.menuBar, "actionExtendMode",
                                   QT_TRANSLATE_NOOP("MainWindow", "Extend Mode"));
    // No action group ties the two modes together, unlike the languages, so Qt does not clear one
    // mark when the other is set.
    m.actionCloneMode->setCheckable(true);
    m.actionExtendMode->setCheckable(true);
    connect(settings, &QAction::triggered, this, &MainWindow::OpenSystemSettings);
    connect(m.actionCloneMode, &QAction::triggered, this, &MainWindow::SelectScreenCloneModeSlot);
    connect(m.actionExtendMode, &QAction::triggered, this, &MainWindow::SelectScreenExtendModeSlot);
    MarkUnserved(settings, settings_ != nullptr);
}

// Fills the menu from a list file, so the languages offered are data and not code. The names are
// shown as the file gives them and are not remembered as source texts, so RetranslateMenus leaves
// them as they are.
void MainWindow::BuildLanguageMenu()
{
    m.menuLanguage = AddMenu(m.menuBar, "menuLanguage", QT_TRANSLATE_NOOP("MainWindow", "Language(&L)"));
    m.menuBar->addMenu(m.menuLanguage);
    // The path starts at the current working directory, not at the program's own folder, so the
    // directory the program is started from decides which file is read.
    const QList<Lumo::HLanguageInfo> languages =
        Lumo::JsonFileHelper::GetLanguageListFromFile(QDir::currentPath() + "/Language/LanguageListInfo.json");
    m.languageGroup = new QActionGroup(m.menuLanguage);
    for (const Lumo::HLanguageInfo &language : languages) {
        auto *action = new QAction(m.menuLanguage);
        action->setText(language.name);
        // The language value travels with the action. The text is for display, and the comparison
        // with the current language below uses this data.
        action->setData(language.language);
        action->setCheckable(true);
        m.languageGroup->addAction(action);
        m.menuLanguage->addAction(action);
    }
    // Exclusive means that checking one language clears the mark of the one checked before.
    m.languageGroup->setExclusive(true);
    const QString current = m.language ? m.language->GetCurrentLanguage() : QString();
    for (QAction *action : m.languageGroup->actions()) {
        if (action->data().toString() == current) {
            // setChecked does not send triggered, so marking the current language at start-up does
            // not run SelectLanguageSlot. The search stops at the first match.
            action->setChecked(true);
            break;
        }
    }
    connect(m.menuLanguage, &QMenu::triggered, this, &MainWindow::SelectLanguageSlot);
    m.menuLanguage->addSeparator();
}

void MainWindow::BuildHelpMenu()
{
    m.menuHelp = AddMenu(m.menuBar, "menuHelp", QT_TRANSLATE_NOOP("MainWindow", "Help(&H)"));
    m.menuBar->addMenu(m.menuHelp);
    QAction *about = AddAction(m.menuHelp, m.menuBar, "actionAbout", QT_TRANSLATE_NOOP("MainWindow", "About"));
    QAction *update = AddAction(m.menuHelp, m.menuBar, "actionCheckSoftwareVersion",
                                QT_TRANSLATE_NOOP("MainWindow", "Software Version Update"));
    m.actionProblemFeedback = AddAction(m.menuHelp, m.menuBar, "actionProblemFeedback",
                                        QT_TRANSLATE_NOOP("MainWindow", "Problem Feedback"));
    // The entry is hidden but fully built and connected, so making it visible is enough to bring
    // it into use, provided that settings_ was there when the menu was made.
    m.actionProblemFeedback->setVisible(false);
    connect(about, &QAction::triggered, this, &MainWindow::OpenAboutSlot);
    connect(update, &QAction::triggered, this, &MainWindow::CheckSoftwareVersionSlot);
    connect(m.actionProblemFeedback, &QAction::triggered, this, &MainWindow::OpenFeedbackDialogSlot);
    for (QAction *action : {about, update, m.actionProblemFeedback})
        MarkUnserved(action, settings_ != nullptr);
}

// Lays out three panels side by side and fills the left and centre ones with buttons. The buttons
// are found again by object name through m.toolStripButtons, so the names used here, in the
// connections and in RetranslateToolStrip must agree.
void MainWindow::BuildToolStrip(QWidget *titleArea)
{
    m.menuDownWidget = new QWidget(titleArea);
    m.menuDownWidget->setObjectName("menuDownWidget");
    auto *strip = new QHBoxLayout(m.menuDownWidget);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);

    auto *left = new QWidget(m.menuDownWidget);
    left->setObjectName("LeftWidget");
    auto *leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(15, 0, 5, 0);
    leftRow->setSpacing(16);
    leftRow->setAlignment(Qt::AlignLeft);
    leftRow->addWidget(AddToolStripButton(left, "HomeBtn", false));
    // A plain widget one pixel wide serves as a separator between HomeBtn and the project buttons.
    auto *line = new QWidget(left);
    line->setFixedWidth(1);
    line->setStyleSheet("background-color: #000000;");
    leftRow->addWidget(line);
    for (const char *name : {"NewBtn", "OpenBtn", "SaveBtn", "UndoBtn"})
        leftRow->addWidget(AddToolStripButton(left, name, false));
    leftRow->addItem(new QSpacerItem(HiddenButtonSpacerWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    leftRow->addWidget(AddToolStripButton(left, "RedoBtn", false));
    leftRow->addItem(new QSpacerItem(HiddenButtonSpacerWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));

    auto *center = new QWidget(m.menuDownWidget);
    center->setObjectName("CenterWidget");
    auto *centerRow = new QHBoxLayout(center);
    centerRow->setContentsMargins(5, 0, 5, 0);
    centerRow->setSpacing(8);
    centerRow->setAlignment(Qt::AlignHCenter);
    centerRow->addWidget(AddToolStripButton(center, "DisplayBtn", false));
    // The two screen switches are the checkable buttons of the strip, so they can show a state as
    // well as be clicked.
    centerRow->addWidget(AddToolStripButton(center, "ScreenOnBtn", true));
    centerRow->addWidget(AddToolStripButton(center, "ScreenOffBtn", true));

    auto *right = new QWidget(m.menuDownWidget);
    right->setObjectName("RightWidget");
    // Equal stretch factors share the width evenly between the panels, which keeps the centre
    // buttons in the middle however many buttons the left panel shows. The right panel is empty
    // but is needed for this balance.
    for (QWidget *panel : {left, center, right})
        strip->addWidget(panel, 1);

    // The lookup returns null for an unknown name and the result is used directly, so these lines
    // must follow the creation of the buttons.
    m.toolStripButtons.value("UndoBtn")->hide();
    m.toolStripButtons.value("RedoBtn")->hide();
    // Screen management and the screen switches are wired with the playout window.
    connect(m.toolStripButtons.value("HomeBtn"), &QToolButton::clicked, this, &MainWindow::CloseProjectSlot);
    // The strip buttons run the same slots as the File menu entries, so both ways behave alike.
    // HomeBtn shares its slot with Close Project.
    connect(m.toolStripButtons.value("NewBtn"), &QToolButton::clicked, this, &MainWindow::NewProjectSlot);
    connect(m.toolStripButtons.value("OpenBtn"), &QToolButton::clicked, this, &MainWindow::OpenProjectSlot);
    connect(m.toolStripButtons.value("SaveBtn"), &QToolButton::clicked, this, &MainWindow::SaveProjectSlot);
    // Tooltips come last because they are set on buttons looked up in the map, which is complete
    // at this point.
    RetranslateToolStrip();
}

// Creates a button and registers it under its name; the caller puts it in a layout. Names must be
// unique, since a second button with the same name would replace the first in the map.
QToolButton *MainWindow::AddToolStripButton(QWidget *panel, const char *objectName, bool checkable)
{
    auto *button = new QToolButton(panel);
    button->setObjectName(objectName);
    button->setCheckable(checkable);
    m.toolStripButtons.insert(objectName, button);
    return button;
}

// Sets the tooltips from their source texts and not from what the buttons show now, so it can be
// run again after each language change.
void MainWindow::RetranslateToolStrip()
{
    static const std::pair<const char *, const char *> toolTips[] = {
        {"HomeBtn", QT_TRANSLATE_NOOP("MainWindow", "Home")},
        {"NewBtn", QT_TRANSLATE_NOOP("MainWindow", "New")},
        {"OpenBtn", QT_TRANSLATE_NOOP("MainWindow", "Open")},
        {"SaveBtn", QT_TRANSLATE_NOOP("MainWindow", "Save")},
        {"UndoBtn", QT_TRANSLATE_NOOP("MainWindow", "Undo")},
        {"RedoBtn", QT_TRANSLATE_NOOP("MainWindow", "Redo")},
        {"DisplayBtn", QT_TRANSLATE_NOOP("MainWindow", "Screen Management")},
        {"ScreenOnBtn", QT_TRANSLATE_NOOP("MainWindow", "Open Display")},
        {"ScreenOffBtn", QT_TRANSLATE_NOOP("MainWindow", "Close Display")},
    };
    for (const auto &[name, toolTip] : toolTips) {
        // A name without a button is skipped, so the method does no harm when the strip has not
        // been built.
        if (QToolButton *button = m.toolStripButtons.value(name))
            button->setToolTip(Translated(toolTip));
    }
}

// Hands the translating function to the store that AddMenu and AddAction filled. Menu texts set by
// other means are not touched by it.
void MainWindow::RetranslateMenus()
{
    m.menuSourceTexts.Retranslate(Translated);
}
