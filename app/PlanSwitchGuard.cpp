/*
 * Spaces out plan switches with repeating timers that count steps until a condition holds and then
 * emit one signal.
 */
#include "PlanSwitchGuard.h"

#include <QTimer>

PlanSwitchGuard::PlanSwitchGuard(QObject *parent)
    : QObject(parent)
{
}

void PlanSwitchGuard::StartCoolDown()
{
    RunSteps([this](int steps) {
        // Sixteen steps of 100 ms keep the flag set for about 1.6 s.
        if (steps < StepLimit)
            return false;
        busy_ = false;
        return true;
    });
}

void PlanSwitchGuard::StartWait()
{
    RunSteps([this](int steps) { return !busy_ || steps >= StepLimit; });
}

template<typename Step>
void PlanSwitchGuard::RunSteps(Step step)
{
    auto *timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(stepMs_);
    // The count lives in the lambda, hence mutable, so a cool-down and a wait running together
    // count separately.
    connect(timer, &QTimer::timeout, this, [this, timer, step, steps = 0]() mutable {
        if (!step(++steps))
            return;
        timer->stop();
        timer->deleteLater();
        emit StopLoadingRequested();
    });
    timer->start();
}
