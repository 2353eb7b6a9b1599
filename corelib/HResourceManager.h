#pragma once

#include "HResourceLibrary.h"

namespace Lumo {

// The library of the local files.
class CORELIB_EXPORT HResourceManager : public HResourceLibrary
{
    Q_OBJECT

public:
    HResourceManager();

    // The top-level entries, still owned by the library.
    QList<HResourceItem *> resourceList() const { return Entries(); }
};

} // namespace Lumo
