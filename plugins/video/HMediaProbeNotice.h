#pragma once

#include <QWidget>

// The small application-modal window shown while the video kind's media probe
// waits for a source on the GUI thread: the operator's input is taken (by it,
// or refused for the windows it blocks) instead of waiting in the queue, and
// nothing else of the program can be reached until the answer or the
// deadline. Escape or closing it gives the wait up.
class HMediaProbeNotice : public QWidget
{
    Q_OBJECT

public:
    // source: the address or file asked, shown without user-info.
    explicit HMediaProbeNotice(const QString &source);

signals:
    void GaveUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
