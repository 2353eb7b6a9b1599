#pragma once

#include "CorelibGlobal.h"

#include <QProcess>

namespace Lumo {

// A process that leads a process group of its own. A program that starts helpers
// of its own (an office suite's launcher starts the suite) is ended as a whole:
// killing only the launcher would leave its helpers running.
class CORELIB_EXPORT HGroupProcess : public QProcess
{
    Q_OBJECT

public:
    explicit HGroupProcess(QObject *parent = nullptr);
    // Kills the started process and everything in its group, then waits for the
    // process itself; nothing when it never started.
    void KillGroup();

protected:
    void setupChildProcess() override;

private:
    qint64 group = 0;
};

} // namespace Lumo
