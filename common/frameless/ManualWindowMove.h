#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Drags a top-level window with the pointer where no window manager moves it:
// follows every mouse move while a button is held and deletes itself at the release.
class ManualWindowMove : public QObject
{
public:
    ManualWindowMove(QWidget *window, const QPoint &pressGlobalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Finish();

    QWidget *window_;
    QPoint pressOffset_;
};
