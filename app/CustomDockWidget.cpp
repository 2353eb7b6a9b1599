/*
 * Turns a burst of resize events into one signal by restarting a timer at each event and reporting
 * when it runs out.
 */
#include "CustomDockWidget.h"

#include <QDebug>
#include <QResizeEvent>
#include <QTimer>

namespace {
constexpr int SettleMs = 1000;
}

CustomDockWidget::CustomDockWidget(const QString &title, QWidget *parent)
    : QDockWidget(title, parent)
    , resizeTimer_(new QTimer(this))
{
    resizeTimer_->setSingleShot(false);
    resizeTimer_->setInterval(SettleMs);
    connect(resizeTimer_, &QTimer::timeout, this, &CustomDockWidget::timeOutSlot);
}

void CustomDockWidget::resizeEvent(QResizeEvent *event)
{
    QDockWidget::resizeEvent(event);
    qDebug() << "Dock resized to:" << event->size();
    resizeTimer_->stop();
    resizeTimer_->setSingleShot(false);
    resizeTimer_->setInterval(SettleMs);
    // The constructor already made this connection; Qt::UniqueConnection keeps a second one from
    // forming, which would call the slot twice.
    connect(resizeTimer_, &QTimer::timeout, this, &CustomDockWidget::timeOutSlot, Qt::UniqueConnection);
    // Resizes at 0, 400 and 900 ms lead to one signal at about 1900 ms.
    resizeTimer_->start();
}

void CustomDockWidget::timeOutSlot()
{
    // The timer repeats, so without this stop the size would be reported every second.
    resizeTimer_->stop();
    emit dockResized(size());
}
