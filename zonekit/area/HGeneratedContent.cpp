#include "HGeneratedContent.h"

#include "IHAreaStateModel.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace Lumo {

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
    if (home == QThread::currentThread() || !home || !home->isRunning())
        release();
    else
        QMetaObject::invokeMethod(generator, release, Qt::BlockingQueuedConnection);
    generator->deleteLater();
}

void HGeneratedContent::MarkState(IHAreaStateModel *state)
{
    // The second of the record's display flags.
    if (state)
        state->spareSwitches[1] = true;
}

} // namespace Lumo
