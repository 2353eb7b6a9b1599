#pragma once

#include "ZonekitGlobal.h"

#include <QObject>

class QTimer;

// The wait between an edit and the preview it asks for: every change restarts
// it, so a burst of changes ends in one Elapsed, the delay after the last one.
class ZONEKIT_EXPORT HPreviewDelay : public QObject
{
    Q_OBJECT

public:
    HPreviewDelay(int delayMs, QObject *parent = nullptr);

    // Starts the wait again from now.
    void Restart();
    bool IsPending() const;
    int DelayMs() const;
    // Ends a pending wait at once, as its timer would; tests call it instead of waiting.
    void FireNow();

signals:
    void Elapsed();

private:
    QTimer *timer;
};
