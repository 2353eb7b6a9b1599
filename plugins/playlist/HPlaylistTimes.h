#pragma once

#include "resources/HPlayingListResourceFileItem.h"

#include <QList>

// How long a playlist's entries play, one way wherever they are added up: the
// list's length, where each entry ends, which entry holds a list position. An
// entry without a play duration (a video of unknown length) plays 60001 ms.
class HPlaylistTimes
{
public:
    HPlaylistTimes() = default;
    explicit HPlaylistTimes(const QList<Lumo::HPlayingListResourceFileItem> &entries);

    // How long the entry plays (ms).
    static qint64 EntryPlayTime(const Lumo::HPlayingListResourceFileItem &entry);
    // One pass of the whole list (ms).
    qint64 Length() const;
    // Where entry `index` ends in the list (ms).
    qint64 End(int index) const;
    // Where entry `index` begins: the end of the one before it, 0 for the first.
    qint64 EndBefore(int index) const;
    // The first entry that ends at or after `position`; 0 when none does.
    int IndexEndingFrom(qint64 position) const;

private:
    QList<qint64> ends;
};
