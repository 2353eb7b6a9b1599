#include "HPlaylistKeptEntries.h"

void HPlaylistKeptEntries::Keep(int after, const Lumo::HPlayingListResourceFileItem &entry)
{
    kept.append({after, entry});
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

QList<Lumo::HPlayingListResourceFileItem> HPlaylistKeptEntries::TakeRest()
{
    QList<Lumo::HPlayingListResourceFileItem> rest;
    for (const auto &entry : kept)
        rest.append(entry.second);
    kept.clear();
    return rest;
}
