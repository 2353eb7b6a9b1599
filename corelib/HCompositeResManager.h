#pragma once

#include "HResourceLibrary.h"

namespace Lumo {

// The library of the composite resources (playlists).
class CORELIB_EXPORT HCompositeResManager : public HResourceLibrary
{
    Q_OBJECT

public:
    HCompositeResManager();

    // The top-level entries, still owned by the library.
    QList<HResourceItem *> CompositeResList() const { return Entries(); }
};

} // namespace Lumo
