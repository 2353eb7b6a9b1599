#include "HDeputyWindow.h"

#include "ui_HDeputyWindow.h"

#include <ServerPlace.h>

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

namespace {

Qt::WindowFlags OutputWindowFlags(bool primary)
{
    // An output takes no typing: it refuses the input focus, so that a window
    // manager never gives it the keyboard (nor, on the operator's display,
    // raises it as the active window over the operator's windows).
    const Qt::WindowFlags common =
        Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowDoesNotAcceptFocus;
    return primary ? common | Qt::WindowStaysOnBottomHint
                   : common | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint;
}

} // namespace

HDeputyWindow::HDeputyWindow(QWidget *parent, bool primary)
    : QWidget(parent)
    , form(new Ui::HDeputyWindow)
    , primary(primary)
{
    form->setupUi(this);
    setWindowFlags(windowFlags() | OutputWindowFlags(primary));
    setAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The native window is made here, so that its protocols are set before it is shown.
    winId();
    NeverOfferKeyboard(windowHandle());
    // No window-manager library offers a non-client rendering policy here: the
    // window is frameless already, so the policy stays as it is.
}

HDeputyWindow::~HDeputyWindow()
{
    delete form;
}

void HDeputyWindow::SetOutputDesc(const DXGI_OUTPUT_DESC *desc)
{
    if (desc)
        outputDesc = *desc;
}

void HDeputyWindow::SetLocked(bool locked)
{
    this->locked = locked;
}

void HDeputyWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        pressGlobal = event->globalPos();
        pressLocal = event->pos();
    } else if (event->buttons() & Qt::RightButton) {
        ShowLockMenu(QCursor::pos());
    }
}

void HDeputyWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!locked && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - pressLocal);
}

void HDeputyWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    KeepBelowOverOperatorsDisplay();
}

// An output unlocked and dragged over the operator's display would cover the
// operator's windows there and leave them nowhere to go: it goes below them
// until it is moved off that display again.
void HDeputyWindow::KeepBelowOverOperatorsDisplay()
{
    const QScreen *operatorsDisplay = QGuiApplication::primaryScreen();
    if (primary || !isVisible() || !operatorsDisplay)
        return;
    const bool over = geometry().intersects(operatorsDisplay->geometry());
    if (over == keptBelow)
        return;
    keptBelow = over;
    if (over)
        lower();
    else
        raise();
}

// The window keeps covering the output's physical pixels when the scale changes.
void HDeputyWindow::resizeEvent(QResizeEvent *)
{
    const float ratio = float(devicePixelRatioF());
    if (ratio == pixelRatio)
        return;
    pixelRatio = ratio;
    const RECT &rect = outputDesc.DesktopCoordinates;
    setFixedSize(int(float(rect.right - rect.left) / ratio), int(float(rect.bottom - rect.top) / ratio));
}

// Only a window manager honours the stay-on-bottom hint. Without one, X stacks
// a new window over all others and never moves it unasked: lowering it at each
// show keeps the operator's windows above the output on their display.
void HDeputyWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (primary)
        lower();
    else
        KeepBelowOverOperatorsDisplay();
}

void HDeputyWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void HDeputyWindow::ShowLockMenu(const QPoint &at)
{
    QMenu menu;
    QAction *action = menu.addAction(locked ? tr("UnLock") : tr("Lock"));
    action->setShortcut(QKeySequence());
    connect(action, &QAction::triggered, this, [this] { locked = !locked; });
    menu.exec(at);
}
