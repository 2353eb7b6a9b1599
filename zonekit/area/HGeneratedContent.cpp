#include "HGeneratedContent.h"

#include "IHAreaStateModel.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace Lumo {

namespace {

// A blocking queued call waits on a semaphore inside Qt, which ThreadSanitizer
// cannot see; these tell it that each side's work before the hand-over comes
// before the other side's work after it.
void HandOver([[maybe_unused]] void *token)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(token);
#endif
}

void TakeOver([[maybe_unused]] void *token)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(token);
#endif
}

} // namespace

void HGeneratedContent::ReleaseGenerator(QObject *generator, QObject *unit, const std::function<void()> &unbind)
{
    if (!generator)
        return;
    const auto release = [&] {
        unbind();
        // Pictures the generator sent before it was unbound.
        QCoreApplication::removePostedEvents(unit, QEvent::MetaCall);
    };
    QThread *home = generator->thread();
    if (home == QThread::currentThread() || !home || !home->isRunning()) {
        release();
    } else {
        int token = 0;
        HandOver(&token);
        QMetaObject::invokeMethod(
            generator,
            [&] {
                TakeOver(&token);
                release();
                HandOver(&token);
            },
            Qt::BlockingQueuedConnection);
        TakeOver(&token);
    }
    generator->deleteLater();
}

void HGeneratedContent::MarkState(IHAreaStateModel *state)
{
    // The second of the record's display flags.
    if (state)
        state->spareSwitches[1] = true;
}

} // namespace Lumo
