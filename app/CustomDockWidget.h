#pragma once

#include <QDockWidget>

class QTimer;

// A dock that reports its size once a burst of resizes has settled: one
// `dockResized` a second after the last resize.
class CustomDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    CustomDockWidget(const QString &title, QWidget *parent);

public slots:
    void timeOutSlot();

signals:
    void dockResized(QSize size);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTimer *resizeTimer_;
};
