/*
 * Runs ffmpeg to write one frame of a video as an image and watches for the result on disk. Cut
 * starts the process and remembers the target path; StartPolling then checks for that path at
 * intervals until Poll finds it or has used up its passes. The outcome arrives as a signal, Found
 * or GaveUp.
 */
#include "HVideoFrameCut.h"

#include "HLogger.h"
#include "HMediaAddress.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr int kPreviousRunWaitMs = 30000;
int g_pollIntervalMs = 100;

const char kProgram[] = "ffmpeg";

} // namespace

HVideoFrameCut::HVideoFrameCut(QObject *parent) : QObject(parent) {}

// A length of 2000 ms gives 1 s and 3000 ms gives 1.5 s; from 3001 ms on the result is 3 s, still
// inside the video.
float HVideoFrameCut::RowSeekTime(qint64 durationMs)
{
    if (durationMs <= 0)
        return 0.1f;
    if (durationMs > 3000)
        return 3.0f;
    return float(double(durationMs) * 0.5 * 0.001);
}

// The same rule with a lower cap: 800 ms gives 0.4 s, and anything above 1000 ms gives 1 s.
float HVideoFrameCut::CardSeekTime(qint64 durationMs)
{
    if (durationMs <= 0)
        return 0.1f;
    if (durationMs > 1000)
        return 1.0f;
    return float(double(durationMs) * 0.5 * 0.001);
}

QString HVideoFrameCut::SeekText(float seconds)
{
    // Six digits hide the float's rounding error: 0.1f widened to double is about 0.1000000015 but
    // prints as 0.1.
    return QString::number(double(seconds), 'g', 6);
}

// The file goes as a "file:" URL, so no name is ever read as an option or a protocol.
QStringList HVideoFrameCut::Arguments(const QString &file, float seconds, QSize size, const QString &thumbnail)
{
    // With -ss after -i, ffmpeg decodes up to the time and drops the earlier frames; -y overwrites
    // an existing image without a prompt.
    return {QStringLiteral("-nostdin"),
            QStringLiteral("-i"),
            QStringLiteral("file:") + QFileInfo(file).absoluteFilePath(),
            QStringLiteral("-ss"),
            SeekText(seconds),
            QStringLiteral("-vframes"),
            QStringLiteral("1"),
            QStringLiteral("-s"),
            QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
            QStringLiteral("-y"),
            thumbnail};
}

void HVideoFrameCut::SetPollInterval(int ms)
{
    g_pollIntervalMs = ms;
}

bool HVideoFrameCut::Cut(const QString &file, float seconds, QSize size, const QString &thumbnail)
{
    thumbnail_ = thumbnail;
    const QString program = QStandardPaths::findExecutable(QLatin1String(kProgram));
    if (program.isEmpty()) {
        HLogger::Instance()->log(HLogLevel::Warning, "No video thumbnail for {}: the {} program is not on PATH",
                                 Lumo::HMediaAddress::Printable(file).toStdString(), kProgram);
        StopPolling();
        emit GaveUp();
        return false;
    }
    if (!process_)
        process_ = new QProcess(this);
    // Returns at once when nothing is running; otherwise it blocks the calling thread.
    process_->waitForFinished(kPreviousRunWaitMs);
    process_->start(program, Arguments(file, seconds, size, thumbnail), QIODevice::ReadWrite);
    // True says that a start was requested, not that a frame was written: the file's appearance
    // tells that.
    return true;
}

void HVideoFrameCut::StartPolling()
{
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setInterval(g_pollIntervalMs);
        connect(timer_, &QTimer::timeout, this, &HVideoFrameCut::Poll);
    }
    Poll();
    // The immediate check may already have found the file or given up, and then StopPolling has
    // deleted the timer.
    if (timer_)
        timer_->start();
}

void HVideoFrameCut::Poll()
{
    // With 100 passes at 100 ms, the first at once, a fresh object gives up about 10 s after
    // polling starts.
    if (passes_ >= kPollPasses) {
        StopPolling();
        emit GaveUp();
        return;
    }
    if (QFileInfo::exists(thumbnail_)) {
        StopPolling();
        EndProcess();
        emit Found(thumbnail_);
    }
    ++passes_;
}

// A run still active (another view's cut wrote the file first) is ended with it.
void HVideoFrameCut::EndProcess()
{
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished();
    }
    delete process_;
    process_ = nullptr;
}

void HVideoFrameCut::StopPolling()
{
    delete timer_;
    timer_ = nullptr;
}
