#pragma once

#include "resources/HPlayingListResourceFileItem.h"

#include <QList>
#include <QPair>

// Entries of a list whose resource files were missing when the editor opened.
// They get no row, yet the list keeps them: OK writes each back after the
// entry it followed, or at the end when that entry's row was deleted.
class HPlaylistKeptEntries
{
public:
    // `after` is the list position of the entry it followed, -1 for the start.
    void Keep(int after, const Lumo::HPlayingListResourceFileItem &entry);
    // The entries that followed the one at `position` (-1: the start); each is given once.
    QList<Lumo::HPlayingListResourceFileItem> TakeAfter(int position);
    // The entries not given yet.
    QList<Lumo::HPlayingListResourceFileItem> TakeRest();
    bool IsEmpty() const { return kept.isEmpty(); }

private:
    QList<QPair<int, Lumo::HPlayingListResourceFileItem>> kept;
};
