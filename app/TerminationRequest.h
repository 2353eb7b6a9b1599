#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// The system's request to end the program (SIGTERM), taken on the thread of
// this object's event loop: the signal only notes it, and `end` runs from the
// loop, where the program may end as by its own Exit. One at a time; the
// signal takes its default action again once the object goes.
class TerminationRequest : public QObject
{
    Q_OBJECT

public:
    TerminationRequest(std::function<void()> end, QObject *parent = nullptr);
    ~TerminationRequest() override;

    // Whether the handler is in place; without it SIGTERM ends the process at once.
    bool IsInstalled() const { return notifier != nullptr; }

private:
    void Take();

    std::function<void()> end;
    QSocketNotifier *notifier = nullptr;
};
