// The screen management dialog's floating labels: one over each screen that
// shows a display the outputs list, named after its port, shown on "Screen Tip"
// and while "Add Display" runs, and kept on top by a timer.
#include "HScreenManageDialog.h"

#include "FloatingWidget.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Lumo;

namespace {

constexpr int kTipInterval = 50;

} // namespace

void HScreenManageDialog::MakeFloatingLabels()
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (const HSimulativeScreen *display = DisplayOn(*screen))
            floatingLabels_ << new FloatingWidget(screen, display->name, this);
    }
}

// The displays are named in the language of their last listing.
void HScreenManageDialog::NameFloatingLabels()
{
    for (FloatingWidget *label : floatingLabels_) {
        QScreen *screen = label->Screen();
        if (const HSimulativeScreen *display = screen ? DisplayOn(*screen) : nullptr)
            label->SetText(display->name);
    }
}

// The outputs name their displays otherwise than the screens do: a display is
// the screen that covers the same device pixels.
const HSimulativeScreen *HScreenManageDialog::DisplayOn(const QScreen &screen) const
{
    const QRect logical = screen.geometry();
    const qreal ratio = screen.devicePixelRatio();
    const QRect pixels(qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
                       qRound(logical.height() * ratio));
    for (const HSimulativeScreen &display : mappingManagement_->portList_) {
        if (mappingManagement_->DesktopRect(display.deviceName) == pixels)
            return &display;
    }
    return nullptr;
}

void HScreenManageDialog::ShowFloatingLabels(bool shown)
{
    if (!shown) {
        tipTimer_.stop();
        for (FloatingWidget *label : floatingLabels_)
            label->hide();
        return;
    }
    for (FloatingWidget *label : floatingLabels_) {
        label->setAttribute(Qt::WA_NativeWindow);
        label->show();
    }
    tipTimer_.start(kTipInterval);
}

void HScreenManageDialog::RaiseFloatingLabels()
{
    for (FloatingWidget *label : floatingLabels_)
        label->raise();
    if (raisedDialog_)
        raisedDialog_->raise();
}
