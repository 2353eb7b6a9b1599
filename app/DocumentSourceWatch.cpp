/*
 * Polls the watched source files and emits Returned once for a file that has appeared or changed,
 * after which it is no longer watched. Each entry holds the path and a stamp of time and size, and
 * the timer runs only while something is watched.
 */
#include "DocumentSourceWatch.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// A share that went away is seldom back within less.
constexpr int kLookMs = 2000;

} // namespace

DocumentSourceWatch::DocumentSourceWatch(QObject *parent)
    : QObject(parent)
{
    timer.setInterval(kLookMs);
    connect(&timer, &QTimer::timeout, this, &DocumentSourceWatch::Look);
}

void DocumentSourceWatch::Watch(const QString &resourceId, const QString &source)
{
    watched.insert(resourceId, {source, StampOf(source)});
    timer.start();
}

void DocumentSourceWatch::Forget(const QString &resourceId)
{
    watched.remove(resourceId);
    if (watched.isEmpty())
        timer.stop();
}

bool DocumentSourceWatch::Changed(const QString &resourceId, const QString &source) const
{
    const QString now = StampOf(source);
    if (now.isEmpty())
        return false;
    const auto noted = watched.constFind(resourceId);
    // An id that is not watched counts as changed as long as its source exists.
    return noted == watched.constEnd() || noted->first != source || noted->second != now;
}

void DocumentSourceWatch::Look()
{
    // Works on a copy of the ids, because a slot connected to Returned may call Watch() or
    // Forget() during the loop.
    const QStringList ids = watched.keys();
    for (const QString &id : ids) {
        const auto noted = watched.constFind(id);
        if (noted == watched.constEnd())
            continue; // forgotten by an earlier answer
        const QString source = noted->first;
        // Clearing the stamp of a vanished file makes its return count even when time and size are
        // the same as before.
        if (!Changed(id, source)) {
            // Gone meanwhile: its return is a change.
            if (StampOf(source).isEmpty())
                watched[id].second.clear();
            continue;
        }
        // Comes before the signal, so that a slot may watch the same id again without losing the
        // new entry.
        Forget(id);
        emit Returned(id);
    }
}

QString DocumentSourceWatch::StampOf(const QString &source)
{
    const QFileInfo info(source);
    if (!info.isFile())
        return QString();
    // Milliseconds and bytes, such as "1700000000000 2048"; the content is not read.
    return QStringLiteral("%1 %2").arg(info.lastModified().toMSecsSinceEpoch()).arg(info.size());
}
