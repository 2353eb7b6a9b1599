#include "HGeneratedContent.h"

#include "IHAreaStateModel.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>

namespace Lumo {

namespace {

// A release another thread asked of a generator's thread. It runs once, from
// that thread's event loop or from its wait for other threads, whichever comes
// first; the asking thread waits until it is done.
struct ReleaseRequest {
    QThread *home = nullptr;
    // True when the event loop runs it, false when a wait does.
    std::function<void(bool fromEventLoop)> work;
    bool taken = false;
    bool done = false;
    bool fromEventLoop = false;
};

// The requests not yet taken, and the lock over every request's state.
class ReleaseDesk
{
public:
    static ReleaseDesk &Instance()
    {
        // Never destroyed: deletion threads may still ask while statics go.
        static auto *desk = new ReleaseDesk;
        return *desk;
    }

    // Offers the request to a wait of its home thread, unless the event loop
    // has taken it already.
    void Post(const std::shared_ptr<ReleaseRequest> &request)
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            if (request->taken)
                return;
            pending.push_back(request);
        }
        changed.notify_all();
    }

    // On the request's home thread; nothing when a wait has taken it already.
    void RunFromEventLoop(const std::shared_ptr<ReleaseRequest> &request)
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            if (request->taken)
                return;
            request->taken = true;
            pending.remove(request);
        }
        Run(*request, true);
    }

    // True when the event loop ran it.
    bool WaitDone(const ReleaseRequest &request)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return request.done; });
        return request.fromEventLoop;
    }

    void Serve(const std::function<bool()> &finished)
    {
        QThread *self = QThread::currentThread();
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            const auto mine = std::find_if(pending.begin(), pending.end(),
                                           [self](const std::shared_ptr<ReleaseRequest> &r) { return r->home == self; });
            if (mine != pending.end()) {
                const std::shared_ptr<ReleaseRequest> request = *mine;
                request->taken = true;
                pending.erase(mine);
                lock.unlock();
                Run(*request, false);
                lock.lock();
                continue;
            }
            if (finished())
                return;
            changed.wait(lock);
        }
    }

    void Wake()
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
        }
        changed.notify_all();
    }

private:
    void Run(ReleaseRequest &request, bool fromEventLoop)
    {
        request.work(fromEventLoop);
        {
            std::lock_guard<std::mutex> guard(mutex);
            request.done = true;
            request.fromEventLoop = fromEventLoop;
        }
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::list<std::shared_ptr<ReleaseRequest>> pending;
};

} // namespace

void HGeneratedContent::ReleaseGenerator(QObject *generator, QObject *unit, const std::function<void()> &unbind)
{
    if (!generator)
        return;
    const auto release = [generator, unit, unbind] {
        unbind();
        // Pictures the generator sent before it was unbound.
        QCoreApplication::removePostedEvents(unit, QEvent::MetaCall);
    };
    QThread *home = generator->thread();
    if (home == QThread::currentThread() || !home || !home->isRunning()) {
        release();
        generator->deleteLater();
        return;
    }
    auto request = std::make_shared<ReleaseRequest>();
    request->home = home;
    request->work = [generator, release](bool fromEventLoop) {
        release();
        // A thread waiting for deletions runs no event loop that would carry
        // out a deleteLater soon (it may be the last wait before the program
        // ends), and none of the generator's own calls is under way there.
        if (!fromEventLoop)
            delete generator;
    };
    ReleaseDesk &desk = ReleaseDesk::Instance();
    // Queued before it is offered to a wait, which may delete the generator.
    QMetaObject::invokeMethod(
        generator, [request] { ReleaseDesk::Instance().RunFromEventLoop(request); }, Qt::QueuedConnection);
    desk.Post(request);
    if (desk.WaitDone(*request))
        generator->deleteLater();
}

void HGeneratedContent::WaitServingReleases(const std::function<bool()> &finished)
{
    ReleaseDesk::Instance().Serve(finished);
}

void HGeneratedContent::WakeReleaseWaiters()
{
    ReleaseDesk::Instance().Wake();
}

void HGeneratedContent::MarkState(IHAreaStateModel *state)
{
    // The second of the record's display flags.
    if (state)
        state->spareSwitches[1] = true;
}

} // namespace Lumo
