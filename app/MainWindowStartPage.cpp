// The start page: New Project, Open Project and the recent projects as a table
// (list mode) or as pictures (picture mode), in a dock of its own.
#include "MainWindow.h"

#include "HProjectListTableWidget.h"

#include <QDockWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the start page in a dock without a title bar and puts it in list mode. InitStartPage
// makes the buttons, the header and a stack of two pages, the table first and the pictures second,
// and connects the two project buttons. SelectListMode works on those widgets, so it must run
// after InitStartPage, and it connects the two mode buttons. Clicks go to slots that hand them to
// the project side; without that side the four buttons are disabled.
constexpr int ListResizeDelayMs = 100;
// Lies within the 600 x 400 to 4000 x 4000 limits set by SizeProjectList, so resize() does not
// clamp it.
const QSize ListSizeAfterStart(2480, 1400);
const QSize ProjectButtonSize(120, 40);
const QSize ModeIconSize(20, 20);
constexpr int FixedColumnWidth = 120;

// The item has no parent, so the caller must add it to a layout, which then owns it. It grows in
// height only.
QSpacerItem *VerticalSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QPushButton *NewProjectButton(const char *objectName, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFixedSize(ProjectButtonSize);
    return button;
}

QToolButton *NewModeButton(const char *objectName, const QString &toolTip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setToolTip(toolTip);
    button->setIconSize(ModeIconSize);
    return button;
}

// Both project lists take the page's room and re-flow with it.
void SizeProjectList(QAbstractItemView *list)
{
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    list->setMinimumSize(600, 400);
    list->setMaximumSize(4000, 4000);
    list->setBaseSize(800, 900);
}

} // namespace

void MainWindow::InitStartPage()
{
    // The dock doubles as the mark that the page exists: a second call changes nothing and so
    // connects no button twice.
    if (m.projectDock)
        return;
    m.projectDock = new QDockWidget(tr("Plan"), this);
    m.projectDock->setObjectName("projectDockWidget");
    // An empty widget in place of the title bar hides the bar, and with it the handle for dragging
    // and the close button.
    m.projectDock->setTitleBarWidget(new QWidget(m.projectDock));

    m.pageShowProjectList = new QWidget(m.projectDock);
    m.pageShowProjectList->setObjectName("pageShowProjectList");
    auto *grid = new QGridLayout(m.pageShowProjectList);
    grid->setObjectName("gridLayout_33");
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    // This spacer in row 0 and its twin in row 2 share the spare height evenly, which keeps the
    // content in row 1 centred.
    grid->addItem(VerticalSpacer(), 0, 1);

    auto *buttons = new QVBoxLayout;
    buttons->setObjectName("verticalLayout_6");
    buttons->setSpacing(10);
    m.pushButtonNewProject = NewProjectButton("pushButtonNewProject", tr("New Project"), m.pageShowProjectList);
    m.pushButtonOpenProject = NewProjectButton("pushButtonOpenProject", tr("Open Project"), m.pageShowProjectList);
    buttons->addWidget(m.pushButtonNewProject);
    buttons->addWidget(m.pushButtonOpenProject);
    // Takes the height left under the two buttons, so they stay together at the top of their
    // column.
    buttons->addItem(VerticalSpacer());
    grid->addLayout(buttons, 1, 1);

    auto *recent = new QVBoxLayout;
    recent->setObjectName("verticalLayout_5");
    recent->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setObjectName("horizontalLayout_9");
    header->setSpacing(10);
    // Only the left margin becomes 12; the other three are read first because setContentsMargins
    // replaces all four at once.
    const QMargins styleMargins = header->contentsMargins();
    header->setContentsMargins(12, styleMargins.top(), styleMargins.right(), styleMargins.bottom());
    m.recentOpenLabel = new QLabel(tr("Recently Opened"), m.pageShowProjectList);
    m.recentOpenLabel->setObjectName("recentOpenLabel");
    header->addWidget(m.recentOpenLabel);
    header->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m.toolButtonShowPreview = NewModeButton("toolButtonShowPreview", tr("Picture mode"), m.pageShowProjectList);
    m.toolButtonShowList = NewModeButton("toolButtonShowList", tr("List mode"), m.pageShowProjectList);
    header->addWidget(m.toolButtonShowPreview);
    header->addWidget(m.toolButtonShowList);
    recent->addLayout(header);

    auto *stackRow = new QHBoxLayout;
    stackRow->setObjectName("horizontalLayout_11");
    stackRow->setSpacing(6);
    m.stackedWidgetProject = new QStackedWidget(m.pageShowProjectList);
    m.stackedWidgetProject->setObjectName("stackedWidgetProject");
    m.stackedWidgetProject->setMinimumSize(600, 600);
    m.stackedWidgetProject->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    stackRow->addWidget(m.stackedWidgetProject);
    recent->addLayout(stackRow);
    grid->addLayout(recent, 1, 2);
    grid->addItem(VerticalSpacer(), 2, 1);
    // Columns 0 and 3 hold no items and serve as side margins. The button column has stretch 0 and
    // keeps its own width, while the rest is shared 1:5:1, so 700 spare pixels would give about
    // 100, 500 and 100.
    const int columnStretches[] = {1, 0, 5, 1};
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, columnStretches[column]);

    // Made without a parent: addWidget on the stack below takes the page over.
    m.pageProShowList = new QWidget;
    m.pageProShowList->setObjectName("pageProShowList");
    auto *listPage = new QHBoxLayout(m.pageProShowList);
    listPage->setObjectName("horizontalLayout_122");
    listPage->setSpacing(0);
    listPage->setContentsMargins(0, 0, 0, 0);
    auto *tableFrame = new QHBoxLayout;
    tableFrame->setObjectName("horizontalLayout_8");
    tableFrame->setSpacing(0);
    tableFrame->setContentsMargins(30, 30, 30, 30);
    m.listWidgetProjectListMode = new HProjectListTableWidget(m.pageProShowList);
    m.listWidgetProjectListMode->setObjectName("listWidgetProjectListMode");
    SizeProjectList(m.listWidgetProjectListMode);
    m.listWidgetProjectListMode->setColumnCount(4);
    m.listWidgetProjectListMode->setHorizontalHeaderLabels(
        {tr("Thumbnail"), tr("Name"), tr("Modify Time"), tr("Operation")});
    QHeaderView *columns = m.listWidgetProjectListMode->horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The picture and operation columns keep 120 pixels each, and the name and time columns split
    // the rest evenly: a table 1000 pixels wide inside leaves 760, so 380 each.
    for (int column : {0, 3}) {
        columns->setSectionResizeMode(column, QHeaderView::Fixed);
        m.listWidgetProjectListMode->setColumnWidth(column, FixedColumnWidth);
    }
    for (int column : {1, 2})
        columns->setSectionResizeMode(column, QHeaderView::Stretch);
    tableFrame->addWidget(m.listWidgetProjectListMode, 1);
    listPage->addLayout(tableFrame, 1);
    // The first page added to an empty QStackedWidget becomes its current one, so the table shows
    // until something switches the stack.
    m.stackedWidgetProject->addWidget(m.pageProShowList);

    m.pageProShowPreview = new QWidget;
    m.pageProShowPreview->setObjectName("pageProShowPreview");
    auto *iconPage = new QHBoxLayout(m.pageProShowPreview);
    iconPage->setObjectName("horizontalLayout_12");
    iconPage->setSpacing(6);
    iconPage->setContentsMargins(11, 11, 11, 11);
    m.listWidgetProjectIconMode = new QListWidget(m.pageProShowPreview);
    m.listWidgetProjectIconMode->setObjectName("listWidgetProjectIconMode");
    SizeProjectList(m.listWidgetProjectIconMode);
    m.listWidgetProjectIconMode->setViewMode(QListView::IconMode);
    m.listWidgetProjectIconMode->setFlow(QListView::LeftToRight);
    m.listWidgetProjectIconMode->setWrapping(true);
    // With Adjust the pictures are laid out again whenever the view changes size; the default,
    // Fixed, would keep the old row breaks.
    m.listWidgetProjectIconMode->setResizeMode(QListView::Adjust);
    m.listWidgetProjectIconMode->setSpacing(20);
    m.listWidgetProjectIconMode->setMouseTracking(true);
    iconPage->addWidget(m.listWidgetProjectIconMode);
    m.stackedWidgetProject->addWidget(m.pageProShowPreview);

    m.projectDock->setWidget(m.pageShowProjectList);
    addDockWidget(Qt::TopDockWidgetArea, m.projectDock);

    connect(m.pushButtonNewProject, &QPushButton::clicked, this, &MainWindow::on_pushButtonNewProject_clicked);
    connect(m.pushButtonOpenProject, &QPushButton::clicked, this, &MainWindow::on_pushButtonOpenProject_clicked);
    // Without the project side these buttons would do nothing.
    m.pushButtonNewProject->setEnabled(projects_ != nullptr);
    m.pushButtonOpenProject->setEnabled(projects_ != nullptr);
    // Runs from the event loop after the delay, not during this call. Having the window as context
    // drops the call if the window is destroyed first.
    QTimer::singleShot(ListResizeDelayMs, this, [this] {
        m.listWidgetProjectListMode->resize(ListSizeAfterStart);
        m.listWidgetProjectIconMode->resize(ListSizeAfterStart);
        // Their pages then fit them again: left at that size the table's last
        // columns would lie outside the page until the window is resized.
        for (QWidget *page : {m.pageProShowList, m.pageProShowPreview})
            page->layout()->invalidate();
    });
}

// Call it once: the connections below are not unique, so a second call would make each click run
// its slot twice.
void MainWindow::SelectListMode()
{
    // Called directly, since the button is not connected yet. Without the project side it does
    // nothing, and the table stays as the stack's first page.
    on_toolButtonShowList_clicked();
    // Nothing on this page makes the two buttons exclusive, so both states are set. setChecked()
    // does not emit clicked(), so it starts no mode switch.
    m.toolButtonShowList->setChecked(true);
    m.toolButtonShowPreview->setChecked(false);
    m.listWidgetProjectListMode->setMouseTracking(true);
    m.listWidgetProjectListMode->verticalHeader()->hide();
    connect(m.toolButtonShowList, &QToolButton::clicked, this, &MainWindow::on_toolButtonShowList_clicked);
    connect(m.toolButtonShowPreview, &QToolButton::clicked, this, &MainWindow::on_toolButtonShowPreview_clicked);
    // Switching the mode is the project side's: without it the list mode stays.
    m.toolButtonShowList->setEnabled(projects_ != nullptr);
    m.toolButtonShowPreview->setEnabled(projects_ != nullptr);
}
