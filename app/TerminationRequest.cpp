/*
 * Brings SIGTERM into the event loop through a pipe: the handler writes a byte, the notifier wakes
 * on the read end, and Take empties the pipe and runs the callback.
 */
#include "TerminationRequest.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Written by the handler, read by the notifier.
int g_pipe[2] = {-1, -1};

void NoteTermination(int)
{
    // The handler may interrupt code about to read errno, which write can change.
    const int savedErrno = errno;
    const char note = 1;
    const ssize_t ignored = ::write(g_pipe[1], &note, 1);
    (void)ignored;
    errno = savedErrno;
}

} // namespace

TerminationRequest::TerminationRequest(std::function<void()> endProgram, QObject *parent)
    : QObject(parent)
    , end(std::move(endProgram))
{
    // An open pipe means another object is in charge; this one keeps a null notifier, so its
    // destructor touches nothing.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = &NoteTermination;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGTERM, &action, nullptr) != 0) {
        ::close(g_pipe[0]);
        ::close(g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationRequest::Take);
}

TerminationRequest::~TerminationRequest()
{
    if (!notifier)
        return;
    // Before the pipe closes, so no handler writes to a closed descriptor.
    std::signal(SIGTERM, SIG_DFL);
    delete notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationRequest::Take()
{
    char notes[16];
    while (::read(g_pipe[0], notes, sizeof notes) > 0) {
    }
    end();
}
