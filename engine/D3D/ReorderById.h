#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace Lumo {

// For each id in order the first entry with that id is taken out; the taken
// entries go to the end in the ids' order, the others keep theirs in front.
template<typename List, typename IdOf>
void ReorderById(List &list, const std::vector<int> &ids, IdOf idOf)
{
    List taken;
    for (int id : ids) {
        const auto found = std::find_if(list.begin(), list.end(), [&](const auto &entry) { return idOf(entry) == id; });
        if (found == list.end())
            continue;
        taken.push_back(*found);
        list.erase(found);
    }
    list.insert(list.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
}

} // namespace Lumo
