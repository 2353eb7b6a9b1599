#pragma once

#include <QObject>

class QLabel;

// What the main window needs of the running-state monitor that keeps the status
// bar's figures up to date. The system-information side provides the real one.
class HComputerRunningStateBase : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void SetCpuLabel(QLabel *label) = 0;
    virtual void SetMemoryLabel(QLabel *label) = 0;
    virtual void SetDiskLabel(QLabel *label) = 0;
    virtual void SetGpuLabel(QLabel *label) = 0;
    virtual void SetFrameRateLabel(QLabel *label) = 0;
    // Also hides the label.
    virtual void SetVideoMemoryLabel(QLabel *label) = 0;
    virtual void SetVersionLabel(QLabel *label) = 0;
    // Restarts the worker that rewrites the labels once per interval.
    virtual void Start(int intervalMs) = 0;
    // The frames per second of one render window (0 the canvas, 1... the outputs).
    virtual void SetFrameRate(int key, int fps) = 0;
};
