/*
 * Declares the record that pairs a resource file with whether it is in use.
 */
#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: the answer to HCheckResourceInuse.
class CORELIB_EXPORT HCheckResourceInuseResult : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString resourceFile MEMBER resourceFile)
    Q_PROPERTY(bool inUse MEMBER inUse)

public:
    HCheckResourceInuseResult();
    HCheckResourceInuseResult(const QString &resourceFile, bool inUse);

    QString resourceFile;
    // Has no initialiser here, so every constructor must set it.
    bool inUse;
};

} // namespace Lumo
