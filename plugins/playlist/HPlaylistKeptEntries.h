#pragma once

#include "resources/HPlayingListResourceFileItem.h"

#include <QList>
#include <QPair>

// Entries of a list whose resource files were missing when the editor opened.
// They get no row, yet the list keeps them: OK writes each back after the
// nearest entry before it that still has a row, wherever that row went, or
// first when none is left.
class HPlaylistKeptEntries
{
public:
    // `after` is the list position of the entry it followed, -1 for the start.
    void Keep(int after, const Lumo::HPlayingListResourceFileItem &entry);
    // Each entry whose predecessor has no row any more follows the nearest
    // earlier position in `surviving` (the list positions that still have a
    // row), or the start when there is none.
    void FollowSurvivors(QList<int> surviving);
    // The entries that followed the one at `position` (-1: the start); each is given once.
    QList<Lumo::HPlayingListResourceFileItem> TakeAfter(int position);
    bool IsEmpty() const { return kept.isEmpty(); }

private:
    QList<QPair<int, Lumo::HPlayingListResourceFileItem>> kept;
};
