#pragma once

#include "HD3DManagement.h"

#include <QString>

// The playout window's engine controller with its canvas finding the effect in
// the application folder under test.
class BenchController : public Lumo::HD3DManagement
{
public:
    BenchController(QObject *parent, const QString &applicationFolder)
        : Lumo::HD3DManagement(parent), applicationFolder(applicationFolder)
    {
    }
    ~BenchController() override { JoinRenderThreads(); }

protected:
    Lumo::HD3DMainWindows *NewMainCanvas() override;

private:
    QString applicationFolder;
};
