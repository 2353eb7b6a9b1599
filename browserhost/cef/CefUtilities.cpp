/*
 * Small helpers without state of their own: a check for the GUI thread and two text encoders whose
 * results are plain ASCII.
 */
#include "CefUtilities.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QThread>

bool cef_currently_on(cef_thread_id_t threadId)
{
    const QCoreApplication *application = QCoreApplication::instance();
    // Without an application object there is no GUI thread to compare with, so the answer is
    // false.
    return threadId == TID_UI && application && QThread::currentThread() == application->thread();
}

CefString cef_base64encode(const void *data, std::size_t dataSize)
{
    if (!data)
        return {};
    return QString::fromLatin1(QByteArray(static_cast<const char *>(data), int(dataSize)).toBase64());
}

CefString cef_uriencode(const CefString &text, bool usePlus)
{
    // With usePlus the space is left unencoded here and swapped for "+" below. A "+" in the text
    // has become "%2B" by then, so the two stay distinct: "a+b c" gives "a%2Bb+c".
    const QByteArray encoded = text.toUtf8().toPercentEncoding(usePlus ? QByteArray(" ") : QByteArray());
    if (!usePlus)
        return QString::fromLatin1(encoded);
    return QString::fromLatin1(encoded).replace(QLatin1Char(' '), QLatin1Char('+'));
}
