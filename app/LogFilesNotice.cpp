/*
 * Tells the user which log files cannot be opened and keeps trying to open them. The logger's
 * listener passes the reasons to Show, which starts the retry timer and opens a message box; Retry
 * stops the timer once no reasons are left.
 */
#include "LogFilesNotice.h"

#include "HLogger.h"
#include "HMessageBox.h"
#include "HReopeningSink.h"

#include <QWidget>

#include <chrono>

LogFilesNotice::LogFilesNotice(QWidget *window)
    : QObject(window)
    , window(window)
{
    retry.setInterval(int(std::chrono::milliseconds(HReopeningSink::RetryInterval).count()));
    connect(&retry, &QTimer::timeout, this, &LogFilesNotice::Retry);
    if (HLogger *logger = HLogger::Existing()) {
        logger->setUnopenedListener([this](const std::string &reasons) {
            const QString text = QString::fromStdString(reasons);
            // The queued call runs Show from the event loop of this object's thread, whichever
            // thread reports, and is dropped if the object is gone by then.
            QMetaObject::invokeMethod(this, [this, text] { Show(text); }, Qt::QueuedConnection);
        });
    }
}

LogFilesNotice::~LogFilesNotice()
{
    // After this no report reaches the object any more.
    if (HLogger *logger = HLogger::Existing())
        logger->setUnopenedListener(nullptr);
}

void LogFilesNotice::Show(const QString &reasons)
{
    retry.start();
    QString listed = reasons;
    // Puts each reason on its own line: "a; b" becomes two lines.
    listed.replace("; ", "\n");
    const QString text = tr("The log files cannot be written:\n%1\nThe program goes on; the lines are kept and "
                            "written into the files as soon as they can be opened.")
                             .arg(listed);
    auto *box = new HMessageBox(window, tr("Tips"), text, tr("OK"), "", "");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void LogFilesNotice::Retry()
{
    HLogger::RetryUnopenedFiles();
    if (HLogger *logger = HLogger::Existing(); logger && logger->unopenedReasons().empty())
        retry.stop();
}
