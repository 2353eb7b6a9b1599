/*
 * Tests the window's edit page: its docks, the three resource pages with their search, the plan
 * list, the play mode selector, thumbnail cells, menu checks and the hover popup. A test builds a
 * window, usually on recording doubles, drives it through mouse events, edits or emitted signals,
 * and then checks the widgets in Members() and the calls the doubles wrote down. The shared call
 * list is emptied after the build, so what a test finds there comes from its own actions. Effects
 * that come through a timer or the event loop are awaited with a time limit, never assumed to be
 * there at once.
 */
#include "MainWindow.h"

#include "ChineseCatalogues.h"
#include "CustomDockWidget.h"
#include "HDragListWidget.h"
#include "HShowResInfoDialogBase.h"
#include "HTabButton.h"
#include "HoverPopupCloser.h"
#include "MainWindowDoubles.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "views/HResourcesTreeWidget.h"
#include "views/IHTreeListResourceView.h"

#include <areapanels/IHAreaAttribute.h>

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A new fixture is made for each test, so recorded calls do not carry over from one to the next.
// The doubles are a member while windows are locals of the test body, so a window is destroyed
// before the doubles it reports to.
class EditPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(TestEnvironment::TempRoot() + "/configer");
        doubles.sysConfigPath = TestEnvironment::TempRoot() + "/configer/sysconfig.json";
        // The folder outlives a test. Settings saved by an earlier one would otherwise choose this
        // one's play mode.
        QFile::remove(doubles.sysConfigPath);
    }

    // Returns a window whose edit page has been built once, with the calls of construction and
    // building dropped. Settings a test wants applied must be saved to sysConfigPath before this
    // is called.
    std::unique_ptr<MainWindow> MakeEditPage()
    {
        auto window = std::make_unique<MainWindow>(false, nullptr, nullptr, doubles.Subsystems());
        window->InitEditPage();
        doubles.calls.clear();
        return window;
    }

    MainWindowDoubles doubles;
};

// Compares whole entries, so the arguments in the recorded text have to match as well as the name.
int Count(const QStringList &calls, const QString &call)
{
    return calls.count(call);
}

} // namespace

TEST_F(EditPageTest, TwoBuildsGiveOneDockOfEachKindAndOneReactionPerClick)
{
    auto window = MakeEditPage();
    // The second build on the same window is the point of the test: docks added again would make
    // the count below 10 instead of 5.
    window->InitEditPage();
    MainWindowMembers &m = window->Members();
    EXPECT_EQ(window->findChildren<QDockWidget *>().size(), 5);
    EXPECT_EQ(m.pageMode, 1);
    EXPECT_TRUE(m.projectDock->isHidden());
    EXPECT_EQ(m.canvasDock->windowTitle(), "Canvas");
    EXPECT_EQ(m.resourceDock->windowTitle(), "Resource");
    EXPECT_EQ(m.propertiesDock->windowTitle(), "Properties");
    EXPECT_EQ(m.planDock->windowTitle(), "Plan");
    // The braces need one element type, and planDock is declared with a different pointer type,
    // hence the cast.
    for (QDockWidget *dock : {m.canvasDock, m.resourceDock, m.propertiesDock, static_cast<QDockWidget *>(m.planDock)})
        EXPECT_EQ(dock->features(), QDockWidget::NoDockWidgetFeatures) << dock->windowTitle().toStdString();
    EXPECT_EQ(window->dockWidgetArea(m.propertiesDock), Qt::RightDockWidgetArea);
    EXPECT_EQ(window->dockWidgetArea(m.planDock), Qt::LeftDockWidgetArea);
    EXPECT_EQ(m.tabWidget3->currentIndex(), 1);
    EXPECT_TRUE(m.playListTabButton->selected());
    EXPECT_EQ(m.playListRowHeight, 68);
    EXPECT_EQ(m.horizontalLayout->objectName(), "horizontalLayout");

    // Shown before the clicks, since the positions below are taken from the widgets' laid-out
    // rectangles.
    window->show();
    QSignalSpy pages(m.tabWidget, &QTabWidget::currentChanged);
    HTabButton *input = m.resourcePages[ResourcePage::Input].tabButton;
    QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
    EXPECT_EQ(pages.count(), 1);
    EXPECT_EQ(m.tabWidget->currentIndex(), 1);
    EXPECT_TRUE(input->selected());
    EXPECT_FALSE(m.resourcePages[ResourcePage::Local].tabButton->selected());

    auto *row = new QTreeWidgetItem(m.PlayList, {"area"});
    // A build that connected the list's signal a second time would record this press twice.
    QTest::mousePress(m.PlayList->viewport(), Qt::LeftButton, {}, m.PlayList->visualItemRect(row).center());
    EXPECT_EQ(Count(doubles.calls, "on_PlayList_itemPressed(0)"), 1);
}

// Equal minimum and maximum sizes pin the dock to 450 by 650 at first. Later the limits open to
// widths of 100 to 500 and heights of 350 to 10000, and the user can resize it. Building the page
// again has to pin it once more.
TEST_F(EditPageTest, TheResourceDockStartsAt450By650AndIsReleased100msLater)
{
    auto window = MakeEditPage();
    QDockWidget *dock = window->Members().resourceDock;
    EXPECT_EQ(dock->minimumSize(), QSize(450, 650));
    EXPECT_EQ(dock->maximumSize(), QSize(450, 650));
    // The release runs from a timer, so the event loop must turn before it can be seen. The
    // maximum is read right after the new minimum appears, so both limits have to change together.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->minimumSize() == QSize(100, 350); }, TestPatience::EffectMs));
    EXPECT_EQ(dock->maximumSize(), QSize(500, 10000));
    window->InitEditPage();
    EXPECT_EQ(dock->minimumSize(), QSize(450, 650));
    EXPECT_EQ(dock->maximumSize(), QSize(450, 650));
}

// While a page has a search text its tree shows only part of the entries, and adding and dragging
// are locked until the text is cleared. Each page is checked for its own widgets, its stored text
// and its own refresh call.
TEST_F(EditPageTest, SearchingFiltersAPageAndLocksItsAddingAndReordering)
{
    struct Case { ResourcePage::Kind kind; const char *lineEdit; const char *addButton; QString refresh; };
    const Case cases[] = {
        {ResourcePage::Local, "lineEdit", "toolButtonAddRes", "RefreshLocalResListSlot"},
        {ResourcePage::Input, "lineEdit2", "toolButtonAddRes2", "RefreshInputResListSlot"},
        {ResourcePage::Composite, "lineEdit3", "toolButtonAddRes3", "RefreshCompositeResListSlot"},
    };
    auto window = MakeEditPage();
    QMenu *localMenu = window->findChild<QMenu *>("localResourceMenu");
    ASSERT_NE(localMenu, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refresh.toStdString());
        ResourcePage &page = window->Members().resourcePages[c.kind];
        auto *edit = window->findChild<QLineEdit *>(c.lineEdit);
        auto *add = window->findChild<QToolButton *>(c.addButton);
        // The widgets are looked up by object name and compared with the page's own, which shows
        // that each kind is wired to the right editor and button.
        ASSERT_EQ(edit, page.lineEdit);
        ASSERT_EQ(add, page.addButton);
        // The three pages share one call list, so the previous page's refreshes must go first.
        doubles.calls.clear();
        edit->setText("lobby");
        EXPECT_EQ(page.searchText, "lobby");
        EXPECT_FALSE(add->isEnabled());
        EXPECT_FALSE(page.tree->IsDragMoveEnabled());
        EXPECT_EQ(doubles.calls, QStringList{c.refresh});
        const bool local = c.kind == ResourcePage::Local;
        for (QAction *action : localMenu->actions()) {
            // Only a search on the local page locks entries of the local menu, and only these two.
            // For the input page `local` is false, so every entry is expected to stay enabled even
            // though the text of "Duplicate" matches.
            const bool follows = action->text() == "Insert New Folder" || action->text() == "Duplicate";
            EXPECT_EQ(action->isEnabled(), !(local && follows)) << action->text().toStdString();
        }
        edit->clear();
        EXPECT_TRUE(add->isEnabled());
        EXPECT_TRUE(page.tree->IsDragMoveEnabled());
        // One refresh came from setting "lobby" and one from clearing it, so the same call stands
        // twice.
        EXPECT_EQ(doubles.calls, (QStringList{c.refresh, c.refresh}));
        for (QAction *action : localMenu->actions())
            EXPECT_TRUE(action->isEnabled());
    }
}

// The stored modes 1 and 2 select their own entries and 0 selects "Repeat once"; 7, which has no
// entry, falls back to "Repeat once" too. Selecting an entry from the settings must not look like
// a choice by the user, so no index change may be recorded until the test makes one.
TEST_F(EditPageTest, ThePlayModeSelectorFollowsTheSettingsWithoutReportingIt)
{
    struct Case { int playMode; QString shown; };
    const Case cases[] = {{1, "Repeat all"}, {2, "Shuffle play"}, {0, "Repeat once"}, {7, "Repeat once"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.playMode);
        Lumo::HSysConfigInfo settings;
        settings.playMode = c.playMode;
        // Saved before the window is made, because building the page is what reads the mode.
        ASSERT_TRUE(settings.Save(doubles.sysConfigPath));
        auto window = MakeEditPage();
        QComboBox *selector = window->Members().planComboBox;
        EXPECT_EQ(selector->currentText(), c.shown);
        EXPECT_EQ(selector->count(), 3);
        EXPECT_FALSE(selector->itemIcon(0).isNull());
        // The view's parent is the frame the list drops down in. Qt::Popup consists of several
        // bits, one of them shared with ordinary windows, so the masked flags are compared with
        // the whole value instead of being tested for non-zero.
        EXPECT_EQ(qobject_cast<QWidget *>(selector->view()->parent())->windowFlags() & Qt::Popup, Qt::Popup);
        window->InitEditPage();
        EXPECT_TRUE(doubles.calls.filter("OnComboBoxIndexChanged").isEmpty());
        // Setting the current index again emits nothing, so a different one is needed. From index
        // 2 this gives (2 + 1) % 3 = 0, which stays within the three entries.
        const int other = (selector->currentIndex() + 1) % 3;
        selector->setCurrentIndex(other);
        EXPECT_EQ(doubles.calls.filter("OnComboBoxIndexChanged"),
                  QStringList{QString("OnComboBoxIndexChanged(%1)").arg(other)});
    }
}

// Covers two links of every resource tree: a change of order is passed on for saving under the
// tree's object name, and a press inside the tree moves the focus area to 1.
TEST_F(EditPageTest, TreesReportTheirOrderAndTakeTheFocus)
{
    auto window = MakeEditPage();
    for (int kind = 0; kind < ResourcePage::Count; ++kind) {
        Lumo::HResourcesTreeWidget *tree = window->Members().resourcePages[kind].tree;
        SCOPED_TRACE(tree->objectName().toStdString());
        // The page's index is cast straight to the tree type, so the two enumerations have to keep
        // the same order.
        EXPECT_EQ(tree->GetTreeType(), Lumo::TreeWidgetType(kind));
        doubles.calls.clear();
        emit tree->sigTreeViewChanged("x");
        EXPECT_EQ(doubles.calls, QStringList{"SaveResourceTreeOrder(" + tree->objectName() + ",x)"});
        // Reset on every pass, or the 1 left by the previous tree would satisfy the check.
        window->Members().focusArea = 0;
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(window->Members().focusArea, 1);
    }
}

TEST_F(EditPageTest, ThePlanListTakesTheFocusAndAsksForEntryWidgets)
{
    auto window = MakeEditPage();
    HDragListWidget *plans = window->Members().PlanListWidget;
    QTest::mousePress(plans->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(window->Members().focusArea, 3);
    HProgramPlan *plan = nullptr;
    QWidget *widget = nullptr;
    // The signal hands over the widget pointer by reference and the receiver fills it in. This
    // works only when the slot runs inside the emit, so the result can be read on the next line.
    // The plan is null here, and a widget is still expected.
    emit plans->sigGetItemWidget(plan, widget);
    EXPECT_NE(widget, nullptr);
    // The widget was never set on a list item, so the test disposes of it.
    delete widget;
    EXPECT_EQ(doubles.calls.filter("TakeMovedPlan").size(), 1);
    EXPECT_GE(window->Members().planList->minimumWidth(), 224);
}

// A row view that reports whatever thumbnail the test gives it.
class ReportingRowView : public Lumo::IHTreeListResourceView
{
public:
    // Does nothing, so a thumbnail arrives only when a test emits the signal itself.
    void OnInit(QTreeWidget *, QTreeWidgetItem *, QSize, QSize, QSize, bool) override {}
};

TEST_F(EditPageTest, AReportedThumbnailBecomesA56PxCellWithThePictureAt50By28)
{
    auto window = MakeEditPage();
    const QString picture = TestEnvironment::TempRoot() + "/thumbnail.png";
    // The picture is 4:3 on purpose. Fitted into 50 by 28 with its proportions kept it would be
    // about 37 wide, so the exact size expected below shows that it is stretched to fill the cell.
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));
    Lumo::HResourcesTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
    auto *item = new QTreeWidgetItem(tree, {"", "hall"});
    QSharedPointer<Lumo::IHTreeListResourceView> view(new ReportingRowView);
    // A reference, not a copy, so the checks below see the window removing the view from its own
    // list.
    QList<QSharedPointer<Lumo::IHTreeListResourceView>> &pending = window->Members().pendingRowViews;
    pending << view;
    window->ConnectThumbnailCell(tree, item, view);

    // The cell is looked up directly after this, so the connection has to build it during the
    // emit.
    emit view->setThumbnailSignal(picture);
    QWidget *cell = tree->itemWidget(item, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->minimumWidth(), 56);
    EXPECT_EQ(cell->maximumWidth(), 56);
    EXPECT_EQ(cell->minimumHeight(), 38);
    auto *label = cell->findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->pixmap(Qt::ReturnByValue).size(), QSize(50, 28));
    EXPECT_EQ(label->property("thumbnail").toString(), picture);
    // The release waits for the event loop, then lets go of the view.
    EXPECT_EQ(pending.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending.isEmpty(); }, TestPatience::EffectMs));

    // The connection itself does not keep the view alive.
    QPointer<QObject> alive = view.data();
    // The window's list has already let go, so this is the last reference unless the connection
    // holds one. The QPointer turns null only when the object is really destroyed.
    view.reset();
    EXPECT_TRUE(alive.isNull());
}

// A thumbnail can arrive after its row has been deleted. The signal must then find no row to fill,
// and direct calls with a null item or a null tree must be ignored as well. In all three cases the
// view stays in the pending list.
TEST_F(EditPageTest, AThumbnailForAMissingEntryBuildsNothingAndKeepsTheView)
{
    auto window = MakeEditPage();
    Lumo::HResourcesTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
    auto *kept = new QTreeWidgetItem(tree, {"", "kept"});
    auto *gone = new QTreeWidgetItem(tree, {"", "gone"});
    QSharedPointer<Lumo::IHTreeListResourceView> view(new ReportingRowView);
    window->Members().pendingRowViews << view;
    window->ConnectThumbnailCell(tree, gone, view);
    delete gone; // as a reload of the tree does

    emit view->setThumbnailSignal("unused.png");
    window->BuildThumbnailCell(tree, nullptr, "unused.png", view);
    window->BuildThumbnailCell(nullptr, kept, "unused.png", view);
    EXPECT_EQ(tree->itemWidget(kept, 0), nullptr);
    // Anything deferred has had its turn once a later zero-delay timer fired.
    bool later = false;
    QTimer::singleShot(0, [&later] { later = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return later; }, TestPatience::EffectMs));
    EXPECT_EQ(window->Members().pendingRowViews.size(), 1);
}

TEST_F(EditPageTest, TheMenuTestsSeeTheOpenMenusOfTheirTree)
{
    auto window = MakeEditPage();
    // The page builds the local menu itself. The other two are made here, as children of the
    // window and under the object names by which its tests find them.
    QMenu *local = window->findChild<QMenu *>("localResourceMenu");
    auto *input = new QMenu(window.get());
    input->setObjectName("InputResHandMenu");
    auto *composite = new QMenu(window.get());
    composite->setObjectName("CompositeResHandMenu");
    struct Case { const char *name; QMenu *menu; bool (MainWindow::*test)() const; };
    const Case cases[] = {{"local", local, &MainWindow::NoLocalResourceMenuOpen},
                          {"input", input, &MainWindow::NoInputResourceMenuOpen},
                          {"composite", composite, &MainWindow::NoCompositeResourceMenuOpen}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.menu->addAction("entry");
        // A unique_ptr has no ->* operator, so the window is dereferenced before the member
        // pointer is applied.
        EXPECT_TRUE(((*window).*c.test)());
        // popup() returns at once, unlike exec(), so the test can ask while the menu is still
        // open.
        c.menu->popup(QPoint(10, 10));
        EXPECT_FALSE(((*window).*c.test)());
        c.menu->hide();
        EXPECT_TRUE(((*window).*c.test)());
    }
}

TEST_F(EditPageTest, TheHoverPopupShowsLaterAtTheCursorAndClosesUnlessKept)
{
    auto window = MakeEditPage();
    QCursor::setPos(400, 300);
    window->ShowResourceInfoPopupLater();
    // Nothing may be recorded yet: the call only schedules the popup.
    EXPECT_TRUE(doubles.calls.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !doubles.calls.filter("ShowAt").isEmpty(); }, TestPatience::EffectMs));
    // Read back from the system instead of reusing 400 and 300. With the cursor exactly there, the
    // popup is expected at (398, 298).
    const QPoint at = QCursor::pos() - QPoint(2, 2);
    EXPECT_EQ(doubles.calls.filter("ShowAt"), QStringList{QString("ShowAt(%1,%2)").arg(at.x()).arg(at.y())});

    HShowResInfoDialogBase *popup = window->Members().resourceInfoPopup;
    ASSERT_FALSE(popup->isHidden());
    {
        // The closer acts when it leaves its scope. Keep() calls that off, so the popup is still
        // shown after the block.
        HoverPopupCloser kept(popup, nullptr, nullptr);
        kept.Keep();
    }
    EXPECT_FALSE(popup->isHidden());
    // Every way out that did not decide to keep it closes it.
    const auto leaveEarly = [popup] {
        HoverPopupCloser closer(popup, nullptr, nullptr);
        return false;
    };
    EXPECT_FALSE(leaveEarly());
    EXPECT_TRUE(popup->isHidden());
}

// With no subsystems given, the page still builds, but controls whose receiver is missing stay
// disabled.
TEST_F(EditPageTest, WithoutSubsystemsTheirEntriesAreDisabled)
{
    MainWindow window(false, nullptr, nullptr);
    window.InitEditPage();
    MainWindowMembers &m = window.Members();
    for (const ResourcePage &page : m.resourcePages) {
        EXPECT_FALSE(page.addButton->isEnabled());
        page.lineEdit->setText("x");
        // Clearing a search normally enables the add button again. It must not do so when nothing
        // would receive the click.
        page.lineEdit->clear();
        EXPECT_FALSE(page.addButton->isEnabled());
    }
    EXPECT_FALSE(m.planComboBox->isEnabled());
    EXPECT_FALSE(m.playAllButton->isEnabled());
    EXPECT_EQ(m.pageMode, 1);
}

// A main window grows when its docks and pages ask for more room than it has. The size is
// therefore checked after the build and again after a round trip through the start page.
TEST_F(EditPageTest, SwitchingToTheEditPageKeepsTheWindowOnItsScreen)
{
    auto window = std::make_unique<MainWindow>(false, nullptr, nullptr, doubles.Subsystems());
    window->resize(1920, 1080);
    window->show();
    window->InitEditPage();
    EXPECT_EQ(window->size(), QSize(1920, 1080));
    window->ShowStartPage();
    window->ShowEditPage();
    EXPECT_EQ(window->size(), QSize(1920, 1080));
}

TEST_F(EditPageTest, TheAttributePanelFitsThePropertiesDockWithoutScrollingSideways)
{
    auto window = std::make_unique<MainWindow>(false, nullptr, nullptr, doubles.Subsystems());
    window->resize(1920, 1080);
    window->InitEditPage();
    MainWindowMembers &m = window->Members();
    // An area's panel sits in the attribute page as the play-state tree puts it there.
    auto *panel = new IHAreaAttribute(m.scrollAreaWidgetContentsAreaAttribute);
    // The contents keep the panel's full size, so a dock that is too narrow would have to show the
    // horizontal scroll bar.
    m.scrollAreaWidgetContentsAreaAttribute->setFixedSize(panel->size());
    panel->show();
    // The page starts on tab 1, the play list, so the attribute tab has to be brought forward to
    // be laid out.
    m.tabWidget3->setCurrentIndex(0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestPatience::EffectMs));

    auto *area = window->findChild<QScrollArea *>("scrollAreaAreaAttribute");
    ASSERT_NE(area, nullptr);
    EXPECT_GE(area->viewport()->width(), panel->minimumSizeHint().width());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
}

// Made in Chinese, the default, then switched to English and back: the page
// tabs stand as a fresh layout of their rows, with the new texts, puts them.
TEST_F(EditPageTest, AfterALanguageSwitchEitherWayThePageTabsAreLaidOutForTheNewTexts)
{
    // Held by pointer so that the test can drop the catalogues before the switch to English and
    // load them again before the switch back.
    auto chinese = std::make_unique<ChineseCatalogues>();
    ASSERT_TRUE(chinese->loaded);
    auto window = MakeEditPage();
    window->resize(1920, 1080);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestPatience::EffectMs));
    MainWindowMembers &m = window->Members();
    const std::vector<HTabButton *> tabs = {m.resourcePages[ResourcePage::Local].tabButton,
                                            m.resourcePages[ResourcePage::Input].tabButton,
                                            m.resourcePages[ResourcePage::Composite].tabButton, m.attributeTabButton,
                                            m.playListTabButton};
    const auto widths = [&tabs] {
        std::vector<int> all;
        for (HTabButton *tab : tabs)
            all.push_back(tab->width());
        return all;
    };
    // What the switch left, and what laying the rows out anew gives.
    const auto leftAndRelaid = [&] {
        // Delivers only the layout requests already posted. What the switch asked for takes
        // effect, and nothing else gets a turn that might hide a missing request.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const std::vector<int> left = widths();
        for (HTabButton *tab : tabs) {
            // invalidate() throws away the cached size hints, and activate() then lays the row out
            // at once from the current texts. Widths that change here had been left stale by the
            // switch.
            tab->parentWidget()->layout()->invalidate();
            tab->parentWidget()->layout()->activate();
        }
        return std::make_pair(left, widths());
    };

    chinese.reset();
    window->LanguageChangedSlot("en");
    EXPECT_EQ(m.resourcePages[ResourcePage::Composite].tabButton->text(), "Composite Resources");
    const auto english = leftAndRelaid();
    EXPECT_EQ(english.first, english.second);
    chinese = std::make_unique<ChineseCatalogues>();
    window->LanguageChangedSlot("zh_CN");
    const auto back = leftAndRelaid();
    EXPECT_EQ(back.first, back.second);
    // If both languages gave the same widths, a layout that was never redone would pass the two
    // comparisons above.
    EXPECT_NE(english.second, back.second) << "the texts' widths differ";
}
