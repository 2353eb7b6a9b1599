/*
 * Gives a menu its frameless look and, when its parent is itself a menu, moves it beside the
 * opening action after the base has shown it.
 */
#include "HMenu.h"

HMenu::HMenu(QWidget *parent)
    : QMenu(parent)
{
    SetUp();
}

HMenu::HMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    SetUp();
}

// bottomRight() is the last pixel inside, so 1 more clears the action: for 120 x 30 at (0, 50) it
// is (119, 79), giving (120, 39).
QPoint HMenu::SubMenuTopLeft(const QRect &actionRect)
{
    return actionRect.bottomRight() + QPoint(1, -40);
}

void HMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    auto *parentMenu = qobject_cast<QMenu *>(parentWidget());
    if (!parentMenu)
        return;
    const QRect actionRect = parentMenu->actionGeometry(menuAction());
    move(parentMenu->mapToGlobal(SubMenuTopLeft(actionRect)));
}

void HMenu::SetUp()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}
