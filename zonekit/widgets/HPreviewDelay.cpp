/*
 * Wraps a single-shot timer whose timeout is passed on as Elapsed.
 */
#include "HPreviewDelay.h"

#include <QTimer>

HPreviewDelay::HPreviewDelay(int delayMs, QObject *parent)
    : QObject(parent)
    , timer(new QTimer(this))
{
    timer->setSingleShot(true);
    timer->setInterval(delayMs);
    connect(timer, &QTimer::timeout, this, &HPreviewDelay::Elapsed);
}

void HPreviewDelay::Restart()
{
    timer->start();
}

bool HPreviewDelay::IsPending() const
{
    return timer->isActive();
}

int HPreviewDelay::DelayMs() const
{
    return timer->interval();
}

void HPreviewDelay::FireNow()
{
    if (!timer->isActive())
        return;
    // Stopping first prevents a second Elapsed and lets a receiver call Restart() without losing
    // the new wait.
    timer->stop();
    emit Elapsed();
}
