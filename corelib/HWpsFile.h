#pragma once

#include "CorelibGlobal.h"

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QSharedPointer>
#include <QString>

namespace Lumo {

// One page image of a converted document.
class CORELIB_EXPORT HWpsFile
{
public:
    QString path;
    // 1 for the first page.
    int page = 0;
};

using HWpsFileList = QList<QSharedPointer<HWpsFile>>;
// What a finished conversion reports: the pages, and a second list that stays empty.
using HWpsFileLists = QPair<HWpsFileList, HWpsFileList>;

} // namespace Lumo

Q_DECLARE_METATYPE(QSharedPointer<Lumo::HWpsFile>)
