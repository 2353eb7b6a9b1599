#pragma once

#include "HD3DMainWindows.h"
#include "HD3DManagement.h"

#include <QString>

class SoakMeter;

// The main canvas as the engine makes it, reporting every frame it draws.
class SoakCanvas : public Lumo::HD3DMainWindows
{
public:
    SoakCanvas(QObject *parent, float scale, const QString &applicationFolder, SoakMeter &meter)
        : HD3DMainWindows(parent, scale, applicationFolder), meter(meter)
    {
    }
    void UpdateFrame(qint64 now, bool waitForVerticalBlank) override;

private:
    SoakMeter &meter;
};

// The real engine controller of the playout window, its canvas in the
// application folder under test and counted by the meter. Its outputs are the
// engine's own.
class SoakController : public Lumo::HD3DManagement
{
public:
    SoakController(QObject *parent, const QString &applicationFolder, SoakMeter &meter)
        : Lumo::HD3DManagement(parent), applicationFolder(applicationFolder), meter(meter)
    {
    }
    ~SoakController() override { JoinRenderThreads(); }

    // An area id of the current plan, 0 when it has none.
    int SomeAreaId();

protected:
    Lumo::HD3DMainWindows *NewMainCanvas() override;

private:
    QString applicationFolder;
    SoakMeter &meter;
};
