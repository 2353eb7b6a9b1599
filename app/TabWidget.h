#pragma once

#include <QTabWidget>

class QToolButton;
class TabBar;

// A tab widget whose corner holds two page-turning buttons that scroll the tab
// bar; each is enabled only while tabs lie beyond its side.
class TabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit TabWidget(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *makeTurnButton(const QString &name, Qt::ArrowType direction);
    void watchScrollArrows();
    void syncTurnButtons();

    TabBar *tabBar_;
    QToolButton *toLeft_;
    QToolButton *toRight_;
};
