/*
 * Runs queued conversions one after another on a worker thread and keeps the resulting page images
 * listed by resource id. Submit queues a job under a rising task id; RunJobs takes it off, and
 * Convert checks it, gets a PDF from PdfOf, has the pages rendered, lists them, deletes older ones
 * and then reports. One mutex guards the queue and the tables, and it is released before file
 * work, process waits and calls to a receiver. Stop and Cancel only leave marks under that mutex,
 * which the worker checks as it goes.
 */
#include "HDocumentConverter.h"

#include "HGroupProcess.h"
#include "HLogger.h"
#include "HPdfPages.h"
#include "RunTemporaryFolder.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

namespace Lumo {

namespace {

// The slot's parameter as the receiver's meta-object spells it.
const char *const kPagesTypeName =
    "QPair<QList<QSharedPointer<Lumo::HWpsFile> >,QList<QSharedPointer<Lumo::HWpsFile> > >";

// The largest texture a page can go into: a larger size read from a resource
// file would only make a picture nothing can show, or none at all.
constexpr int kLargestPage = 16384;
// How often a running office program is checked for the time limit and for the
// converter's end.
constexpr int kStopCheckMs = 50;

void LogFailure(const QString &document, const HConversionFailure &failure)
{
    HLogger::Instance()->log(HLogLevel::Error, "Document conversion failed: {}: {}", document.toStdString(),
                             failure.English().toStdString());
}

// The signature must be in Qt's normalized form, without spaces or const references, because
// indexOfSlot compares the text.
bool HasSlot(const QObject *receiver, const char *signature)
{
    return receiver->metaObject()->indexOfSlot(signature) >= 0;
}

// A conversion works inside the run's own temporary folder, so that one cut
// short by a crash leaves nothing behind once the program starts again.
QString WorkFolderTemplate()
{
    const QString run = RunTemporaryFolder::Path();
    // Without a run folder the work goes to the system's temporary folder; QTemporaryDir replaces
    // the XXXXXX, so each job gets a folder of its own.
    if (run.isEmpty())
        return QDir::temp().filePath(QCoreApplication::applicationName() + QStringLiteral("-XXXXXX"));
    return run + QStringLiteral("/conversion-XXXXXX");
}

} // namespace

HDocumentConverter *HDocumentConverter::Instance()
{
    static HDocumentConverter converter;
    // The job ends while the application and Qt's own objects its work uses
    // are still there, not after them among the program's last destructors.
    static const bool stopsWithTheApplication = [] {
        // The static's initializer runs on the first call only, so the routine is registered once
        // however often Instance is called.
        qAddPostRoutine([] { Instance()->Stop(); });
        return true;
    }();
    Q_UNUSED(stopsWithTheApplication);
    return &converter;
}

HDocumentConverter::HDocumentConverter()
{
    // Queued calls copy their arguments through the meta-type system, so both types must be known
    // by these names before a job can report.
    qRegisterMetaType<HWpsFileLists>(kPagesTypeName);
    qRegisterMetaType<HConversionFailure>("Lumo::HConversionFailure");
    // The thread uses the mutex and the queue at once, so it starts last.
    worker = std::thread([this] { RunJobs(); });
}

HDocumentConverter::~HDocumentConverter()
{
    Stop();
}

// May be called again, as the destructor does after the application's post routine: the thread is
// no longer joinable then. It must not run on the worker, which cannot join itself.
void HDocumentConverter::Stop()
{
    {
        std::lock_guard<std::mutex> guard(mutex);
        // Set under the lock, so the worker cannot test the flag, miss the change and then sleep
        // through the notification.
        stopping = true;
        jobs.clear();
    }
    queued.notify_all();
    if (worker.joinable())
        worker.join();
}

QString HDocumentConverter::OfficeProgram() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return officeProgram;
}

bool HDocumentConverter::IsResourceId(const QString &id)
{
    // Each hyphen is optional by itself, so 32 bare hex digits match too. A slash or a dot never
    // matches, which lets Convert use the id as a single folder name.
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-Fa-f]{8}(-?[0-9A-Fa-f]{4}){3}-?[0-9A-Fa-f]{12}$"));
    return uuid.match(id).hasMatch();
}

int HDocumentConverter::Submit(QObject *receiver, const QString &source, const QString &outputFolder,
                               const QString &resourceId, QSize size)
{
    std::lock_guard<std::mutex> guard(mutex);
    // Numbering and queueing under one lock keeps the queue in task order, which Ended relies on.
    // The first id is 1, so 0 can mean "no task" in the tables.
    Job job{receiver, source, outputFolder, resourceId, size, ++lastTaskId};
    jobs.push_back(job);
    // An earlier job of the same resource still runs, but from here on SetState ignores what it
    // notes.
    latestTasks.insert(resourceId, job.taskId);
    states.insert(resourceId, State{Phase::Converting, 0, -1});
    queued.notify_all();
    return job.taskId;
}

QStringList HDocumentConverter::Images(const QString &resourceId) const
{
    return PagesOf(resourceId).files;
}

HDocumentConverter::PageList HDocumentConverter::PagesOf(const QString &resourceId) const
{
    std::lock_guard<std::mutex> guard(mutex);
    return pages.value(resourceId);
}

bool HDocumentConverter::Ended(int taskId) const
{
    std::lock_guard<std::mutex> guard(mutex);
    // With lastEndedTaskId at 4, tasks 1 to 4 give true and task 5, queued or running, gives
    // false.
    return taskId <= lastEndedTaskId;
}

HDocumentConverter::State HDocumentConverter::StateOf(const QString &resourceId) const
{
    std::lock_guard<std::mutex> guard(mutex);
    // An unknown or cancelled resource gives the default state: phase None, 0 pages done, count
    // -1.
    return states.value(resourceId);
}

void HDocumentConverter::Cancel(const QString &resourceId)
{
    QStringList listed;
    {
        std::lock_guard<std::mutex> guard(mutex);
        // Covers the ids given out so far, while a later Submit gets a higher one: after a cancel
        // at task 7, job 7 is halted and job 8 is not.
        cancelledUpTo.insert(resourceId, lastTaskId);
        // The running job has already left the queue; the mark above is what ends it.
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                                  [&resourceId](const Job &job) { return job.resourceId == resourceId; }),
                   jobs.end());
        latestTasks.remove(resourceId);
        states.remove(resourceId);
        listed = pages.take(resourceId).files;
    }
    // Pages whose report had not been taken in when the resource went.
    for (const QString &page : listed)
        QFile::remove(page);
    // The pages of one job share a folder, so the first path names it. rmdir fails on a folder
    // that still holds something, which then stays.
    if (!listed.isEmpty())
        QDir().rmdir(QFileInfo(listed.first()).path());
}

// PdfOf reads the name once before a start, so a change reaches the next run and not the one under
// way.
void HDocumentConverter::SetOfficeProgram(const QString &program)
{
    std::lock_guard<std::mutex> guard(mutex);
    officeProgram = program;
}

void HDocumentConverter::SetTimeLimit(int milliseconds)
{
    std::lock_guard<std::mutex> guard(mutex);
    timeLimitMs = milliseconds;
}

void HDocumentConverter::RunJobs()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The condition is tested before sleeping and after each wake-up, so a job queued
            // while the worker was busy is found without a new notification.
            queued.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping)
                return;
            // Taken out of the queue, so that Convert can run without the lock while others submit
            // or cancel.
            job = jobs.front();
            jobs.pop_front();
        }
        Convert(job);
        // Moved on only after Convert returns, whatever the outcome, so the pages are listed or
        // the failure noted before Ended gives true.
        std::lock_guard<std::mutex> guard(mutex);
        lastEndedTaskId = job.taskId;
    }
}

void HDocumentConverter::Convert(const Job &job)
{
    // Checked before a path is built from the id.
    if (!IsResourceId(job.resourceId)) {
        Fail(job, HConversionFailure(HConversionFailure::NoResourceId, {job.resourceId}));
        return;
    }
    if (job.size.isEmpty()) {
        Fail(job, HConversionFailure(HConversionFailure::NoPageSize));
        return;
    }
    // Each side is limited by itself: 20000 x 9000 becomes 16384 x 9000.
    const QSize size = job.size.boundedTo(QSize(kLargestPage, kLargestPage));
    // Deleted with its contents when Convert returns, so a PDF made in it must be rendered before
    // then.
    QTemporaryDir work(WorkFolderTemplate());
    HConversionFailure failure;
    const QString pdf = PdfOf(job, work.path(), failure);
    if (pdf.isEmpty()) {
        Fail(job, failure);
        return;
    }
    const QString folder = QDir(job.outputFolder).absoluteFilePath(job.resourceId) + '/';
    // Task ids start again at 1 in each run; the time in front keeps new names apart from pages an
    // earlier run left in the same folder.
    const QString prefix = QStringLiteral("%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(job.taskId);
    QStringList finished;
    const bool rendered = HPdfPages::Render(pdf, size, folder, prefix, finished, failure,
                                            [&](int done, int count) { return Advance(job, done, count); });
    // Listed before the earlier pages go, so that the list never names a removed
    // page; a halted job lists nothing.
    if (!rendered || !ListPages(job, finished)) {
        // The earlier pages stay listed and on disk; the new ones are not all there.
        for (const QString &page : finished)
            QFile::remove(page);
        // A cancelled resource's folder goes once nothing else is in it.
        if (Halted(job))
            QDir().rmdir(folder);
        // Pages that were rendered but not listed mean a halt after the rendering; failure holds
        // no reason then, so Stopped is given.
        Fail(job, rendered ? HConversionFailure(HConversionFailure::Stopped) : failure);
        return;
    }
    RemoveOtherPages(folder, finished);
    Report(job, finished);
}

void HDocumentConverter::Fail(const Job &job, const HConversionFailure &failure)
{
    // Written for halted jobs too; they skip only the state and the call to the receiver.
    LogFailure(job.source, failure);
    // A job the converter's end or a cancel cut short is no failure of the document.
    if (Halted(job))
        return;
    {
        std::lock_guard<std::mutex> guard(mutex);
        // Noted before the call is queued, so a receiver that asks StateOf in its slot finds the
        // outcome there.
        SetState(job, State{Phase::Failed, 0, -1});
    }
    QObject *receiver = job.receiver.data();
    // The slot is optional, and invokeMethod would print a warning for a receiver without it.
    if (!receiver || !HasSlot(receiver, "ConversionFailed(QString,int,QString,Lumo::HConversionFailure)"))
        return;
    QMetaObject::invokeMethod(receiver, "ConversionFailed", Qt::QueuedConnection, Q_ARG(QString, job.resourceId),
                              Q_ARG(int, job.taskId), Q_ARG(QString, job.source),
                              Q_ARG(Lumo::HConversionFailure, failure));
}

void HDocumentConverter::SetState(const Job &job, const State &state)
{
    // With jobs 3 and 4 queued for one resource, latestTasks holds 4, so what job 3 notes is
    // dropped. After a cancel the entry is gone and reads as 0, which matches no job.
    if (latestTasks.value(job.resourceId) == job.taskId)
        states.insert(job.resourceId, state);
}

bool HDocumentConverter::Advance(const Job &job, int pagesDone, int pageCount)
{
    {
        std::lock_guard<std::mutex> guard(mutex);
        // Checked and noted under one lock, so that a cancel cannot fall between the two.
        if (HaltedLocked(job))
            return false;
        SetState(job, State{Phase::Converting, pagesDone, pageCount});
    }
    QObject *receiver = job.receiver.data();
    if (receiver && HasSlot(receiver, "ConversionProgress(QString,int,int,int)"))
        QMetaObject::invokeMethod(receiver, "ConversionProgress", Qt::QueuedConnection,
                                  Q_ARG(QString, job.resourceId), Q_ARG(int, job.taskId), Q_ARG(int, pagesDone),
                                  Q_ARG(int, pageCount));
    return true;
}

QString HDocumentConverter::PdfOf(const Job &job, const QString &workFolder, HConversionFailure &failure) const
{
    // The office program gets this path as an argument; an absolute one does not begin with a
    // hyphen and so is not read as an option.
    const QString source = QFileInfo(job.source).absoluteFilePath();
    const QFileInfo info(source);
    if (!info.isFile()) {
        failure = HConversionFailure(HConversionFailure::FileMissing);
        return QString();
    }
    // The suffix alone decides, in either case: "REPORT.PDF" is rendered where it lies and no
    // office program starts.
    if (info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return source;
    const QString program = OfficeProgram();
    const QString outDir = workFolder + QStringLiteral("/pdf");
    // Passed as a list, so spaces and quotes in a path need no escaping. The private profile keeps
    // the run apart from a LibreOffice the user has open, which locks its own.
    const QStringList arguments = {
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(workFolder + QStringLiteral("/profile")).toString(),
        QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
        outDir, source};
    // The suite's own temporary files go with the job's folder, also when it is killed.
    const QString temporary = workFolder + QStringLiteral("/tmp");
    QDir().mkpath(temporary);
    // The process gets exactly the environment set here, so it begins as a copy of the program's
    // own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    HGroupProcess office;
    office.setProcessEnvironment(environment);
    // Puts error output into the text that readAll gives for the failure below.
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(program, arguments);
    // Started or failed to start, however long a busy machine takes: the limit is the run's.
    if (!office.waitForStarted(-1)) {
        failure = HConversionFailure(HConversionFailure::OfficeNotStarted, {program, office.errorString()});
        return QString();
    }
    if (!WaitForOffice(office, job)) {
        // The whole suite goes, so that nothing is left to use the profile folder.
        office.KillGroup();
        // WaitForOffice gives false for a halt and for the time limit alike, so the halt is asked
        // for again to name the reason.
        failure = Halted(job) ? HConversionFailure(HConversionFailure::Stopped)
                              : HConversionFailure(HConversionFailure::OfficeTimedOut,
                                                   {program, QString::number(TimeLimit())});
        return QString();
    }
    // LibreOffice replaces only the last suffix, as completeBaseName does: "plan.v2.docx" becomes
    // "plan.v2.pdf".
    const QString pdf = outDir + '/' + info.completeBaseName() + QStringLiteral(".pdf");
    // An exit code of 0 is not enough; the file must be there as well.
    if (office.exitStatus() != QProcess::NormalExit || office.exitCode() != 0 || !QFileInfo(pdf).isFile()) {
        failure = HConversionFailure(HConversionFailure::OfficeLeftNoPdf,
                                     {program, QString::number(office.exitCode()),
                                      QString::fromLocal8Bit(office.readAll()).trimmed()});
        return QString();
    }
    return pdf;
}

bool HDocumentConverter::WaitForOffice(QProcess &office, const Job &job) const
{
    QElapsedTimer running;
    running.start();
    // Waits in steps of kStopCheckMs and looks for a halt or the limit after each, so either is
    // noticed about 50 ms late at most. The limit is read anew each time, which is how a changed
    // one takes hold during a run.
    while (office.state() != QProcess::NotRunning && !office.waitForFinished(kStopCheckMs)) {
        if (Halted(job) || running.elapsed() >= TimeLimit())
            return false;
    }
    return true;
}

int HDocumentConverter::TimeLimit() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return timeLimitMs;
}

// Takes the mutex, which is not recursive: code that already holds it must call HaltedLocked.
bool HDocumentConverter::Halted(const Job &job) const
{
    std::lock_guard<std::mutex> guard(mutex);
    return HaltedLocked(job);
}

bool HDocumentConverter::HaltedLocked(const Job &job) const
{
    // A resource without a cancel reads as 0, below any task id.
    return stopping || cancelledUpTo.value(job.resourceId) >= job.taskId;
}

bool HDocumentConverter::ListPages(const Job &job, const QStringList &finished)
{
    std::lock_guard<std::mutex> guard(mutex);
    // Under the same lock as the listing: a cancel either comes first and nothing is listed, or
    // comes later and finds these pages to delete.
    if (HaltedLocked(job))
        return false;
    pages.insert(job.resourceId, {finished, job.taskId});
    SetState(job, State{Phase::Converted, finished.size(), finished.size()});
    return true;
}

void HDocumentConverter::Report(const Job &job, const QStringList &finished) const
{
    QObject *receiver = job.receiver.data();
    if (!receiver)
        return;
    // Only the first list is filled; the second goes out empty.
    HWpsFileLists lists;
    for (int i = 0; i < finished.size(); ++i) {
        auto file = QSharedPointer<HWpsFile>::create();
        file->path = finished[i];
        file->page = i + 1;
        lists.first << file;
    }
    // Q_ARG would give the alias as the type's name, which does not match the slot's parameter as
    // the meta-object spells it.
    QMetaObject::invokeMethod(receiver, "ParseDataFinish", Qt::QueuedConnection, Q_ARG(QString, job.resourceId),
                              Q_ARG(int, job.taskId), QArgument<HWpsFileLists>(kPagesTypeName, lists));
}

void HDocumentConverter::RemoveOtherPages(const QString &folder, const QStringList &kept)
{
    QStringList keptNames;
    for (const QString &page : kept)
        keptNames << QFileInfo(page).fileName();
    // Only PNG files directly in the folder are considered; anything else in it stays.
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files);
    for (const QFileInfo &file : files) {
        if (!keptNames.contains(file.fileName()))
            QFile::remove(file.absoluteFilePath());
    }
}

} // namespace Lumo
