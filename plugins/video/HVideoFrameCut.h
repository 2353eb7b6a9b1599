#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

class QProcess;
class QTimer;

// The thumbnail of a video file: one frame cut by the ffmpeg program (found on
// PATH, started with an argument vector), then polled for until the file
// exists. The tree row and the card share it; each has its own seek rule.
// GUI thread only.
class HVideoFrameCut : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPollPasses = 100;

    explicit HVideoFrameCut(QObject *parent);

    // Seconds into the video: 0.1 for no length, half the length up to a cap.
    static float RowSeekTime(qint64 durationMs);
    static float CardSeekTime(qint64 durationMs);
    // Up to six significant digits, shortest form: 0.1, 3, 0.0005.
    static QString SeekText(float seconds);
    static QStringList Arguments(const QString &file, float seconds, QSize size, const QString &thumbnail);
    // The poll interval of cuts started from now on (100 ms; tests shorten it).
    static void SetPollInterval(int ms);

    // Starts the cut after this cut's previous run ended (waiting up to 30 s);
    // false, with one warning line and GaveUp, when the program cannot be started.
    bool Cut(const QString &file, float seconds, QSize size, const QString &thumbnail);
    // One check now, then one per interval until the file exists or the passes run out.
    void StartPolling();
    // One poll pass.
    void Poll();
    bool HasProcess() const { return process_ != nullptr; }

signals:
    void Found(QString thumbnail);
    void GaveUp();

private:
    void StopPolling();
    void EndProcess();

    QProcess *process_ = nullptr;
    QTimer *timer_ = nullptr;
    int passes_ = 0;
    QString thumbnail_;
};
