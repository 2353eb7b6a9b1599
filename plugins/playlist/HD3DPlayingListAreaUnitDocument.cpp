// The playlist area's office document entries: the pages of the document's
// latest conversion, shown one at a time over the entry's time or passed by
// the entry's move in page order.

#include "HD3DPlayingListAreaUnit.h"

#include <HTools.h>

#include <algorithm>

namespace Lumo {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;

} // namespace

QStringList HD3DPlayingListAreaUnit::LatestPages(const HWpsResourceFile &record)
{
    // A conversion replaces the pages of the one before on disk; its record
    // names the new ones only once whoever asked for it has stored them.
    const QStringList converted = HTools::getImages(nullptr, record.id);
    return converted.isEmpty() ? record.data.files : converted;
}

void HD3DPlayingListAreaUnit::ShowDocumentPages(const HPlaylistEntry &entry)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    // The entry after it has started meanwhile: its own content decides.
    if (entry.serial != entrySerial)
        return;
    cbItemFrame.pageIndex = 0;
    cbItemFrame.pageOffset = 0.0f;
    SetPageCount(entry.files.size());
    documentThumbnails.insert(entry.index, entry.files.first());
    // A move begins on the first page when the entry's time begins.
    beginTime = entryBegin * kNsPerMs;
    elapsed = std::max<qint64>(frameTime - beginTime, 0);
    cbItemFrame.beginTime = WeekMilliseconds(beginTime);
    constantsDirty = true;
}

void HD3DPlayingListAreaUnit::TurnDocumentPage()
{
    const int pages = GetSourceFileSize();
    if (pages < 2 || EffectIsMoving(cbItemFrame.effect) || entryDuration <= 0)
        return;
    const int page = std::clamp(int(entryProgress * pages / entryDuration), 0, pages - 1);
    if (page != cbItemFrame.pageIndex)
        TurnToPage(page);
}

} // namespace Lumo
