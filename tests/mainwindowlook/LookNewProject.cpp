/*
 * Waits on a repeating timer for a modal dialog that may not be open yet, then fills it in and
 * clicks OK from inside the event loop.
 */
#include "LookNewProject.h"

#include "HInputProjectInfoDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

void NameTheNextProject(const QString &name, const QString &folder)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, name, folder] {
        auto *dialog = qobject_cast<HInputProjectInfoDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Deletion is deferred because the running lambda and its captures belong to this timer's
        // connection.
        poll->deleteLater();
        dialog->findChild<QLineEdit *>("lineEditName")->setText(name);
        dialog->findChild<QLineEdit *>("lineEditSavePath")->setText(folder);
        dialog->findChild<QPushButton *>("pushButtonOk")->click();
    });
    poll->start(5);
}
