#pragma once

#include <QObject>

// Keeps plan switches apart. A switch sets the busy flag and starts the
// cool-down, which clears the flag after 16 steps; a switch asked for while the
// flag is set starts a wait instead, which ends once the flag clears or after
// 16 steps. Both end with `StopLoadingRequested`. The steps run as timers of
// this object on the GUI thread, so nothing fires once its window is gone.
class PlanSwitchGuard : public QObject
{
    Q_OBJECT

public:
    static constexpr int StepLimit = 16;

    explicit PlanSwitchGuard(QObject *parent);

    bool IsBusy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }
    void StartCoolDown();
    void StartWait();
    // 100 ms unless a test shortens it.
    void SetStepMs(int ms) { stepMs_ = ms; }

signals:
    void StopLoadingRequested();

private:
    // Runs `step` after every interval until it returns true.
    template<typename Step>
    void RunSteps(Step step);

    bool busy_ = false;
    int stepMs_ = 100;
};
