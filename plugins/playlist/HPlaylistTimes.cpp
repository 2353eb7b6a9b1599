/*
 * Turns play durations into running end times, so that the last end is the length and an entry
 * begins at the end before it.
 */
#include "HPlaylistTimes.h"

namespace {

// What the area plays an entry without a play duration for.
constexpr qint64 kUnsetEntryDuration = 60001;

} // namespace

HPlaylistTimes::HPlaylistTimes(const QList<Lumo::HPlayingListResourceFileItem> &entries)
{
    qint64 sum = 0;
    for (const Lumo::HPlayingListResourceFileItem &entry : entries) {
        // Durations of 5000, 0 and 3000 give the ends 5000, 65001 and 68001.
        sum += EntryPlayTime(entry);
        ends.append(sum);
    }
}

qint64 HPlaylistTimes::EntryPlayTime(const Lumo::HPlayingListResourceFileItem &entry)
{
    return entry.playDuration != 0 ? entry.playDuration : kUnsetEntryDuration;
}

qint64 HPlaylistTimes::Length() const
{
    return ends.isEmpty() ? 0 : ends.last();
}

qint64 HPlaylistTimes::End(int index) const
{
    return index >= 0 && index < ends.size() ? ends[index] : 0;
}

qint64 HPlaylistTimes::EndBefore(int index) const
{
    return index > 0 ? End(index - 1) : 0;
}

int HPlaylistTimes::IndexEndingFrom(qint64 position) const
{
    for (int index = 0; index < ends.size(); ++index) {
        // With ends 5000 and 8000, position 5000 still gives index 0, and 5001 gives 1.
        if (ends[index] >= position)
            return index;
    }
    return 0;
}
