/*
 * Judges for each playlist position whether its source can be shown, and remembers the answer.
 * Check derives a path, looks at it afresh and then applies a remembered read failure; Failed
 * records such a failure with the file's time and size. Both store their result through Take,
 * which logs only changes. Reset has to size the list first, as a position outside it is answered
 * Playable and nothing is stored.
 */
#include "HPlaylistSources.h"

#include "HPlaylistEntry.h"

#include "area/HPicturePlayer.h"
#include "resources/HWpsResourceFile.h"

#include <HLogger.h>
#include <HMediaAddress.h>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

using Lumo::HSourceState;

namespace {

const QString kVideo = QStringLiteral("video");
const QString kDocument = QStringLiteral("WPS");
const QString kText = QStringLiteral("Text");

// Kinds whose pictures the program makes itself: nothing of theirs to look at.
bool MadeHere(const QString &kind)
{
    static const QStringList made{QStringLiteral("weather"), QStringLiteral("count"), QStringLiteral("countdown"),
                                  QStringLiteral("analog clock"), QStringLiteral("digital clock"), kText};
    return made.contains(kind);
}

// A stream, a device or the desktop has no file to look at.
bool IsLocalFile(const QString &path)
{
    return !path.isEmpty() && !path.contains(QLatin1String("://")) && QFileInfo(path).isAbsolute();
}

const char *Said(HSourceState state)
{
    switch (state) {
    case HSourceState::Missing:
        return "its file is missing";
    case HSourceState::Unreadable:
        return "its file cannot be read";
    case HSourceState::NoPages:
        return "its document has no pages";
    case HSourceState::Waiting:
    case HSourceState::DeviceMissing:
    case HSourceState::Playable:
        break;
    }
    return "it cannot be shown";
}

} // namespace

void HPlaylistSources::Reset(int count)
{
    seen = QVector<Seen>(std::max(count, 0));
}

QString HPlaylistSources::SourcePath(const HPlaylistEntry &entry)
{
    // The empty path makes StateOf answer Playable without looking for a source file; the resource
    // file itself has been found by then.
    if (MadeHere(entry.pluginType))
        return QString();
    // A video and a document are played and converted from their address.
    if (entry.pluginType == kVideo || entry.pluginType == kDocument)
        return Lumo::HMediaAddress::Unquoted(entry.url);
    return Lumo::HPicturePlayer::PathOf(entry.file);
}

HSourceState HPlaylistSources::Check(int areaId, int position, const HPlaylistEntry &entry, const QString &lmpr)
{
    if (position < 0 || position >= seen.size())
        return HSourceState::Playable;
    Seen &kept = seen[position];
    // When the resource file is missing, its own path takes the place of the source. StateOf knows
    // the case by path == lmpr and answers Missing, and the log then names the resource file.
    const QString path = QFileInfo::exists(lmpr) ? SourcePath(entry) : lmpr;
    HSourceState state = StateOf(entry, path, lmpr);
    // A header can pass although decoding the whole picture failed, so Playable is overruled while
    // path, modification time and size are those that Failed kept.
    if (state == HSourceState::Playable && kept.readFailed && kept.path == path) {
        const QFileInfo now(path);
        if (now.lastModified() == kept.modified && now.size() == kept.size)
            state = HSourceState::Unreadable;
    }
    Take(areaId, kept, state, path);
    // Playable gets this far only if no failure was kept or the file is no longer the one that
    // failed, so the old failure can be dropped.
    if (state == HSourceState::Playable)
        kept.readFailed = false;
    return state;
}

HSourceState HPlaylistSources::StateOf(const HPlaylistEntry &entry, const QString &path, const QString &lmpr)
{
    if (path == lmpr)
        return HSourceState::Missing;
    if (entry.pluginType == kDocument)
        return DocumentState(lmpr, path);
    if (path.isEmpty() || (entry.pluginType == kVideo && !IsLocalFile(path)))
        return HSourceState::Playable;
    if (!QFileInfo::exists(path))
        return HSourceState::Missing;
    if (entry.pluginType == kVideo)
        return HSourceState::Playable;
    // The header tells a picture or a GIF at once; the whole picture is decoded
    // on the texture thread, which tells if that fails.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead() ? HSourceState::Playable : HSourceState::Unreadable;
}

HSourceState HPlaylistSources::DocumentState(const QString &lmpr, const QString &document)
{
    // A document shows the pages made from it, also once it has gone; damaged,
    // or not converted yet, it has none.
    Lumo::HWpsResourceFile record;
    if (!record.Load(lmpr))
        return HSourceState::Missing;
    if (HasPages(record.data.files))
        return HSourceState::Playable;
    return QFileInfo::exists(document) ? HSourceState::NoPages : HSourceState::Missing;
}

bool HPlaylistSources::HasPages(const QStringList &pages)
{
    // One existing page is enough; an empty list gives false.
    return std::any_of(pages.begin(), pages.end(),
                       [](const QString &page) { return QFileInfo::exists(Lumo::HPicturePlayer::PathOf(page)); });
}

HSourceState HPlaylistSources::Failed(int areaId, int position)
{
    if (position < 0 || position >= seen.size())
        return HSourceState::Playable;
    Seen &kept = seen[position];
    // A stream that ends or is away keeps its entry's time, as it may come back.
    if (!IsLocalFile(kept.path))
        return kept.state;
    const QFileInfo now(kept.path);
    if (!now.exists()) {
        Take(areaId, kept, HSourceState::Missing, kept.path);
        return HSourceState::Missing;
    }
    // The time and size kept here are what Check compares on later passes. Without them the next
    // pass would find a good header and call the file playable again.
    kept.readFailed = true;
    kept.modified = now.lastModified();
    kept.size = now.size();
    Take(areaId, kept, HSourceState::Unreadable, kept.path);
    return HSourceState::Unreadable;
}

void HPlaylistSources::Take(int areaId, Seen &kept, HSourceState state, const QString &path)
{
    // A new path counts as a change only while the entry is passed over: Missing at one file and
    // then Missing at another is logged twice, while a playable entry may change its path
    // silently.
    const bool changed = kept.state != state || (state != HSourceState::Playable && kept.path != path);
    // Stored even when nothing is logged, because Failed takes the file to look at from here.
    kept.path = path;
    if (!changed)
        return;
    kept.state = state;
    // `kept` must be an element of `seen`, since its position comes from the distance to the first
    // element: seen[2] is logged as entry 3.
    const int entry = int(&kept - seen.data()) + 1;
    if (state == HSourceState::Playable)
        HLogger::Instance()->log(HLogLevel::Info, "Playlist area {}: entry {} plays again: {}", areaId, entry,
                                 path.toStdString());
    else
        HLogger::Instance()->log(HLogLevel::Error, "Playlist area {}: entry {} is passed over, {}: {}", areaId, entry,
                                 Said(state), path.toStdString());
}

QList<HSourceState> HPlaylistSources::States() const
{
    QList<HSourceState> states;
    states.reserve(seen.size());
    for (const Seen &kept : seen)
        states.append(kept.state);
    return states;
}
