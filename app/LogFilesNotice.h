#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

// Tells the operator, once a run, that the log files cannot be opened or
// written, in a notice beside the window that leaves the playout going, and
// from then on has every module's logger try its files again every few
// seconds until this module's are open, so that lines kept by a module that
// logs seldom reach the files too. The module's logger reports from whichever
// thread logs; the notice is shown on this object's thread. Nothing is
// watched while no logger exists.
class LogFilesNotice : public QObject
{
    Q_OBJECT

public:
    explicit LogFilesNotice(QWidget *window);
    ~LogFilesNotice() override;

private:
    void Show(const QString &reasons);
    void Retry();

    QWidget *window;
    QTimer retry;
};
