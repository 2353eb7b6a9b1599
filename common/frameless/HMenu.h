#pragma once

#include <QMenu>

// A frameless, shadowless menu with a translucent background (the style sheet draws
// it). As a sub-menu it opens just right of the action that opened it.
class HMenu : public QMenu
{
public:
    explicit HMenu(QWidget *parent);
    HMenu(const QString &title, QWidget *parent);

    // Top-left of a sub-menu, in its parent menu's coordinates, for the opening action's rectangle.
    static QPoint SubMenuTopLeft(const QRect &actionRect);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetUp();
};
