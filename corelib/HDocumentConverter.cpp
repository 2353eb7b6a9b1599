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

void LogFailure(const QString &document, const QString &reason)
{
    HLogger::Instance()->log(HLogLevel::Error, "Document conversion failed: {}: {}", document.toStdString(),
                             reason.toStdString());
}

// A conversion works inside the run's own temporary folder, so that one cut
// short by a crash leaves nothing behind once the program starts again.
QString WorkFolderTemplate()
{
    const QString run = RunTemporaryFolder::Path();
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
        qAddPostRoutine([] { Instance()->Stop(); });
        return true;
    }();
    Q_UNUSED(stopsWithTheApplication);
    return &converter;
}

HDocumentConverter::HDocumentConverter()
{
    qRegisterMetaType<HWpsFileLists>(kPagesTypeName);
    worker = std::thread([this] { RunJobs(); });
}

HDocumentConverter::~HDocumentConverter()
{
    Stop();
}

void HDocumentConverter::Stop()
{
    {
        std::lock_guard<std::mutex> guard(mutex);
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
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-Fa-f]{8}(-?[0-9A-Fa-f]{4}){3}-?[0-9A-Fa-f]{12}$"));
    return uuid.match(id).hasMatch();
}

int HDocumentConverter::Submit(QObject *receiver, const QString &source, const QString &outputFolder,
                               const QString &resourceId, QSize size)
{
    std::lock_guard<std::mutex> guard(mutex);
    Job job{receiver, source, outputFolder, resourceId, size, ++lastTaskId};
    jobs.push_back(job);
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
    return taskId <= lastEndedTaskId;
}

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
            queued.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping)
                return;
            job = jobs.front();
            jobs.pop_front();
        }
        Convert(job);
        std::lock_guard<std::mutex> guard(mutex);
        lastEndedTaskId = job.taskId;
    }
}

void HDocumentConverter::Convert(const Job &job)
{
    if (!IsResourceId(job.resourceId)) {
        Fail(job, QStringLiteral("the resource id \"%1\" is no resource id").arg(job.resourceId));
        return;
    }
    if (job.size.isEmpty()) {
        Fail(job, QStringLiteral("no page size"));
        return;
    }
    const QSize size = job.size.boundedTo(QSize(kLargestPage, kLargestPage));
    QTemporaryDir work(WorkFolderTemplate());
    QString error;
    const QString pdf = PdfOf(QFileInfo(job.source).absoluteFilePath(), work.path(), error);
    if (pdf.isEmpty()) {
        Fail(job, error);
        return;
    }
    const QString folder = QDir(job.outputFolder).absoluteFilePath(job.resourceId) + '/';
    const QString prefix = QStringLiteral("%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(job.taskId);
    QStringList finished;
    const bool rendered = HPdfPages::Render(pdf, size, folder, prefix, finished, error, [this] { return Stopping(); });
    // Listed before the earlier pages go, so that the list never names a removed
    // page; a job the converter's end cut short lists nothing.
    if (!rendered || !ListPages(job, finished)) {
        // The earlier pages stay listed and on disk; the new ones are not all there.
        for (const QString &page : finished)
            QFile::remove(page);
        Fail(job, rendered ? QStringLiteral("stopped as the converter ends") : error);
        return;
    }
    RemoveOtherPages(folder, finished);
    Report(job, finished);
}

void HDocumentConverter::Fail(const Job &job, const QString &reason) const
{
    LogFailure(job.source, reason);
    QObject *receiver = job.receiver.data();
    // A job the converter's end cut short is no failure of the document.
    if (!receiver || Stopping()
        || receiver->metaObject()->indexOfSlot("ConversionFailed(QString,int,QString,QString)") < 0)
        return;
    QMetaObject::invokeMethod(receiver, "ConversionFailed", Qt::QueuedConnection, Q_ARG(QString, job.resourceId),
                              Q_ARG(int, job.taskId), Q_ARG(QString, job.source), Q_ARG(QString, reason));
}

QString HDocumentConverter::PdfOf(const QString &source, const QString &workFolder, QString &error) const
{
    const QFileInfo info(source);
    if (!info.isFile()) {
        error = QStringLiteral("no such file");
        return QString();
    }
    if (info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return source;
    const QString program = OfficeProgram();
    const QString outDir = workFolder + QStringLiteral("/pdf");
    const QStringList arguments = {
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(workFolder + QStringLiteral("/profile")).toString(),
        QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
        outDir, source};
    HGroupProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(program, arguments);
    // Started or failed to start, however long a busy machine takes: the limit is the run's.
    if (!office.waitForStarted(-1)) {
        error = QStringLiteral("%1 could not be started: %2").arg(program, office.errorString());
        return QString();
    }
    if (!WaitForOffice(office)) {
        // The whole suite goes, so that nothing is left to use the profile folder.
        office.KillGroup();
        error = Stopping() ? QStringLiteral("%1 was stopped as the converter ends").arg(program)
                           : QStringLiteral("%1 did not finish within %2 ms").arg(program).arg(TimeLimit());
        return QString();
    }
    const QString pdf = outDir + '/' + info.completeBaseName() + QStringLiteral(".pdf");
    if (office.exitStatus() != QProcess::NormalExit || office.exitCode() != 0 || !QFileInfo(pdf).isFile()) {
        error = QStringLiteral("%1 left no PDF (exit code %2): %3")
                    .arg(program)
                    .arg(office.exitCode())
                    .arg(QString::fromLocal8Bit(office.readAll()).trimmed());
        return QString();
    }
    return pdf;
}

bool HDocumentConverter::WaitForOffice(QProcess &office) const
{
    QElapsedTimer running;
    running.start();
    while (office.state() != QProcess::NotRunning && !office.waitForFinished(kStopCheckMs)) {
        if (Stopping() || running.elapsed() >= TimeLimit())
            return false;
    }
    return true;
}

int HDocumentConverter::TimeLimit() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return timeLimitMs;
}

bool HDocumentConverter::Stopping() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return stopping;
}

bool HDocumentConverter::ListPages(const Job &job, const QStringList &finished)
{
    std::lock_guard<std::mutex> guard(mutex);
    if (stopping)
        return false;
    pages.insert(job.resourceId, {finished, job.taskId});
    return true;
}

void HDocumentConverter::Report(const Job &job, const QStringList &finished) const
{
    QObject *receiver = job.receiver.data();
    if (!receiver)
        return;
    HWpsFileLists lists;
    for (int i = 0; i < finished.size(); ++i) {
        auto file = QSharedPointer<HWpsFile>::create();
        file->path = finished[i];
        file->page = i + 1;
        lists.first << file;
    }
    QMetaObject::invokeMethod(receiver, "ParseDataFinish", Qt::QueuedConnection, Q_ARG(QString, job.resourceId),
                              Q_ARG(int, job.taskId), QArgument<HWpsFileLists>(kPagesTypeName, lists));
}

void HDocumentConverter::RemoveOtherPages(const QString &folder, const QStringList &kept)
{
    QStringList keptNames;
    for (const QString &page : kept)
        keptNames << QFileInfo(page).fileName();
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files);
    for (const QFileInfo &file : files) {
        if (!keptNames.contains(file.fileName()))
            QFile::remove(file.absoluteFilePath());
    }
}

} // namespace Lumo
