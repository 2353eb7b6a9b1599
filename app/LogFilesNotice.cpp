#include "LogFilesNotice.h"

#include "HLogger.h"
#include "HMessageBox.h"

#include <QWidget>

LogFilesNotice::LogFilesNotice(QWidget *window)
    : QObject(window)
    , window(window)
{
    if (HLogger *logger = HLogger::Existing()) {
        logger->setUnopenedListener([this](const std::string &reasons) {
            const QString text = QString::fromStdString(reasons);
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
    const QString text = tr("The log files cannot be written:\n%1\nThe program goes on; the lines are kept and "
                            "written into the files as soon as they can be opened.")
                             .arg(reasons);
    auto *box = new HMessageBox(window, tr("Tips"), text, tr("OK"), "", "");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}
