#pragma once

#include "HResourceLibrary.h"

namespace Lumo {

// The library of the input sources (web pages, streams, capture devices).
class CORELIB_EXPORT HInputSourceResManager : public HResourceLibrary
{
    Q_OBJECT

public:
    HInputSourceResManager();

    // The top-level entries, still owned by the library.
    QList<HResourceItem *> InputResList() const { return Entries(); }
};

} // namespace Lumo
