/*
 * Switches the scroll arrows on and looks them up among the bar's direct child buttons.
 */
#include "TabBar.h"

#include <QToolButton>

TabBar::TabBar(QWidget *parent)
    : QTabBar(parent)
{
    setUsesScrollButtons(true);
}

QToolButton *TabBar::scrollArrow(Qt::ArrowType direction) const
{
    // QTabBar's own translation context matches translated names too; any direction but right
    // means left.
    const QString name = direction == Qt::RightArrow ? QTabBar::tr("Scroll Right") : QTabBar::tr("Scroll Left");
    const auto arrows = findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QToolButton *arrow : arrows) {
        if (arrow->accessibleName() == name)
            return arrow;
    }
    return nullptr;
}
