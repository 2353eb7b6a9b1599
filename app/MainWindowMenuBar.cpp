// The top of the main window: the frame's title bar, moved into the window's
// own menu area, with the product label and the menu bar in it.
#include "MainWindow.h"

#include "FramelessBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

constexpr int LabelToMenuSpacing = 18;

// The bar's custom area gets a new layout only after its old one is gone.
void DropLayout(QWidget *widget)
{
    delete widget->layout();
}

} // namespace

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
    auto *appName = new QLabel("Lumaris", custom);
    appName->setObjectName("AppName");
    row->addWidget(appName);
    row->addSpacing(LabelToMenuSpacing);
    m.menuBar = new QMenuBar(custom);
    m.menuBar->setObjectName("menuBar");
    row->addWidget(m.menuBar, 0, Qt::AlignCenter);
    row->addStretch();

    auto *titleArea = new QWidget(this);
    auto *column = new QVBoxLayout(titleArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar, 0);
    setMenuWidget(titleArea);
}
