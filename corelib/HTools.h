#pragma once

#include "CorelibGlobal.h"

#include <QSize>
#include <QString>
#include <QStringList>

class QObject;

namespace Lumo {

// Application-wide places and services.
class CORELIB_EXPORT HTools
{
public:
    // The per-user application configuration folder, without a trailing separator.
    static QString AppConfigLocation();
    // The folder below which the document conversion writes each resource's
    // pages, one folder per resource id; without a trailing separator.
    static QString DocumentPagesFolder();

    // Starts the document conversion service before any conversion is asked for.
    // Each parseFileTask names its own receiver.
    static void parseFileInstance(QObject *receiver);
    // Converts the document at source into page images of at most size below
    // outputFolder and returns the new task id at once; from any thread. The
    // receiver's ParseDataFinish gets the pages (HDocumentConverter); a null
    // receiver gets nothing. previousTaskId is the task of the resource's
    // earlier conversion; the new one replaces its pages.
    static int parseFileTask(QObject *receiver, const QString &source, const QString &outputFolder,
                             QString resourceId, QSize size, int previousTaskId);
    // Whether the conversion of that task has run, with pages or without; once
    // it has, getImages lists the pages it made. From any thread.
    static bool ConversionEnded(int taskId);
    // The finished pages of the resource's latest conversion, first page first;
    // empty while there are none. Cheap, from any thread.
    static QStringList getImages(QObject *receiver, QString resourceId);
};

} // namespace Lumo
