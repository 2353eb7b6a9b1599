#pragma once

#include <HDocumentConverter.h>
#include <QSize>
#include <QString>

namespace Lumo {

// Where a document area gets its pages: Corelib's conversion service.
class HWpsPageSource
{
public:
    virtual ~HWpsPageSource();
    // Starts converting source into pages below folder; returns the new task id.
    virtual int Convert(const QString &source, const QString &folder, const QString &resourceId, QSize size,
                        int previousTaskId);
    // Whether the conversion of that task has run, with pages or without; once
    // it has, Pages lists what it made.
    virtual bool Ended(int taskId);
    // The finished pages of the resource, first page first, with the task that made them.
    virtual HDocumentConverter::PageList Pages(const QString &resourceId);
};

} // namespace Lumo
