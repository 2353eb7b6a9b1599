// The panels inside the Properties and Plan docks: the attribute and play-list
// pages, and the plan list.
#include "MainWindow.h"

#include "HDragListWidget.h"
#include "HQScrollArea.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Makes a frameless scroll area for a dock page. The caller sets the size policy and the contents,
// which differ between the two pages.
HQScrollArea *NewPanelScrollArea(const char *objectName, QWidget *parent)
{
    auto *area = new HQScrollArea(parent);
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setFrameShadow(QFrame::Plain);
    area->setLineWidth(0);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The area's size hint does not follow its contents, so a growing play list does not push the
    // dock wider or taller.
    area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    // The contents follow the size of the viewport. Scroll bars appear once the viewport becomes
    // smaller than the contents' minimum size.
    area->setWidgetResizable(true);
    return area;
}

// Wraps a scroll area in a page with a one-cell grid. The area may arrive without a parent, as it
// does from InitPlayListTabs, because the page becomes its owner here.
QWidget *NewPanelPage(const char *pageName, const char *gridName, QWidget *scrollArea, QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(pageName);
    auto *grid = new QGridLayout(page);
    grid->setObjectName(gridName);
    grid->setSpacing(0);
    grid->setContentsMargins(2, 0, 2, 0);
    scrollArea->setParent(page);
    grid->addWidget(scrollArea, 0, 0);
    return page;
}

// Makes an icon button for the play controls. The tooltip must be translated already, since it is
// set as given.
QToolButton *NewPlayButton(const char *objectName, const QString &toolTip, const char *icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    return button;
}

} // namespace

// Builds both tabs from the inside out: contents first, then the scroll area around them, then the
// page, then the tab. Objects created without a parent get one on the way, through setWidget and
// NewPanelPage.
void MainWindow::InitPlayListTabs()
{
    m.tabWidget3 = new QTabWidget(this);
    m.tabWidget3->setObjectName("tabWidget3");
    m.tabWidget3->setDocumentMode(true);
    m.tabWidget3->setMovable(false);

    HQScrollArea *attributes = NewPanelScrollArea("scrollAreaAreaAttribute", nullptr);
    attributes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Starts without a parent and belongs to the scroll area after setWidget. The member keeps it
    // reachable so that the attribute controls can be placed in it later.
    m.scrollAreaWidgetContentsAreaAttribute = new QWidget;
    m.scrollAreaWidgetContentsAreaAttribute->setObjectName("scrollAreaWidgetContentsAreaAttribute");
    attributes->setWidget(m.scrollAreaWidgetContentsAreaAttribute);
    m.tabWidget3->addTab(NewPanelPage("AreaAttribute", "gridLayout_9", attributes, m.tabWidget3),
                         tr("Attribute Setting"));

    HQScrollArea *playList = NewPanelScrollArea("scrollAreaPlayList", nullptr);
    playList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *contents = new QWidget;
    contents->setObjectName("scrollAreaWidgetContentsPlayList");
    // With a viewport narrower than 350 pixels the contents stop shrinking and the horizontal
    // scroll bar appears. The minimum of 300 for the controls and the tree fits within that width.
    contents->setMinimumWidth(350);
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    contentsLayout->setSpacing(0);
    auto *holder = new QWidget(contents);
    holder->setObjectName("widget_2");
    auto *column = new QVBoxLayout(holder);
    column->setObjectName("verticalLayout");
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    contentsLayout->addWidget(holder);

    auto *controls = new QWidget(holder);
    controls->setObjectName("widget");
    controls->setMinimumWidth(300);
    // The height limit keeps the control row flat, so the space gained when the dock grows goes to
    // the tree below it.
    controls->setMaximumHeight(50);
    auto *row = new QHBoxLayout(controls);
    row->setObjectName("horizontalLayout1");
    row->setContentsMargins(7, 8, 6, 6);
    m.selectAllCheckBox = new QCheckBox(tr("Select All"), controls);
    m.selectAllCheckBox->setObjectName("checkBox");
    row->addWidget(m.selectAllCheckBox);
    row->addItem(new QSpacerItem(67, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m.playAllButton = NewPlayButton("playAllButton", tr("Play"), ":/images/new/Canvas/canvas_play.svg", controls);
    m.pauseAllButton = NewPlayButton("pauseAllButton", tr("Pause"), ":/images/new/Canvas/canvas_pause.svg", controls);
    row->addWidget(m.playAllButton);
    row->addWidget(m.pauseAllButton);
    row->addStretch(1);
    column->addWidget(controls);

    m.PlayList = new QTreeWidget(holder);
    m.PlayList->setObjectName("PlayList");
    m.PlayList->setColumnCount(1);
    m.PlayList->setColumnWidth(0, 200);
    m.PlayList->setFrameShape(QFrame::NoFrame);
    m.PlayList->header()->hide();
    // Without indentation, child rows start at the same left edge as their parents. The header is
    // hidden too, so the single column reads as a plain list.
    m.PlayList->setIndentation(0);
    m.PlayList->setMinimumWidth(300);
    column->addWidget(m.PlayList);
    // The contents are handed over once their layout is complete, as QScrollArea expects. From
    // here on the scroll area owns them.
    playList->setWidget(contents);
    m.tabWidget3->addTab(NewPanelPage("tabPlayList", "gridLayout_99", playList, m.tabWidget3), tr("Play List"));

    connect(m.playAllButton, &QToolButton::released, this, &MainWindow::on_playAllButton_released);
    connect(m.pauseAllButton, &QToolButton::released, this, &MainWindow::on_pauseAllButton_released);
    // clicked comes from the user's action and not from setChecked, so other code can update the
    // box to match the rows without running the slot.
    connect(m.selectAllCheckBox, &QCheckBox::clicked, this, &MainWindow::on_selectAllCheckBox_clicked);
    // Qt allows the same connection twice and would then call the slot twice for one press.
    // Removing it first keeps it single, and when there is none to remove the call changes
    // nothing.
    disconnect(m.PlayList, &QTreeWidget::itemPressed, this, &MainWindow::on_PlayList_itemPressed);
    connect(m.PlayList, &QTreeWidget::itemPressed, this, &MainWindow::on_PlayList_itemPressed);
    // Playing and pausing the areas is the plan side's.
    for (QWidget *control : {static_cast<QWidget *>(m.selectAllCheckBox), static_cast<QWidget *>(m.playAllButton),
                             static_cast<QWidget *>(m.pauseAllButton)})
        control->setEnabled(projects_ != nullptr);
}

// Builds the plan list as a panel of its own, with the drag list filling it. The member widget is
// ready to be placed in a dock by the caller.
void MainWindow::InitPlanListPanel()
{
    m.planList = new QWidget(this);
    m.planList->setObjectName("planList");
    // The rule names QWidget, so it also reaches the widgets inside the panel and takes their
    // borders away unless they set their own.
    m.planList->setStyleSheet("QWidget { border: none; }");
    m.planList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m.planList->setMinimumWidth(224);
    m.planList->setBaseSize(0, 0);
    auto *layout = new QVBoxLayout(m.planList);
    layout->setObjectName("verticalLayout_2");
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m.PlanListWidget = new HDragListWidget(m.planList);
    m.PlanListWidget->setObjectName("PlanListWidget");
    // Together with wrapping, this lays the plans out as tiles: a row fills from the left and the
    // next one starts when the width is used up.
    m.PlanListWidget->setFlow(QListView::LeftToRight);
    m.PlanListWidget->setWrapping(true);
    m.PlanListWidget->setSpacing(5);
    m.PlanListWidget->setStyleSheet("QListWidget { padding: 8px 6px 8px 6px; }");
    layout->addWidget(m.PlanListWidget);

    // A press inside the list records it as the focus area. With the window given as the context
    // object, the connection ends when the window is destroyed.
    connect(m.PlanListWidget, &HDragListWidget::mousePressSignal, this, [this] { m.focusArea = 3; });
    // The signal passes its arguments by reference and expects an answer: the lambda writes the
    // widget back to the sender. That works with a direct call, so this connection must not be
    // made queued.
    connect(m.PlanListWidget, &HDragListWidget::sigGetItemWidget, this,
            [this](HProgramPlan *&plan, QWidget *&widget) { widget = TakeMovedPlan(plan); });
}
