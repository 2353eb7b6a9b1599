#pragma once

#include "HBaseCmdType.h"

#include <QStringList>

namespace Lumo {

// Command: ask whether a resource file is used by the current program or the listed ones.
class CORELIB_EXPORT HCheckResourceInuse : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QStringList programFiles MEMBER programFiles)
    Q_PROPERTY(QString resourceFile MEMBER resourceFile)

public:
    HCheckResourceInuse();
    HCheckResourceInuse(const QStringList &programFiles, const QString &resourceFile);

    QStringList programFiles;
    QString resourceFile;
};

} // namespace Lumo
