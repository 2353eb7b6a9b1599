#pragma once

#include "CorelibGlobal.h"
#include "HConversionFailure.h"
#include "HWpsFile.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class QProcess;

namespace Lumo {

// Turns office documents and PDF files into page images, one job at a time on a
// thread of its own. An office document becomes a PDF through LibreOffice (run
// without a shell, with a private profile and a time limit; a run cut short
// ends with all the processes it started); each PDF page becomes
// "<output folder>/<resource id>/<task>-<page>.png", fitted into the requested
// size, at most 16384 pixels a side. The office program keeps its temporary
// files in the job's own folder, which goes with the job. Stopping or
// destroying the converter, or cancelling a resource's jobs, ends a running
// job at once; the pages it had made go. All reports reach the receiver
// queued, on its thread. A finished job reports through the receiver's slot
//   ParseDataFinish(QString resourceId, int taskId,
//                   QPair<QList<QSharedPointer<Lumo::HWpsFile>>, QList<QSharedPointer<Lumo::HWpsFile>>> pages)
// A failed job writes one error line and, when the receiver has the slot
//   ConversionFailed(QString resourceId, int taskId, QString document, Lumo::HConversionFailure failure)
// reports there; the pages of earlier jobs stay. Before each page, a receiver
// with the slot
//   ConversionProgress(QString resourceId, int taskId, int pagesDone, int pageCount)
// hears how far the job is. A job cut short by the converter's end or a
// cancel reports nothing.
class CORELIB_EXPORT HDocumentConverter : public QObject
{
    Q_OBJECT

public:
    // The pages of a resource and the task of the job that made them (0 with none).
    struct PageList {
        QStringList files;
        int taskId = 0;
    };

    // Where the latest job of a resource stands in this run.
    enum class Phase { None, Converting, Converted, Failed };
    struct State {
        Phase phase = Phase::None;
        int pagesDone = 0;
        int pageCount = -1; // -1 until the PDF is open
    };

    // The program's converter; it stops as the application object goes.
    static HDocumentConverter *Instance();
    HDocumentConverter();
    ~HDocumentConverter() override;
    // Ends the running job and runs no other; returns once the work has ended.
    void Stop();

    // Queues a job and returns its task id at once; callable from any thread.
    // Only a resource id of UUID form names a folder: another makes nothing.
    int Submit(QObject *receiver, const QString &source, const QString &outputFolder, const QString &resourceId,
               QSize size);
    // The finished pages of the resource's latest job, first page first.
    QStringList Images(const QString &resourceId) const;
    // The same pages with the task that made them, so that whoever asked for
    // several conversions knows which one answered.
    PageList PagesOf(const QString &resourceId) const;
    // Whether the job of that task has run, with pages or without; its pages
    // are listed by then.
    bool Ended(int taskId) const;
    State StateOf(const QString &resourceId) const;
    // Ends the resource's jobs, queued or running, as its resource goes: the
    // pages they and earlier jobs of this run made go, and the folder with
    // them when that leaves it empty.
    void Cancel(const QString &resourceId);

    // The LibreOffice program ("soffice" by default) and how long one run may
    // take; a new limit holds for the run under way too.
    void SetOfficeProgram(const QString &program);
    QString OfficeProgram() const;
    void SetTimeLimit(int milliseconds);

    static bool IsResourceId(const QString &id);

private:
    struct Job {
        QPointer<QObject> receiver;
        QString source;
        QString outputFolder;
        QString resourceId;
        QSize size;
        int taskId = 0;
    };

    void RunJobs();
    void Convert(const Job &job);
    // The PDF of the job's source, made in workFolder when the source is no PDF;
    // empty with the reason in failure when there is none.
    QString PdfOf(const Job &job, const QString &workFolder, HConversionFailure &failure) const;
    // Whether the office program finished within the limit, before the job is halted.
    bool WaitForOffice(QProcess &office, const Job &job) const;
    int TimeLimit() const;
    // Whether the converter ends or the job's resource was cancelled; the
    // second under the lock.
    bool Halted(const Job &job) const;
    bool HaltedLocked(const Job &job) const;
    // Notes and reports the job's progress; false when it is halted.
    bool Advance(const Job &job, int pagesDone, int pageCount);
    // Lists the job's pages as the resource's; false once the job is halted.
    bool ListPages(const Job &job, const QStringList &finished);
    void Report(const Job &job, const QStringList &pages) const;
    // Logs why the job made no pages and tells its receiver.
    void Fail(const Job &job, const HConversionFailure &failure);
    // Under the lock: the state of the resource's latest job, when this is it.
    void SetState(const Job &job, const State &state);
    // Removes what earlier jobs left in the resource's folder.
    static void RemoveOtherPages(const QString &folder, const QStringList &kept);

    // Guards every field below it; the worker and the callers' threads use them.
    mutable std::mutex mutex;
    std::condition_variable queued;
    std::deque<Job> jobs;
    bool stopping = false;
    int lastTaskId = 0;
    // Jobs run in the order of their tasks: every task up to this one has run.
    int lastEndedTaskId = 0;
    QHash<QString, PageList> pages;
    // By resource id: the latest job's task and state, and the last task of a cancel.
    QHash<QString, int> latestTasks;
    QHash<QString, State> states;
    QHash<QString, int> cancelledUpTo;
    QString officeProgram = QStringLiteral("soffice");
    int timeLimitMs = 180000;
    std::thread worker;
};

} // namespace Lumo
