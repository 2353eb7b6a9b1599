#pragma once

class HComputerRunningStateBase;
class QObject;

// The settings, update and system-information objects that the shell creates
// and the calls it makes of them.
class ISettingsAndSystemInfo
{
public:
    virtual ~ISettingsAndSystemInfo() = default;

    // The running-state monitor, not started and with no labels yet.
    virtual HComputerRunningStateBase *NewComputerRunningState(QObject *parent) = 0;
};
