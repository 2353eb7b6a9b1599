#pragma once

#include <QList>

class QTreeWidgetItem;

namespace Lumo {
class HResourceItem;
} // namespace Lumo

// The library entries of a resource tree in the order the user dragged them to.
// A tree shows only part of its library: a resource whose file is missing or
// whose plug-in did not load gets no entry, and a search text hides others.
// Those keep their place, after the entry they followed in the stored library.
class ResourceTreeOrder
{
public:
    // New entries for the children of `root`; the caller owns them. `stored` is
    // the library as the project file has it, and is not changed.
    static QList<Lumo::HResourceItem *> Entries(QTreeWidgetItem *root, const QList<Lumo::HResourceItem *> &stored);
};
