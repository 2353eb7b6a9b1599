// The edit page: the Canvas, Resource, Properties and Plan docks around the
// main window. Each dock is built once; the start size of the Resource dock,
// the row height and the resource menus are applied on every call.
#include "MainWindow.h"

#include "CustomDockWidget.h"
#include "FramelessScreen.h"
#include "HDragListWidget.h"
#include "views/HResourcesTreeWidget.h"
#include "HTabButton.h"
#include "IResourceLibrary.h"

#include <QComboBox>
#include <QDebug>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Set with setPixelSize, so the dock text does not follow the screen's logical DPI as a point size
// would.
constexpr int DockFontPixels = 14;
const QColor DockTextColour("#E4E6E8");
const QColor TabSelectedColour("#1B8AEC");
const QColor TabNormalColour("#E4E6E8");
// ApplyResourceDockStartSize fixes the Resource dock at this size for a moment. The width lies
// inside the 350 to 500 that m.planListLeft allows.
const QSize ResourceDockStartSize(450, 650);
// How long the Resource dock stays fixed at its start size before its limits are widened and it
// can be resized again.
constexpr int ResourceDockReleaseMs = 100;
// Used twice: as the plan dock's first size, and its height again as the plan strip's share when
// the docks are divided after the release.
const QSize PlanDockStartSize(800, 300);
// A floor only: BuildPlanDock takes the larger of this and the title bar plus one whole row of
// plans.
constexpr int PlanDockMinimumHeight = 200;
// The plan list's padding above and below its entries.
constexpr int PlanListPadding = 8;
constexpr int PlayListRowHeight = 68;
// The dock takes its widest: room for an area's panel (about 410 wide) beside
// the page's vertical scroll bar, so the panel never scrolls sideways.
constexpr int PropertiesDockMaxWidth = 440;

// The names that tell the three resource pages apart.
struct ResourcePageNames
{
    // From here to the tree, the fields are Qt object names handed to setObjectName. Style sheets
    // and findChild address widgets by such names, so a change here has to be matched wherever the
    // name is looked up.
    const char *page;
    const char *pageLayout;
    const char *content;
    const char *contentLayout;
    const char *searchBar;
    const char *searchBarLayout;
    const char *label;
    const char *searchFrame;
    const char *searchFrameLayout;
    const char *lineEdit;
    const char *searchButton;
    const char *addButton;
    const char *scrollArea;
    const char *tree;
    // Kept as the untranslated source text and passed through tr() where it is used, so the table
    // itself does not depend on the language at start-up.
    const char *title;
    // The selected icon comes before the normal one, the same order as NewTabButton's parameters.
    const char *selectedIcon;
    const char *normalIcon;
};

// Indexed by ResourcePage::Kind, so the rows must stay in the order Local, Input, Composite. Every
// field is a const char pointer filled by position: two swapped strings in a row would compile
// without complaint. QT_TRANSLATE_NOOP files the titles under the MainWindow context, the one in
// which MainWindow's tr() looks them up.
const ResourcePageNames PageNames[ResourcePage::Count] = {
    {"tab5", "verticalLayout8", "widget3", "verticalLayout7", "localSearchWidget", "horizontalLayout3", "label2",
     "localSearchFrame", "localSearchHorizontalLayout", "lineEdit", "localSearchToolBtn", "toolButtonAddRes",
     "treeScrollArea", "treeWidget", QT_TRANSLATE_NOOP("MainWindow", "Local Resource"),
     ":/images/new/MainBar/resources_local_blue.svg", ":/images/new/MainBar/resources_local_gray.svg"},
    {"tab6", "", "", "", "inputSearchWidget", "", "label4", "inputSearchFrame", "inputSearchHorizontalLayout",
     "lineEdit2", "inputSearchToolBtn", "toolButtonAddRes2", "treeScrollArea2", "treeWidget2",
     QT_TRANSLATE_NOOP("MainWindow", "Input Resource"), ":/images/new/MainBar/resources_input_blue.svg",
     ":/images/new/MainBar/resources_input_gray.svg"},
    {"tab7", "verticalLayout11", "widget7", "", "compositeSearchWidget", "", "label3", "compositeSearchFrame",
     "compositeSearchHorizontalLayout", "lineEdit3", "compositeSearchToolBtn", "toolButtonAddRes3", "treeScrollArea3",
     "treeWidget3", QT_TRANSLATE_NOOP("MainWindow", "Composite Resources"),
     ":/images/new/MainBar/resources_collection_blue.svg", ":/images/new/MainBar/resources_collection_gray.svg"},
};

// Changes copies of the palette and font and sets them back, so everything else in them stays.
// Widgets inside the dock inherit both unless they set their own.
void SetDockLook(QDockWidget *dock)
{
    QPalette palette = dock->palette();
    palette.setColor(QPalette::WindowText, DockTextColour);
    dock->setPalette(palette);
    QFont font = dock->font();
    font.setPixelSize(DockFontPixels);
    dock->setFont(font);
}

// Takes the selected icon first, while setIcons wants the normal one first; the swap in the call
// is intended. The button is made without a parent and gets one when the caller adds it to a row's
// layout.
HTabButton *NewTabButton(const QString &text, const char *selectedIcon, const char *normalIcon)
{
    auto *button = new HTabButton(text);
    button->setIcons(QIcon(normalIcon), QIcon(selectedIcon));
    button->setColor(TabSelectedColour);
    button->setNormalColor(TabNormalColour);
    button->setShowUnderlineOnNormal(false);
    button->setShowUnderlineOnHover(false);
    return button;
}

// Installs the layout on the row, which then owns it. The style sheet has no selector, so its
// background also reaches the buttons put into the row.
QHBoxLayout *NewButtonRow(QWidget *row)
{
    row->setStyleSheet("background-color: #262B36;");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Hides the tab widget's own tabs, because separate HTabButtons switch its pages. It reaches only
// the tabs present now, so it must run after the last addTab; both callers choose the current page
// afterwards.
void HideOwnTabs(QTabWidget *tabs)
{
    for (int index = 0; index < tabs->count(); ++index)
        tabs->tabBar()->setTabVisible(index, false);
}

} // namespace

// The order matters. The canvas comes before the Resource dock, which is split against it, and the
// plan dock comes after both, so that it lands below their row. ShowEditPage is last because it
// skips docks that are not built yet. On a repeated call the null checks keep the existing docks,
// while the start size and the menus are applied again.
void MainWindow::InitEditPage()
{
    if (!m.canvasDock)
        BuildCanvasDock();
    if (!m.resourceDock)
        BuildResourceDock();
    ApplyResourceDockStartSize();
    if (!m.propertiesDock)
        BuildPropertiesDock();
    if (!m.planDock)
        BuildPlanDock();
    m.playListRowHeight = PlayListRowHeight;
    InitResourceMenus();
    ShowEditPage();
}

void MainWindow::BuildCanvasDock()
{
    m.simulativeScreenWidget = new QFrame(this);
    m.simulativeScreenWidget->setObjectName("SimulativeScreenWidget");
    m.simulativeScreenWidget->setFrameStyle(0);
    m.simulativeScreenWidget->setLineWidth(0);
    // A fresh QSizePolicy has no height-for-width flag, so the frame's own is carried over before
    // the policy replaces the old one. The horizontal stretch of 1 lets the frame take spare width
    // from neighbours without a stretch.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(m.simulativeScreenWidget->sizePolicy().hasHeightForWidth());
    m.simulativeScreenWidget->setSizePolicy(policy);
    m.simulativeScreenWidget->setFrameShape(QFrame::NoFrame);
    m.simulativeScreenWidget->setFrameShadow(QFrame::Plain);
    // Starts empty; without margins and spacing, whatever is put into it reaches the frame's
    // edges.
    m.horizontalLayout = new QHBoxLayout(m.simulativeScreenWidget);
    m.horizontalLayout->setObjectName("horizontalLayout");
    m.horizontalLayout->setSpacing(0);
    m.horizontalLayout->setContentsMargins(0, 0, 0, 0);

    m.canvasDock = new QDockWidget(tr("Canvas"), this);
    m.canvasDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    SetDockLook(m.canvasDock);
    m.canvasDock->setWidget(m.simulativeScreenWidget);
    m.canvasDock->setContentsMargins(0, 0, 0, 0);
    addDockWidget(Qt::LeftDockWidgetArea, m.canvasDock);
}

// Fills the dock from the inside out: the three pages go into m.tabWidget, that goes under a row
// of buttons in the container, and the container goes into m.planListLeft, which is the dock's
// widget. m.canvasDock must already be in the window, since the last step splits the two.
void MainWindow::BuildResourceDock()
{
    m.resourceDock = new QDockWidget(tr("Resource"), this);
    SetDockLook(m.resourceDock);
    m.planListLeft = new QWidget;
    m.planListLeft->setObjectName("planListLeft");
    m.planListLeft->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m.planListLeft->setMinimumSize(350, 0);
    // The same 500 as the dock's maximum width after its release, so the panel can fill the dock
    // at its widest.
    m.planListLeft->setMaximumSize(500, QWIDGETSIZE_MAX);
    m.planListLeft->setBaseSize(0, 0);
    auto *panelLayout = new QVBoxLayout(m.planListLeft);
    panelLayout->setObjectName("verticalLayout2");
    panelLayout->setSpacing(16);
    panelLayout->setContentsMargins(2, 0, 2, 2);

    m.tabWidget = new QTabWidget(m.planListLeft);
    m.tabWidget->setObjectName("tabWidget");
    m.tabWidget->setDocumentMode(true);
    m.tabWidget->setMovable(false);
    m.tabWidget->tabBar()->setExpanding(true);
    // Adding the pages in Kind order makes a tab's index equal to its kind. ShowResourcePage
    // relies on this when it passes a kind to setCurrentIndex.
    for (int kind = 0; kind < ResourcePage::Count; ++kind) {
        BuildResourcePage(ResourcePage::Kind(kind));
        m.tabWidget->addTab(m.resourcePages[kind].page, tr(PageNames[kind].title));
    }
    HideOwnTabs(m.tabWidget);

    auto *container = new QWidget;
    container->setObjectName("tabLayoutWidget");
    container->setStyleSheet("QWidget#tabLayoutWidget{border-top: 2px solid #0E1013;}");
    BuildResourceTabButtons(container);
    panelLayout->addWidget(container);

    m.resourceDock->setWidget(m.planListLeft);
    m.resourceDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    addDockWidget(Qt::LeftDockWidgetArea, m.resourceDock);
    // Puts the canvas to the right of the Resource dock in one row; until here both were simply in
    // the left dock area.
    splitDockWidget(m.resourceDock, m.canvasDock, Qt::Horizontal);
}

void MainWindow::BuildResourceTabButtons(QWidget *container)
{
    // A widget takes only one layout, and a second would be refused while the first is there.
    // Deleting a null layout does nothing, so a new container is fine too.
    delete container->layout();
    auto *column = new QVBoxLayout(container);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    auto *row = new QWidget;
    row->setObjectName("tabButtonContainer");
    QHBoxLayout *buttons = NewButtonRow(row);
    column->addWidget(row);
    // Moves the tab widget out of m.planListLeft, its first parent, into the container below the
    // buttons.
    column->addWidget(m.tabWidget);

    for (int kind = 0; kind < ResourcePage::Count; ++kind) {
        const ResourcePageNames &names = PageNames[kind];
        HTabButton *button = NewTabButton(tr(names.title), names.selectedIcon, names.normalIcon);
        m.resourcePages[kind].tabButton = button;
        buttons->addWidget(button);
        // The kind is captured by value, so each button keeps its own page number after the loop
        // has moved on.
        connect(button, &HTabButton::clicked, this, [this, kind] { ShowResourcePage(kind); });
    }
    // Button state and current page are set separately, so the selected button here has to match
    // the index 0 set below.
    m.resourcePages[ResourcePage::Local].tabButton->setSelected(true);
    m.resourcePages[ResourcePage::Input].tabButton->setSelected(false);
    m.resourcePages[ResourcePage::Composite].tabButton->setSelected(false);
    m.tabWidget->setCurrentIndex(0);
}

// Builds one page from its row of names: a search bar with the line edit and the add button, and
// below it the tree in a scroll area. The parts needed later are kept in m.resourcePages[kind];
// the rest is owned by the page widget. The page has no parent until BuildResourceDock adds it as
// a tab.
void MainWindow::BuildResourcePage(ResourcePage::Kind kind)
{
    const ResourcePageNames &names = PageNames[kind];
    ResourcePage &page = m.resourcePages[kind];
    page.page = new QWidget;
    page.page->setObjectName(names.page);
    auto *pageLayout = new QVBoxLayout(page.page);
    pageLayout->setObjectName(names.pageLayout);
    pageLayout->setSpacing(6);
    pageLayout->setContentsMargins(2, 10, 2, 2);

    auto *content = new QWidget(page.page);
    content->setObjectName(names.content);
    QSizePolicy expanding(QSizePolicy::Expanding, QSizePolicy::Expanding);
    expanding.setHeightForWidth(content->sizePolicy().hasHeightForWidth());
    content->setSizePolicy(expanding);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setObjectName(names.contentLayout);
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(content);

    auto *searchBar = new QWidget(content);
    searchBar->setObjectName(names.searchBar);
    auto *barLayout = new QHBoxLayout(searchBar);
    barLayout->setObjectName(names.searchBarLayout);
    barLayout->setSpacing(6);
    barLayout->setContentsMargins(2, 2, 2, 2);
    auto *label = new QLabel(searchBar);
    label->setObjectName(names.label);
    barLayout->addWidget(label);
    auto *frame = new QFrame(searchBar);
    frame->setObjectName(names.searchFrame);
    frame->setMinimumSize(100, 30);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setObjectName(names.searchFrameLayout);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    auto *searchButton = new QToolButton(frame);
    searchButton->setObjectName(names.searchButton);
    searchButton->setFixedSize(20, 20);
    frameLayout->addWidget(searchButton);
    page.lineEdit = new QLineEdit(frame);
    page.lineEdit->setObjectName(names.lineEdit);
    page.lineEdit->setPlaceholderText(tr("search file name"));
    page.lineEdit->setMinimumHeight(29);
    frameLayout->addWidget(page.lineEdit);
    barLayout->addWidget(frame);
    page.addButton = new QToolButton(searchBar);
    page.addButton->setObjectName(names.addButton);
    barLayout->addWidget(page.addButton);
    contentLayout->addWidget(searchBar);
    // textChanged also fires when code sets the text, so clearing the field from the program lifts
    // the filter just as typing does.
    connect(page.lineEdit, &QLineEdit::textChanged, this,
            [this, kind](const QString &text) { ResourceSearchChanged(kind, text); });

    auto *scrollArea = new QScrollArea(content);
    scrollArea->setObjectName(names.scrollArea);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area fits the tree to its viewport, so scrolling up and down is left to the tree
    // itself.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page.tree = new Lumo::HResourcesTreeWidget(nullptr, this);
    page.tree->setObjectName(names.tree);
    // CreateResourceRow is static so that it can be passed as a plain callback; it reaches the
    // window through its owner argument.
    page.tree->setLoadResFileCallback(&MainWindow::CreateResourceRow);
    // The kind's number is cast straight to the tree's own type, so the two enumerations must keep
    // the same numbers for Local, Input and Composite.
    page.tree->SetTreeType(Lumo::TreeWidgetType(kind));
    if (kind == ResourcePage::Local)
        page.tree->setFrameShape(QFrame::NoFrame);
    if (kind == ResourcePage::Composite)
        page.tree->setIndentation(14);
    scrollArea->setWidget(page.tree);
    contentLayout->addWidget(scrollArea);

    Lumo::HResourcesTreeWidget *tree = page.tree;
    using Tree = Lumo::HResourcesTreeWidget;
    // Each kind has its own context menu and hover slots; what all three trees share is connected
    // after the switch. Only the Input and Composite add buttons are connected here.
    switch (kind) {
    case ResourcePage::Local:
        connect(tree, &Tree::LocalResourceItemHandlerSignal, this, &MainWindow::LocalResourceItemHandMenuSlot);
        connect(tree, &Tree::DragResourceFolderExSignal, this, &MainWindow::DragResourceFolderExSlot);
        connect(tree, &Tree::AddResourceFileExSignal, this, &MainWindow::AddResourceFileExSlot);
        connect(tree, &Tree::HoverItemInfoSignal, this, &MainWindow::LocalResItemInfoSlot);
        break;
    case ResourcePage::Input:
        connect(tree, &Tree::InputResourceItemHandlerSignal, this, &MainWindow::InputResourceItemHandMenuSlot);
        connect(tree, &Tree::HoverItemInfoSignal, this, &MainWindow::InputResItemInfoSlot);
        // Qt::UniqueConnection refuses a second identical connection, so one click cannot open the
        // action twice. It works with member function slots, not with lambdas.
        connect(page.addButton, &QToolButton::clicked, this, &MainWindow::on_toolButtonAddInputSource_clicked,
                Qt::UniqueConnection);
        break;
    case ResourcePage::Composite:
        connect(tree, &Tree::CompositeResourceItemHandlerSignal, this, &MainWindow::CompositeResourceItemHandMenuSlot);
        connect(tree, &Tree::HoverItemInfoSignal, this, &MainWindow::CompositeResItemInfoSlot);
        connect(page.addButton, &QToolButton::clicked, this, &MainWindow::on_toolButtonAddCompositeSource_clicked,
                Qt::UniqueConnection);
        break;
    // Listed instead of a default, so the compiler can still warn when a new kind is added and not
    // handled.
    case ResourcePage::Count:
        break;
    }
    connect(tree, &Tree::DragItemReleaseSignal, this, &MainWindow::DragItemReleaseSlot);
    connect(tree, &Tree::mousePressSignal, this, [this] { m.focusArea = 1; });
    // Captures this page's tree, so a change in one tree saves the order of that tree only.
    connect(tree, &Tree::sigTreeViewChanged, this,
            [this, tree](const QString &fileName) { SaveResourceTreeOrder(tree, fileName); });
    // Adding resources is the resource library's.
    page.addButton->setEnabled(resources_ != nullptr);
}

// Works in two stages: the dock is fixed at 450 by 650 now, so the layout has to grant it that
// size, and a timer then loosens the limits and settles the window and the plan strip. The
// window's state is read before the size is fixed, because fixing it can already make the window
// grow.
void MainWindow::ApplyResourceDockStartSize()
{
    if (!m.resourceDock)
        return;
    // Only what the start height does is undone: a window on the screen goes
    // back within it, a restored one the operator left reaching beyond its
    // screen goes back to its size, where it was no taller.
    QWidget *top = window();
    const bool shown = top->isVisible();
    // True for a window not yet visible and for a restored one reaching past its work area; false
    // for a maximized visible window and for one that fits. The release below uses it to choose
    // between moving the window back and only taking back its growth.
    const bool leftBeyond = !shown || (!top->isMaximized() && !LiesWithinWorkArea(top));
    const QSize leftSize = top->size();
    m.resourceDock->setFixedSize(ResourceDockStartSize);
    // With this as context the callback is dropped if the window is destroyed first. The state is
    // captured by value, as it was before the start size took hold.
    QTimer::singleShot(ResourceDockReleaseMs, this, [this, shown, leftBeyond, leftSize] {
        // Replaces the fixed size, which had set minimum and maximum alike, with a range: 100 to
        // 500 wide and at least 350 high. Without this the dock could never be resized.
        m.resourceDock->setMinimumSize(100, 350);
        m.resourceDock->setMaximumSize(500, 10000);
        m.planListLeft->resize(450, 500);
        m.resourceDock->resize(450, 550);
        // The start height held the window taller than a small screen: the window
        // goes back within its work area, and the plan strip back to its start
        // height, so the canvas row takes what a large screen gives. The layouts
        // take the released sizes first, or the window's minimum would still be
        // the start height's.
        TakeReleasedSizes();
        // Three outcomes. A window maximized by now, or one that fitted before, is kept within the
        // work area. A visible one that already reached beyond gets back no more than its old
        // size: left at 1600 by 900 and grown to 1600 by 1000, it returns to 1600 by 900. One that
        // was not yet visible and is not maximized keeps its size.
        QWidget *top = window();
        if (top->isMaximized() || !leftBeyond)
            KeepWithinWorkArea(top);
        else if (shown)
            top->resize(top->size().boundedTo(leftSize));
        // After the layout took the released sizes.
        QTimer::singleShot(0, this, [this] {
            // The first call starts the timer before BuildPlanDock has run, so the plan dock is
            // checked for when the callback comes.
            if (!m.planDock)
                return;
            // The sum of the heights stays the same and only its division changes: with 550 and
            // 200 the total is 750, so the plan strip gets 300 and the row above it 450. Qt still
            // honours the docks' minimum and maximum sizes.
            const int both = m.resourceDock->height() + m.planDock->height();
            resizeDocks({m.resourceDock, m.planDock}, {both - PlanDockStartSize.height(), PlanDockStartSize.height()},
                        Qt::Vertical);
        });
    });
}

// activate() lays out at once instead of waiting for the event loop. This window goes first,
// because the frame's layout works out its own minimum from this window's. Without a frame,
// window() is this window and the second step is skipped.
void MainWindow::TakeReleasedSizes()
{
    if (layout())
        layout()->activate();
    QWidget *top = window();
    if (top != this && top->layout())
        top->layout()->activate();
}

void MainWindow::BuildPropertiesDock()
{
    // Must come first: m.tabWidget3 goes into the layout below.
    InitPlayListTabs();
    m.propertiesDock = new QDockWidget(tr("Properties"), this);
    SetDockLook(m.propertiesDock);
    auto *outer = new QWidget;
    auto *outerLayout = new QHBoxLayout(outer);
    outerLayout->setContentsMargins(0, 1, 0, 1);
    outerLayout->setSpacing(0);
    auto *inner = new QWidget(outer);
    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);
    outerLayout->addWidget(inner);
    auto *row = new QWidget(inner);
    row->setObjectName("tabButtonContainer1");
    QHBoxLayout *buttons = NewButtonRow(row);
    innerLayout->addWidget(row);
    innerLayout->addWidget(m.tabWidget3);
    HideOwnTabs(m.tabWidget3);

    m.attributeTabButton = NewTabButton(tr("Attribute Setting"), ":/images/new/Attribute/attribute_parameters_blue.svg",
                                        ":/images/new/Attribute/attribute_parameters_gray.svg");
    m.playListTabButton = NewTabButton(tr("Play List"), ":/images/new/Attribute/attribute_progress_blue.svg",
                                       ":/images/new/Attribute/attribute_progress_gray.svg");
    m.attributeTabButton->setSelected(true);
    buttons->addWidget(m.attributeTabButton);
    buttons->addWidget(m.playListTabButton);
    connect(m.attributeTabButton, &HTabButton::clicked, this, [this] { ShowPropertiesPage(0); });
    connect(m.playListTabButton, &HTabButton::clicked, this, [this] { ShowPropertiesPage(1); });
    // The page finally shown is the Play List, index 1. As on the resource pages, button state and
    // page index are independent, so a different start page needs both buttons and the index
    // changed.
    m.tabWidget3->setCurrentIndex(0);
    m.attributeTabButton->setSelected(false);
    m.playListTabButton->setSelected(true);
    m.tabWidget3->setCurrentIndex(1);

    m.propertiesDock->setWidget(outer);
    m.propertiesDock->setFloating(false);
    m.propertiesDock->resize(370, 150);
    m.propertiesDock->setMinimumSize(250, 150);
    m.propertiesDock->setMaximumSize(PropertiesDockMaxWidth, 10000);
    m.propertiesDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    addDockWidget(Qt::RightDockWidgetArea, m.propertiesDock);
}

// The title bar is built completely before the minimum height is worked out, because its size hint
// depends on the label and selector in it. The plan list must exist by then as well, since
// PlanRowHeight reads its spacing and frame.
void MainWindow::BuildPlanDock()
{
    m.planDock = new CustomDockWidget(tr("Plan"), this);
    QPalette palette = m.planDock->palette();
    palette.setColor(QPalette::WindowText, DockTextColour);
    m.planDock->setPalette(palette);
    auto *titleBar = new QWidget(m.planDock);
    titleBar->setObjectName("planDockTitleBar");
    titleBar->setStyleSheet("background-color: #262B36;color: #E4E6E8;");
    titleBar->setMaximumHeight(80);
    auto *layout = new QHBoxLayout(titleBar);
    layout->setContentsMargins(8, 0, 5, 0);
    layout->setSpacing(10);
    m.planDockTitle = new QLabel(tr("Plan"), titleBar);
    m.planDockTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m.planDockTitle);
    layout->addStretch();
    BuildPlayModeSelector(titleBar);
    layout->addWidget(m.planComboBox);
    // With a title bar widget set, Qt no longer draws the dock's own title, so the label in it
    // carries the text.
    m.planDock->setTitleBarWidget(titleBar);

    InitPlanListPanel();
    m.planDock->setWidget(m.planList);
    m.planDock->resize(PlanDockStartSize);
    m.planDock->setMinimumSize(600, std::max(PlanDockMinimumHeight, titleBar->sizeHint().height() + PlanRowHeight()));
    m.planDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    addDockWidget(Qt::LeftDockWidgetArea, m.planDock);
}

// Needs m.PlanListWidget, so it is called only after InitPlanListPanel. Spacing, padding and frame
// count twice, above and below the entry: for an entry height of 163, a spacing of 5 and no frame
// it gives 163 + 10 + 16 = 189.
int MainWindow::PlanRowHeight() const
{
    const int spacing = m.PlanListWidget->spacing();
    return m.entrySize.height() + 2 * spacing + 2 * PlanListPadding + 2 * m.PlanListWidget->frameWidth();
}

void MainWindow::BuildPlayModeSelector(QWidget *titleBar)
{
    m.planComboBox = new QComboBox(titleBar);
    m.planComboBox->setObjectName("planComboBox");
    m.planComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The view's window is the popup that holds the list, not the main window. Frameless,
    // translucent and without a shadow, it leaves the list's own look visible.
    QWidget *popup = m.planComboBox->view()->window();
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    m.planComboBox->setView(new QListView(m.planComboBox));
    m.planComboBox->addItem(QIcon(":/images/new/Plan/btn_list.svg"), tr("Repeat all"));
    m.planComboBox->addItem(QIcon(":/images/new/Plan/btn_single.svg"), tr("Repeat once"));
    m.planComboBox->addItem(QIcon(":/images/new/Plan/btn_random.svg"), tr("Shuffle play"));
    const int mode = m.sysConfig.playMode;
    // The stored mode is not the list index: 1 selects Repeat all at index 0, 2 selects Shuffle
    // play at index 2, and any other value falls to Repeat once at index 1.
    m.planComboBox->setCurrentIndex(mode == 1 ? 0 : mode == 2 ? 2 : 1);
    // Connected only after the entries and the stored mode are in, since both change the current
    // index and would otherwise report a choice the operator never made. QOverload picks the int
    // version of the signal.
    connect(m.planComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::OnComboBoxIndexChanged);
    // Choosing the play mode is the plan side's.
    m.planComboBox->setEnabled(projects_ != nullptr);
}

// Runs on every InitEditPage call, not just the first, so the three menu builders must tolerate
// being called again.
void MainWindow::InitResourceMenus()
{
    if (!resources_)
        return;
    resources_->InitLocalResourceMenus();
    resources_->InitInputResourceMenus();
    resources_->InitCompositeResourceMenus();
}

// Takes a ResourcePage::Kind number. Only the other buttons are deselected; the page's own button
// is left alone, as the call comes from a click on it.
void MainWindow::ShowResourcePage(int page)
{
    for (int kind = 0; kind < ResourcePage::Count; ++kind) {
        if (kind != page)
            m.resourcePages[kind].tabButton->setSelected(false);
    }
    m.tabWidget->setCurrentIndex(page);
}

// Page 0 is Attribute Setting and 1 is the Play List. The button of the page being left is
// deselected; the clicked one is not touched here.
void MainWindow::ShowPropertiesPage(int page)
{
    (page == 0 ? m.playListTabButton : m.attributeTabButton)->setSelected(false);
    m.tabWidget3->setCurrentIndex(page);
}

// Runs on each change of a page's search field. While there is text, adding entries and moving
// them by drag are off for that page; clearing the field turns them on again, the add button only
// if there is a resource library.
void MainWindow::ResourceSearchChanged(ResourcePage::Kind kind, const QString &text)
{
    qDebug() << text;
    ResourcePage &page = m.resourcePages[kind];
    // Stored before the refresh at the end, which is told only the kind and not the text.
    page.searchText = text;
    // The text is not trimmed, so a single space already counts as a filter.
    const bool unfiltered = text.isEmpty();
    page.addButton->setEnabled(unfiltered && resources_);
    if (kind == ResourcePage::Local) {
        // Looks through the window's descendants for every menu of this name and picks the actions
        // by their displayed text. The match holds only while the actions carry the same source
        // texts in the same language as tr() gives now; after rewording one, change it here too.
        for (QMenu *menu : findChildren<QMenu *>("localResourceMenu")) {
            for (QAction *action : menu->actions()) {
                if (action->text() == tr("Insert New Folder") || action->text() == tr("Duplicate"))
                    action->setEnabled(unfiltered);
            }
        }
    }
    page.tree->SetDragMoveEnable(unfiltered);
    RefreshResourceList(kind);
}

void MainWindow::RefreshResourceList(ResourcePage::Kind kind)
{
    switch (kind) {
    case ResourcePage::Local:
        RefreshLocalResListSlot();
        break;
    case ResourcePage::Input:
        RefreshInputResListSlot();
        break;
    case ResourcePage::Composite:
        RefreshCompositeResListSlot();
        break;
    case ResourcePage::Count:
        break;
    }
}
