/*
 * Repeats the tab bar's scroll arrows as two corner buttons. A click on a corner button is passed
 * to the arrow of the same direction, and an event filter on the arrows refreshes the corner
 * buttons whenever an arrow is enabled, disabled, shown or hidden.
 */
#include "TabWidget.h"

#include "TabBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace {
constexpr int TurnButtonWidth = 15;
}

TabWidget::TabWidget(QWidget *parent)
    : QTabWidget(parent)
    , tabBar_(new TabBar(this))
{
    setTabBar(tabBar_);

    auto *corner = new QWidget(this);
    corner->setObjectName("PageTurningWidget");
    auto *layout = new QHBoxLayout(corner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toLeft_ = makeTurnButton("toLeftToolBtn", Qt::LeftArrow);
    toRight_ = makeTurnButton("toRightToolBtn", Qt::RightArrow);
    layout->addWidget(toLeft_);
    layout->addWidget(toRight_);
    setCornerWidget(corner, Qt::TopRightCorner);

    // Comes after both buttons are made, since a filtered event leads to syncTurnButtons, which
    // uses them.
    watchScrollArrows();
    syncTurnButtons();
}

bool TabWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::Show || event->type() == QEvent::Hide)
        syncTurnButtons();
    return QTabWidget::eventFilter(watched, event);
}

QToolButton *TabWidget::makeTurnButton(const QString &name, Qt::ArrowType direction)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setArrowType(direction);
    button->setFixedWidth(TurnButtonWidth);
    connect(button, &QToolButton::clicked, this, [this, direction] {
        // Looked up at each click, so no pointer to Qt's internal button is kept.
        if (QToolButton *arrow = tabBar_->scrollArrow(direction))
            arrow->click();
    });
    return button;
}

void TabWidget::watchScrollArrows()
{
    for (Qt::ArrowType direction : {Qt::LeftArrow, Qt::RightArrow}) {
        if (QToolButton *arrow = tabBar_->scrollArrow(direction))
            arrow->installEventFilter(this);
    }
}

void TabWidget::syncTurnButtons()
{
    const auto beyond = [this](Qt::ArrowType direction) {
        const QToolButton *arrow = tabBar_->scrollArrow(direction);
        // isVisibleTo asks only about the arrow within the bar; isVisible would be false as long
        // as the window is not shown.
        return arrow && arrow->isVisibleTo(tabBar_) && arrow->isEnabled();
    };
    toLeft_->setEnabled(beyond(Qt::LeftArrow));
    toRight_->setEnabled(beyond(Qt::RightArrow));
}
