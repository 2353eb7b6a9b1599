#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace Lumo {

// A browser host process as its link sees it. Start makes it a child of this
// process and reaps it on a waiter thread of its own, so that the link can say
// how it ended; the waiter is detached and ends with the host, which ends on
// its own once its link falls silent.
//
// Threads: the waiter records the ending, any thread reads it; m_mutex guards
// the ending.
class HHostProcess
{
public:
    // Null when the program could not be started.
    static std::shared_ptr<HHostProcess> Start(const QString &program, const QStringList &arguments,
                                               const QProcessEnvironment &environment);
    // A host started some other way; its ending is told through SetEnded.
    HHostProcess() = default;

    // Records the ending: a wait status, or -1 when it ended in a way nobody saw.
    void SetEnded(int waitStatus);
    // Waits up to `ms` for the ending; whether the process has ended.
    bool WaitEnded(int ms);
    // "exited with code 3", "ended by signal 11", "ended", or empty while it runs.
    QString Ending() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_hasEnded = false;
    int m_waitStatus = -1;
};

} // namespace Lumo
