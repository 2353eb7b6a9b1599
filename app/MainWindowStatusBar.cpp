// The status bar of the main window: version, the transient hint and the
// running-state figures, whose texts the running-state monitor writes.
#include "MainWindow.h"

#include "HComputerRunningStateBase.h"
#include "ISettingsAndSystemInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStatusBar>

namespace {

// Builds the status bar as one custom widget and then hands its labels to the running-state
// monitor. From left to right the row holds the version, a hint box of fixed width, a wide spacer,
// the frame rate and the machine figures. The labels must exist before the monitor gets them, and
// it gets them all before Start, so its first round finds each one in place. Without the settings
// side or a monitor the bar is still built, with its labels empty.
constexpr int HintWidth = 300;
constexpr int PushSpacerWidth = 2000;
constexpr int MinimumHeight = 35;
constexpr int MonitorIntervalMs = 1000;

QLabel *NewLabel(const char *objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    return label;
}

} // namespace

void MainWindow::InitStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName("statusBar");
    auto *custom = new QWidget(bar);
    custom->setObjectName("statusCustomWidget");
    auto *layout = new QHBoxLayout(custom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    m.softwareVersionLabel = NewLabel("softwareVersionLabel", custom);
    layout->addWidget(m.softwareVersionLabel);

    auto *hintWidget = new QWidget(custom);
    hintWidget->setObjectName("hintWidget");
    // The fixed width keeps the rest of the row from moving when the icon and text inside are
    // shown, hidden or changed.
    hintWidget->setFixedWidth(HintWidth);
    auto *hintLayout = new QHBoxLayout(hintWidget);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->setSpacing(4);
    m.hintIcon = NewLabel("hintIcon", hintWidget);
    m.hintLabel = NewLabel("hintLabel", hintWidget);
    m.hintLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hintLayout->addWidget(m.hintIcon);
    hintLayout->addWidget(m.hintLabel);
    // Takes the spare width of the hint box, so icon and text stay at its left edge.
    hintLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(hintWidget);

    // Asks for 2000 pixels so that the row wants the full width of the bar and the figures end up
    // at the right. An Expanding spacer may also shrink, so a narrower window just makes it
    // smaller.
    layout->addItem(new QSpacerItem(PushSpacerWidth, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m.frameRateLabel = NewLabel("frameRateLabel", custom);
    layout->addWidget(m.frameRateLabel);
    auto *figures = new QHBoxLayout;
    figures->setSpacing(6);
    m.cpuStateLabel = NewLabel("cpuStateLabel", custom);
    m.memoryStateLabel = NewLabel("memoryStateLabel", custom);
    m.gpuStateLabel = NewLabel("gpuStateLabel", custom);
    m.videoMemoryLabel = NewLabel("videoMemoryLabel", custom);
    m.hardDiskStateLabel = NewLabel("hardDiskStateLabel", custom);
    for (QLabel *label : {m.cpuStateLabel, m.memoryStateLabel, m.gpuStateLabel, m.videoMemoryLabel, m.hardDiskStateLabel})
        figures->addWidget(label);
    layout->addLayout(figures);

    // The hint starts out hidden; its box stays visible and keeps its place.
    m.hintIcon->hide();
    m.hintLabel->hide();
    bar->addWidget(custom, 0);
    bar->setMinimumHeight(MinimumHeight);

    if (settings_)
        m.runningState = settings_->NewComputerRunningState(this);
    // Covers both cases: no settings side to ask, and one that returned no monitor.
    if (!m.runningState)
        return;
    m.runningState->SetCpuLabel(m.cpuStateLabel);
    m.runningState->SetMemoryLabel(m.memoryStateLabel);
    m.runningState->SetDiskLabel(m.hardDiskStateLabel);
    m.runningState->SetGpuLabel(m.gpuStateLabel);
    m.runningState->SetFrameRateLabel(m.frameRateLabel);
    m.runningState->SetVideoMemoryLabel(m.videoMemoryLabel);
    m.runningState->SetVersionLabel(m.softwareVersionLabel);
    m.runningState->Start(MonitorIntervalMs);
}
