#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Tells the operator, once a run, that the log files cannot be opened or
// written, in a notice beside the window that leaves the playout going. The
// module's logger reports from whichever thread logs; the notice is shown on
// this object's thread. Nothing is watched while no logger exists.
class LogFilesNotice : public QObject
{
    Q_OBJECT

public:
    explicit LogFilesNotice(QWidget *window);
    ~LogFilesNotice() override;

private:
    void Show(const QString &reasons);

    QWidget *window;
};
