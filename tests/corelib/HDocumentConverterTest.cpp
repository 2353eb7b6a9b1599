// The document conversion service: PDF pages through poppler, office documents
// through LibreOffice first, reports queued to the receiver's thread.
#include "ChineseCatalogues.h"
#include "HDocumentConverter.h"
#include "HTools.h"
#include "HWpsFile.h"
#include "RunTemporaryFolder.h"

#include "DocumentFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

using Lumo::HDocumentConverter;
using Lumo::HTools;
using Lumo::RunTemporaryFolder;

namespace {

const QSize kPage(500, 500);

QString NewId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString OutputFolder()
{
    return TestEnvironment::TempRoot() + "/outputpath/Wps/Generate";
}

QString WritePdf(const QString &name, int pages)
{
    return DocumentFixtures::WritePdf(TestEnvironment::TempRoot() + "/" + name, pages);
}

QString WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = TestEnvironment::TempRoot() + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Waits until the resource has that many pages; the converter works on its own thread.
bool PagesArrive(const QString &id, int count)
{
    return QTest::qWaitFor([&] { return HTools::getImages(nullptr, id).size() == count; }, TestPatience::EffectMs);
}

// A PDF job queued behind the others: once its pages are there, every earlier job has run.
void RunQueuedJobs()
{
    const QString id = NewId();
    HTools::parseFileTask(nullptr, WritePdf("after.pdf", 1), OutputFolder(), id, kPage, -1);
    ASSERT_TRUE(PagesArrive(id, 1));
}

QString CorelibLog()
{
    return TestEnvironment::ModuleLog("Corelib");
}

} // namespace

// Stands in for the main window: the slot the conversion reports to.
class PagesReceiver : public QObject
{
    Q_OBJECT

public:
    QString id;
    int task = 0;
    QStringList pages;
    QThread *thread = nullptr;

public slots:
    void ParseDataFinish(QString resourceId, int taskId,
                         QPair<QList<QSharedPointer<Lumo::HWpsFile>>, QList<QSharedPointer<Lumo::HWpsFile>>> files)
    {
        id = resourceId;
        task = taskId;
        for (const QSharedPointer<Lumo::HWpsFile> &file : files.first)
            pages << file->path;
        EXPECT_TRUE(files.second.isEmpty());
        thread = QThread::currentThread();
    }
};

// Stands in for the main window: the slots that hear a job's progress and failure.
class ProgressReceiver : public QObject
{
    Q_OBJECT

public:
    QStringList progress; // "done/count" in the order heard
    QList<Lumo::HConversionFailure> failures;

public slots:
    void ConversionProgress(QString, int, int pagesDone, int pageCount)
    {
        progress << QString("%1/%2").arg(pagesDone).arg(pageCount);
    }
    void ConversionFailed(QString, int, QString, Lumo::HConversionFailure failure) { failures << failure; }
};

TEST(HDocumentConverter, PdfPagesArriveInOrderFittedIntoTheSize)
{
    const QString pdf = WritePdf("three.pdf", 3);
    const QString id = NewId();
    const int task = HTools::parseFileTask(nullptr, pdf, OutputFolder(), id, kPage, -1);
    EXPECT_GT(task, 0);
    ASSERT_TRUE(PagesArrive(id, 3));
    const QStringList pages = HTools::getImages(nullptr, id);
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(QFileInfo(pages[i]).path(), OutputFolder() + "/" + id);
        EXPECT_TRUE(pages[i].endsWith(QString("-%1.png").arg(i + 1, 3, 10, QChar('0')))) << pages[i].toStdString();
        const QSize size = QImageReader(pages[i]).size();
        EXPECT_TRUE(size.width() <= 500 && size.height() <= 500) << size.width() << " x " << size.height();
        EXPECT_TRUE(size.width() >= 499 || size.height() >= 499) << "fitted, not shrunk further";
    }
    EXPECT_EQ(QDir(OutputFolder() + "/" + id).entryList(QDir::Files).size(), 3) << "no partial files left";
}

TEST(HDocumentConverter, ReceiverGetsThePagesOnItsOwnThread)
{
    PagesReceiver receiver;
    const QString id = NewId();
    const int task = HTools::parseFileTask(&receiver, WritePdf("report.pdf", 2), OutputFolder(), id, kPage, -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !receiver.id.isEmpty(); }, TestPatience::EffectMs));
    EXPECT_EQ(receiver.id, id);
    EXPECT_EQ(receiver.task, task);
    EXPECT_EQ(receiver.pages, HTools::getImages(nullptr, id));
    EXPECT_EQ(receiver.pages.size(), 2);
    EXPECT_EQ(receiver.thread, QThread::currentThread());
}

TEST(HDocumentConverter, NewConversionReplacesTheEarlierPages)
{
    const QString id = NewId();
    HTools::parseFileTask(nullptr, WritePdf("first.pdf", 3), OutputFolder(), id, kPage, -1);
    ASSERT_TRUE(PagesArrive(id, 3));
    const QStringList first = HTools::getImages(nullptr, id);
    const int second = HTools::parseFileTask(nullptr, WritePdf("second.pdf", 2), OutputFolder(), id, kPage, 1);
    ASSERT_TRUE(PagesArrive(id, 2));
    // The new pages are listed before the earlier ones leave the folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return HTools::ConversionEnded(second); }, TestPatience::EffectMs));
    for (const QString &page : first)
        EXPECT_FALSE(HTools::getImages(nullptr, id).contains(page)) << "new names per task";
    EXPECT_EQ(QDir(OutputFolder() + "/" + id).entryList(QDir::Files).size(), 2);
}

// A document area tells a conversion that made no pages from one still running
// by asking whether it has ended, and which of its conversions made the pages
// listed by the task that comes with them.
TEST(HDocumentConverter, AJobEndsWithItsPagesListedOrWithoutAny)
{
    const QString id = NewId();
    const int made = HTools::parseFileTask(nullptr, WritePdf("ends.pdf", 2), OutputFolder(), id, kPage, -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return HTools::ConversionEnded(made); }, TestPatience::EffectMs));
    const QStringList pages = HTools::getImages(nullptr, id);
    EXPECT_EQ(pages.size(), 2) << "listed by the time it ended";
    EXPECT_EQ(HDocumentConverter::Instance()->PagesOf(id).files, pages);
    EXPECT_EQ(HDocumentConverter::Instance()->PagesOf(id).taskId, made);
    const int failed = HTools::parseFileTask(nullptr, WriteFile("cut.pdf", ""), OutputFolder(), id, kPage, made);
    ASSERT_TRUE(QTest::qWaitFor([&] { return HTools::ConversionEnded(failed); }, TestPatience::EffectMs));
    EXPECT_EQ(HTools::getImages(nullptr, id), pages) << "an empty document made none";
    EXPECT_EQ(HDocumentConverter::Instance()->PagesOf(id).taskId, made) << "still the pages of the job that made them";
    EXPECT_FALSE(HTools::ConversionEnded(failed + 1)) << "nothing asked for has not run";
}

TEST(HDocumentConverter, OfficeDocumentGoesThroughLibreOffice)
{
    const QString docx = DocumentFixtures::WriteTwoPageDocx(TestEnvironment::TempRoot());
    ASSERT_TRUE(QFile::exists(docx));
    // A fresh profile makes the office program slow to start on a loaded machine.
    HDocumentConverter::Instance()->SetTimeLimit(TestPatience::EffectMs);
    const QString id = NewId();
    HTools::parseFileTask(nullptr, docx, OutputFolder(), id, kPage, -1);
    EXPECT_TRUE(PagesArrive(id, 2));
}

// The program's converter stops as the application object goes, while Qt's
// own objects its work uses are still there, not among the last destructors.
TEST(HDocumentConverter, AnExitDuringAConversionEndsTheJobBeforeTheApplicationGoes)
{
    const QString marker = TestEnvironment::TempRoot() + "/office-started-" + NewId();
    const QString office =
        WriteFile("started-office.sh", "#!/bin/sh\n: > \"$OFFICE_STARTED\"\nexec sleep 600\n");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OFFICE_STARTED", marker);
    program.setProcessEnvironment(environment);
    program.start(CORELIB_FIXTURE_DIR "/ExitDuringConversion",
                  {office, WriteFile("exiting.docx", "x"), OutputFolder(), marker});
    ASSERT_TRUE(program.waitForFinished(TestPatience::EffectMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.readAllStandardOutput().trimmed().toStdString(), "ended");
}

// Gone during its job, at its start or while it writes pages, a converter
// leaves either every page reported and whole, or none of the job's.
TEST(HDocumentConverter, DestroyedDuringAConversionLeavesNoHalfMadePages)
{
    const int pageCount = 8;
    const QString pdf = WritePdf("many.pdf", pageCount);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        PagesReceiver receiver;
        const QString id = NewId();
        const QDir folder(OutputFolder() + "/" + id);
        {
            HDocumentConverter converter;
            converter.Submit(&receiver, pdf, OutputFolder(), id, kPage);
            if (round % 2) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !folder.entryList({"*.png"}, QDir::Files).isEmpty(); },
                                            TestPatience::EffectMs));
            }
        }
        QCoreApplication::sendPostedEvents(&receiver);
        const QStringList left = folder.entryList(QDir::Files);
        if (receiver.pages.isEmpty()) {
            EXPECT_EQ(left, QStringList());
            continue;
        }
        ASSERT_EQ(receiver.pages.size(), pageCount);
        EXPECT_EQ(left.size(), pageCount);
        for (const QString &page : receiver.pages)
            EXPECT_FALSE(QImage(page).isNull()) << page.toStdString();
    }
}

TEST(HDocumentConverter, OnlyAResourceIdNamesAFolder)
{
    EXPECT_TRUE(HDocumentConverter::IsResourceId(NewId()));
    EXPECT_TRUE(HDocumentConverter::IsResourceId("5c0f1e2a9b7d4c3e8f6a1b2c3d4e5f60"));
    for (const char *bad : {"../x", "", "5c0f1e2a-9b7d-4c3e-8f6a-1b2c3d4e5f60/..", "a/b"})
        EXPECT_FALSE(HDocumentConverter::IsResourceId(bad)) << bad;

    HTools::parseFileTask(nullptr, WritePdf("evil.pdf", 1), OutputFolder(), "../x", kPage, -1);
    RunQueuedJobs();
    EXPECT_TRUE(HTools::getImages(nullptr, "../x").isEmpty());
    EXPECT_FALSE(QDir(OutputFolder() + "/../x").exists());
    EXPECT_TRUE(CorelibLog().contains("evil.pdf: the resource id \"../x\" is no resource id"));
}

TEST(HDocumentConverter, MissingConverterReportsNothingAndSaysWhy)
{
    HDocumentConverter::Instance()->SetOfficeProgram(TestEnvironment::TempRoot() + "/no-such-office");
    PagesReceiver receiver;
    const QString id = NewId();
    HTools::parseFileTask(&receiver, WriteFile("letter.docx", "not really"), OutputFolder(), id, kPage, -1);
    RunQueuedJobs();
    QCoreApplication::processEvents();
    EXPECT_TRUE(receiver.id.isEmpty());
    EXPECT_TRUE(HTools::getImages(nullptr, id).isEmpty());
    EXPECT_TRUE(CorelibLog().contains("letter.docx: " + TestEnvironment::TempRoot() + "/no-such-office could not be started"));
    EXPECT_EQ(CorelibLog().count("letter.docx"), 1) << "one line";
}

TEST(HDocumentConverter, ConverterOutlivingItsLimitIsStopped)
{
    const QString slow = WriteFile("slow-office", "#!/bin/sh\nexec sleep 60\n");
    HDocumentConverter::Instance()->SetOfficeProgram(slow);
    HDocumentConverter::Instance()->SetTimeLimit(300);
    const QString id = NewId();
    HTools::parseFileTask(nullptr, WriteFile("slow.docx", "x"), OutputFolder(), id, kPage, -1);
    RunQueuedJobs();
    EXPECT_TRUE(HTools::getImages(nullptr, id).isEmpty());
    EXPECT_TRUE(CorelibLog().contains("slow.docx: " + slow + " did not finish within 300 ms"));
}

namespace {

// Stands in for an office suite whose launcher starts the suite, which hangs: it
// makes the profile folder it is given and a folder in the temporary folder, as
// the suite does, and notes the profile, the suite's pid and that folder.
QString HangingOffice(const QString &notes)
{
    return WriteFile(QFileInfo(notes).fileName() + ".sh",
                     "#!/bin/sh\n"
                     "for arg; do case \"$arg\" in -env:UserInstallation=file://*) "
                     "profile=\"${arg#-env:UserInstallation=file://}\";; esac; done\n"
                     "mkdir -p \"$profile\" \"${TMPDIR:-/tmp}/lu-hanging.tmp\"\n"
                     "sleep 600 &\n"
                     "printf '%s\\n%s\\n%s\\n' \"$profile\" $! \"${TMPDIR:-/tmp}/lu-hanging.tmp\" > \"" + notes.toUtf8() + "\"\n"
                     "wait\n");
}

// Gone, or left only as an entry its parent has not yet collected.
bool ProcessGone(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

} // namespace

// A hung office program is ended with everything it started, whether its time
// ran out or the converter ends (the program exits), and its profile and its
// temporary files go too.
// Its time runs out once it has started the suite, however long that took.
TEST(HDocumentConverter, AHungOfficeProgramEndsWithTheSuiteItStarted)
{
    struct Case {
        const char *name;
        bool endConverter;
    };
    for (const Case &c : {Case{"time-limit", false}, Case{"converter-ends", true}}) {
        SCOPED_TRACE(c.name);
        const QString notes = TestEnvironment::TempRoot() + "/hanging-" + c.name;
        auto converter = std::make_unique<HDocumentConverter>();
        converter->SetOfficeProgram(HangingOffice(notes));
        converter->SetTimeLimit(TestPatience::EffectMs);
        converter->Submit(nullptr, WriteFile("hanging.docx", "x"), OutputFolder(), NewId(), kPage);
        QStringList noted;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QFile file(notes);
            noted = file.open(QIODevice::ReadOnly) ? QString(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                                   : QStringList();
            return noted.size() == 3;
        }, TestPatience::EffectMs));
        const QString profile = noted[0];
        const qint64 suite = noted[1].toLongLong();
        const QString temporary = noted[2];
        ASSERT_TRUE(QDir(temporary).exists());
        ASSERT_TRUE(QDir(profile).exists());
        // Inside the run's own folder, which the next start clears after a crash.
        EXPECT_TRUE(profile.startsWith(RunTemporaryFolder::Path() + '/')) << qPrintable(profile);
        EXPECT_TRUE(temporary.startsWith(RunTemporaryFolder::Path() + '/')) << qPrintable(temporary);
        if (c.endConverter)
            converter.reset();
        else
            converter->SetTimeLimit(1);
        // The suite sleeps for ten minutes: gone within the wait, it was ended.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return ProcessGone(suite) && !QDir(profile).exists() && !QDir(temporary).exists(); },
            TestPatience::EffectMs))
            << "left: " << qPrintable(temporary);
    }
}

// A page size read from a resource file is taken at most at the largest texture size.
TEST(HDocumentConverter, APageIsRenderedAtMostAtTheLargestTextureSize)
{
    const QString pdf = TestEnvironment::TempRoot() + "/banner.pdf";
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QSizeF(14000, 10), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 100, 10), Qt::red);
    }
    const QString id = NewId();
    HTools::parseFileTask(nullptr, pdf, OutputFolder(), id, QSize(100000, 100000), -1);
    ASSERT_TRUE(PagesArrive(id, 1));
    const QSize page = QImageReader(HTools::getImages(nullptr, id).first()).size();
    EXPECT_LE(page.width(), 16384);
    EXPECT_GE(page.width(), 16000) << "fitted into the capped size";
}

// The receiver hears before each page how far the job is, and the resource's
// state says the same to anyone who asks meanwhile; a finished job is converted.
TEST(HDocumentConverter, AJobSaysHowFarItIsBeforeEachPage)
{
    ProgressReceiver receiver;
    const QString id = NewId();
    EXPECT_EQ(HDocumentConverter::Instance()->StateOf(id).phase, HDocumentConverter::Phase::None);
    const int task = HTools::parseFileTask(&receiver, WritePdf("counted.pdf", 3), OutputFolder(), id, kPage, -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return HTools::ConversionEnded(task); }, TestPatience::EffectMs));
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.progress, (QStringList{"0/3", "1/3", "2/3"}));
    const HDocumentConverter::State state = HDocumentConverter::Instance()->StateOf(id);
    EXPECT_EQ(state.phase, HDocumentConverter::Phase::Converted);
    EXPECT_EQ(state.pagesDone, 3);
}

// Each reason a job fails for reaches the receiver as that reason, a PDF that
// asks for a password as such, and reads in the operator's language.
TEST(HDocumentConverter, AFailureIsToldWithItsReasonInTheOperatorsLanguage)
{
    using Failure = Lumo::HConversionFailure;
    const QString locked = DocumentFixtures::WriteLockedPdf(TestEnvironment::TempRoot() + "/locked.pdf");
    ASSERT_FALSE(locked.isEmpty()) << "qpdf made no locked PDF";
    struct Case {
        const char *name;
        QString document;
        Failure::Reason reason;
        const char *english;
    };
    const Case cases[] = {
        {"password", locked, Failure::PdfLocked, "the PDF is protected by a password"},
        {"damaged", WriteFile("damaged.pdf", "%PDF-1.4 and then nothing"), Failure::PdfUnreadable,
         "the PDF cannot be read"},
        {"missing", TestEnvironment::TempRoot() + "/no-such.pdf", Failure::FileMissing, "the file is missing"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgressReceiver receiver;
        const QString id = NewId();
        HTools::parseFileTask(&receiver, c.document, OutputFolder(), id, kPage, -1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !receiver.failures.isEmpty(); }, TestPatience::EffectMs));
        EXPECT_EQ(receiver.failures[0].reason, c.reason);
        EXPECT_EQ(receiver.failures[0].Text().toStdString(), c.english);
        EXPECT_TRUE(CorelibLog().contains(c.document + ": " + c.english));
        EXPECT_EQ(HDocumentConverter::Instance()->StateOf(id).phase, HDocumentConverter::Phase::Failed);
    }
    QStringList english;
    for (int reason = Failure::FileMissing; reason <= Failure::Stopped; ++reason)
        english << Failure(Failure::Reason(reason), {"a", "b", "c"}).Text();
    ChineseCatalogues chinese;
    ASSERT_TRUE(chinese.loaded);
    for (int reason = Failure::FileMissing; reason <= Failure::Stopped; ++reason) {
        const Failure failure(Failure::Reason(reason), {"a", "b", "c"});
        EXPECT_NE(failure.Text(), english[reason]) << english[reason].toStdString() << " is not translated";
        EXPECT_EQ(failure.English(), english[reason]) << "the log stays English";
    }
    EXPECT_EQ(Failure(Failure::PdfLocked).Text(), QString::fromUtf8("该 PDF 受密码保护"));
}

// A resource deleted during its conversion: the job ends between two pages and
// nothing of it stays, neither pages nor their folder, nor is anything reported.
TEST(HDocumentConverter, ACancelledJobEndsAndLeavesNoPageBehind)
{
    ProgressReceiver receiver;
    PagesReceiver pagesReceiver;
    const QString id = NewId();
    const QDir folder(OutputFolder() + "/" + id);
    const QString pdf = WritePdf("cancelled.pdf", 200);
    HTools::parseFileTask(&receiver, pdf, OutputFolder(), id, kPage, -1);
    const int queued = HTools::parseFileTask(&pagesReceiver, pdf, OutputFolder(), id, kPage, -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !folder.entryList({"*.png"}, QDir::Files).isEmpty(); },
                                TestPatience::EffectMs));
    HDocumentConverter::Instance()->Cancel(id);
    ASSERT_NO_FATAL_FAILURE(RunQueuedJobs());
    // A later job's pages are listed just before that job counts as ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return HTools::ConversionEnded(queued); }, TestPatience::EffectMs));
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(folder.exists()) << folder.entryList(QDir::Files).size() << " files left";
    EXPECT_TRUE(receiver.failures.isEmpty());
    EXPECT_TRUE(pagesReceiver.pages.isEmpty()) << "the queued job ran";
    EXPECT_TRUE(HTools::getImages(nullptr, id).isEmpty());
    EXPECT_EQ(HDocumentConverter::Instance()->StateOf(id).phase, HDocumentConverter::Phase::None);
}

#include "HDocumentConverterTest.moc"
