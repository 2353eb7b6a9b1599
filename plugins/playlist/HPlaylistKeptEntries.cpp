/*
 * Holds list entries that have no row, each paired with the position of its predecessor, moves
 * those positions back to surviving ones, and then hands the entries out by position.
 */
#include "HPlaylistKeptEntries.h"

#include <algorithm>
#include <iterator>

void HPlaylistKeptEntries::Keep(int after, const Lumo::HPlayingListResourceFileItem &entry)
{
    kept.append({after, entry});
}

void HPlaylistKeptEntries::FollowSurvivors(QList<int> surviving)
{
    std::sort(surviving.begin(), surviving.end());
    for (auto &entry : kept) {
        // Finds the first surviving position above the entry's, so the one before it is the
        // nearest at or below: with 0, 3 and 5 surviving, 4 becomes 3.
        const auto later = std::upper_bound(surviving.cbegin(), surviving.cend(), entry.first);
        entry.first = later == surviving.cbegin() ? -1 : *std::prev(later);
    }
}

QList<Lumo::HPlayingListResourceFileItem> HPlaylistKeptEntries::TakeAfter(int position)
{
    QList<Lumo::HPlayingListResourceFileItem> taken;
    for (auto it = kept.begin(); it != kept.end();) {
        if (it->first == position) {
            taken.append(it->second);
            it = kept.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}
