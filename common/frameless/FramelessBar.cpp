/*
 * A title bar for a window without a native frame: logo, title, room for custom widgets and three
 * window buttons. Presses on the bar start a window move through its event filter, and a double
 * click toggles maximizing. The bar does not track the window's state itself; ShowMaximizedState
 * has to be called to update the button's look.
 */
#include "FramelessBar.h"

#include "FramelessNative.h"
#include "FramelessStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

FramelessBar::FramelessBar(QWidget *parent)
    : QWidget(parent)
    , customWidget_(new QWidget(this))
    , logoLabel_(new QLabel(this))
    , titleLabel_(new QLabel(this))
{
    InitFramelessResources();
    setFixedHeight(38);
    // Without this attribute a QWidget subclass does not paint a style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    ApplyDefaultStyle(this);

    auto *layout = new QHBoxLayout(this);
    // The bar filters its own events, so eventFilter sees a press before mousePressEvent does.
    installEventFilter(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    logoLabel_->setObjectName("logoLabel");
    titleLabel_->setObjectName("titleLabel");
    layout->addWidget(logoLabel_);
    layout->addWidget(titleLabel_);
    layout->addWidget(customWidget_);
    // The stretch takes the spare width and pushes the buttons added after it to the right edge.
    layout->addStretch(1);
    QToolButton *minButton = AddButton("minToolButton");
    QToolButton *maxButton = AddButton("maxToolButton");
    QToolButton *closeButton = AddButton("closeToolButton");

    connect(minButton, &QToolButton::clicked, this, [this] { topLevelWidget()->showMinimized(); });
    connect(maxButton, &QToolButton::clicked, this, &FramelessBar::ToggleMaximized);
    maxButton->setProperty("MaxState", false);
    // Minimizing and maximizing act on the window here, while a close click is only passed on to
    // CloseSig.
    connect(closeButton, &QToolButton::clicked, this, &FramelessBar::CloseSig);

    layout->setContentsMargins(9, 0, 0, 0);
}

QWidget *FramelessBar::GetCustomWidget() const
{
    return customWidget_;
}

void FramelessBar::ToggleMaximized()
{
    QWidget *top = window();
    if (top->isMaximized())
        top->showNormal();
    else
        top->showMaximized();
}

void FramelessBar::ShowMaximizedState(bool maximized)
{
    // The lookup relies on the object name given in the constructor.
    if (auto *button = findChild<QToolButton *>("maxToolButton"))
        RefreshStyleProperty(button, "MaxState", maximized);
}

bool FramelessBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::MouseButtonPress)
        StartWindowMove(window(), static_cast<QMouseEvent *>(event)->globalPos());
    // The base returns false, so the press still travels on to mousePressEvent.
    return QWidget::eventFilter(watched, event);
}

// Left empty so that the press stays accepted; QWidget's own handler would ignore it and pass it
// to the parent.
void FramelessBar::mousePressEvent(QMouseEvent *)
{
}

void FramelessBar::mouseDoubleClickEvent(QMouseEvent *)
{
    ToggleMaximized();
}

// Needs the layout to exist already; the order of calls is the order from left to right.
QToolButton *FramelessBar::AddButton(const char *objectName)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    // The keyboard stays in the window's own fields; the buttons serve the mouse.
    button->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(button);
    return button;
}
