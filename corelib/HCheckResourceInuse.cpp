/*
 * Builds the in-use question; both constructors set the same type code, so a default-made one is
 * already recognisable by it.
 */
#include "HCheckResourceInuse.h"

namespace Lumo {

HCheckResourceInuse::HCheckResourceInuse()
    : HBaseCmdType(CheckResourceInuse)
{
}

HCheckResourceInuse::HCheckResourceInuse(const QStringList &programFiles, const QString &resourceFile)
    : HBaseCmdType(CheckResourceInuse)
    , programFiles(programFiles)
    , resourceFile(resourceFile)
{
}

} // namespace Lumo
