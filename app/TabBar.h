#pragma once

#include <QTabBar>

class QToolButton;

// A tab bar that scrolls with arrow buttons and lets others use those arrows.
class TabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit TabBar(QWidget *parent = nullptr);

    // The bar's own scroll arrows, found by the accessible names Qt gives them
    // ("Scroll Left", "Scroll Right"); null when none has that name.
    QToolButton *scrollArrow(Qt::ArrowType direction) const;
};
