// The document area unit with a stand-in converter: pages, page commands, the
// area's size and the texture thread's polling.
#include "../support/DocumentFixtures.h"
#include "AreaPanelFixtures.h"
#include "AreaRenderFixtures.h"
#include "AreaUnitFixtures.h"
#include "EditDialogChecks.h"
#include "ModalDialogs.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "HD3DWpsAreaUnit.h"
#include "HWpsPageSource.h"
#include "IHAreaStateModel.h"
#include "areapanels/IHAreaPlayState.h"
#include "resources/HWpsResourceFile.h"

#include <HRWLock.h>
#include <HSysConfigInfo.h>
#include <HTools.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

using namespace AreaUnitFixtures;

namespace {

const QString kTimeFormat = "yyyy-MM-dd hh:mm:ss";

// Answers with a settable page list and records the conversions asked for; a
// conversion ends when the test gives the fake its pages, which are its task's.
class FakePageSource : public Lumo::HWpsPageSource
{
public:
    struct Call {
        QString source, folder, id;
        QSize size;
        int previousTask = 0;
        int pollsBefore = 0;
    };

    int Convert(const QString &source, const QString &folder, const QString &resourceId, QSize size,
                int previousTaskId) override
    {
        std::lock_guard<std::mutex> guard(mutex);
        calls.push_back({source, folder, resourceId, size, previousTaskId, polls});
        answered = false;
        return 42;
    }
    bool Ended(int) override
    {
        std::lock_guard<std::mutex> guard(mutex);
        return answered;
    }
    Lumo::HDocumentConverter::PageList Pages(const QString &) override
    {
        std::lock_guard<std::mutex> guard(mutex);
        ++polls;
        return {pages, 42};
    }
    void SetPages(const QStringList &list)
    {
        std::lock_guard<std::mutex> guard(mutex);
        pages = list;
        answered = true;
    }
    std::vector<Call> Calls()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return calls;
    }
    std::atomic<int> polls{0};

private:
    std::mutex mutex;
    QStringList pages;
    std::vector<Call> calls;
    bool answered = true;
};

// Shows its content size and the page labels it renders.
class DocumentUnit : public Lumo::HD3DWpsAreaUnit
{
public:
    using HD3DWpsAreaUnit::HD3DWpsAreaUnit;
    bool UpdateAreaPageNum(QString text) override
    {
        labels << text;
        return HD3DWpsAreaUnit::UpdateAreaPageNum(text);
    }
    QStringList labels;
};

struct Document {
    QStringList files;
    int effect = 0;
    int subType = 0;
    QString source = TestEnvironment::TempRoot() + "/report.docx";
    QString modifyTime;
    int taskId = 7;
    QString thumbnail;
};

Document Doc(const QStringList &files, int effect, int subType = 0)
{
    Document d;
    d.files = files;
    d.effect = effect;
    d.subType = subType;
    return d;
}

QString WriteDocument(const Document &d)
{
    Lumo::HWpsResourceFile record;
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.pluginType = "WPS";
    record.data.SetPluginSubType(d.subType);
    record.data.files = d.files;
    record.data.file = d.files.value(0);
    record.data.url = '"' + d.source + '"';
    record.data.effectInt = d.effect;
    record.data.fileModifyTime = d.modifyTime;
    record.data.taskId = d.taskId;
    record.data.thumbnail = d.thumbnail;
    record.data.clipRectW = 640;
    record.data.clipRectH = 480;
    record.fileDes = TestEnvironment::TempRoot() + "/" + record.id + ".lmpr";
    record.Save(record.fileDes);
    return record.fileDes;
}

QStringList PagePictures(const QString &stem, int count, const QSize &size)
{
    QStringList pages;
    for (int i = 1; i <= count; ++i) {
        const QString path = TestEnvironment::TempRoot() + QString("/%1-%2.png").arg(stem).arg(i);
        QImage page(size, QImage::Format_RGB32);
        page.fill(QColor(40 * i, 80, 120));
        page.save(path);
        pages << path;
    }
    return pages;
}

std::unique_ptr<DocumentUnit> Parsed(const Document &d)
{
    auto unit = std::make_unique<DocumentUnit>(1, "");
    unit->ParseFile(WriteDocument(d));
    return unit;
}

QString Touch(const QString &path, int secondsFromNow)
{
    QFile file(path);
    if (!file.exists()) {
        file.open(QIODevice::WriteOnly);
        file.write("document");
        file.close();
    }
    file.open(QIODevice::ReadWrite);
    const QDateTime time = QDateTime::currentDateTime().addSecs(secondsFromNow);
    file.setFileTime(time, QFileDevice::FileModificationTime);
    return time.toString(kTimeFormat);
}

} // namespace

TEST(HD3DWpsAreaUnit, PagedKindsOfferPageSwitchingAndNumbers)
{
    for (int subType : {0, 3, 4}) {
        auto unit = Parsed(Doc({"a.png", "b.png"}, 0, subType));
        const bool paged = subType <= 3;
        EXPECT_EQ(unit->GetState()->pageSwitchEnabled, paged) << subType;
        EXPECT_EQ(unit->GetState()->pageNumEnabled, paged) << subType;
        EXPECT_EQ(unit->GetState()->alignment, paged ? 5 : 0) << "stretch undecided: aligned as a page";
    }
}

TEST(HD3DWpsAreaUnit, PageCommandsWrapAround)
{
    auto unit = Parsed(Doc({"1.png", "2.png", "3.png"}, 0));
    Lumo::CBItemFrame &block = *unit->GetCBItemFrame();
    unit->SwitchPage(2);
    EXPECT_EQ(block.pageIndex, 2) << "back from the first page to the last";
    EXPECT_FLOAT_EQ(block.pageOffset, 2.0f / 3.0f);
    unit->SwitchPage(1);
    EXPECT_EQ(block.pageIndex, 0) << "on from the last page to the first";
    EXPECT_FLOAT_EQ(block.pageOffset, 0.0f);
    EXPECT_TRUE(unit->labels.isEmpty()) << "no page numbers shown";
}

TEST(HD3DWpsAreaUnit, OnePageHasNothingToSwitch)
{
    auto unit = Parsed(Doc({"1.png"}, 0));
    unit->ShowPageNumber(true);
    unit->SwitchPage(1);
    EXPECT_EQ(unit->GetCBItemFrame()->pageIndex, 0);
    EXPECT_TRUE(unit->labels.isEmpty());
}

TEST(HD3DWpsAreaUnit, PageNumberLabel)
{
    auto unit = Parsed(Doc({"1", "2", "3", "4", "5"}, 0));
    unit->ShowPageNumber(true);
    unit->SwitchPage(1);
    EXPECT_EQ(unit->labels, QStringList{" 2/5 "});
}

TEST(HD3DWpsAreaUnit, ResetAreaSizeCutsTheContentToOnePage)
{
    const QStringList pages = PagePictures("square", 4, QSize(1000, 1000));
    const struct {
        int effect;
        QSize content;
    } cases[] = {{1, {4000, 1000}}, {4, {1000, 4000}}, {0, {4000, 1000}}};
    Device device;
    for (const auto &c : cases) {
        auto unit = Parsed(Doc(pages, c.effect));
        ASSERT_TRUE(InitOn(*unit, device));
        ASSERT_TRUE(unit->UpdateTextures(pages.join(c.effect == 4 ? ';' : ',')));
        ASSERT_EQ(unit->GetAreaTexSize().cx, c.content.width()) << c.effect;
        ASSERT_EQ(unit->GetAreaTexSize().cy, c.content.height()) << c.effect;
        unit->ResetAreaSize();
        EXPECT_EQ(unit->GetState()->width, 1000) << c.effect;
        EXPECT_EQ(unit->GetState()->height, 1000) << c.effect;
    }
}

// A PDF of a portrait, a landscape and a wide page, each filled with its own
// colour, converted as the library converts it: in an area of one page's size
// each page shows whole, at its own proportions and centred, and nothing of
// the pages beside it.
TEST(HD3DWpsAreaUnit, EachPageOfAMixedSizeDocumentShowsWholeAtItsOwnProportions)
{
    const QList<DocumentFixtures::Page> layout = {
        {{200, 300}, Qt::red}, {{300, 200}, Qt::green}, {{300, 100}, Qt::blue}};
    const QString pdf = DocumentFixtures::WritePdf(TestEnvironment::TempRoot() + "/mixed.pdf", layout);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Lumo::HTools::parseFileTask(nullptr, pdf, TestEnvironment::TempRoot() + "/mixed", id, QSize(90, 90), -1);
    QStringList pages;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (pages = Lumo::HTools::getImages(nullptr, id)).size() == 3; },
                                TestPatience::EffectMs));
    QSize cell(0, 0);
    for (const QString &page : pages)
        cell = cell.expandedTo(QImageReader(page).size());

    using namespace AreaRenderFixtures;
    Bench bench(120, 120);
    DocumentUnit unit(1, QFile::encodeName(WriteDocument(Doc(pages, 0))).constData());
    unit.SetPageSource(std::make_shared<FakePageSource>());
    unit.Init(std::make_shared<Lumo::HSysConfigInfo>(), 1920, 1080, bench.canvas.device(), bench.canvas.context(),
              std::make_shared<Lumo::HRWLock>(), 500);
    unit.SetImmediatelyFadeEffect(0);
    unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit.GetAreaTexSize().cx == 3 * cell.width(); }, TestPatience::EffectMs))
        << "three pages of one size, not " << unit.GetAreaTexSize().cx << " pixels";
    DirectX::XMFLOAT4X4 corners = Corners(15, 15, 15 + cell.width(), 15 + cell.height());
    unit.UpdateAreaSize(&corners, true, false);

    for (int i = 0; i < layout.size(); ++i) {
        SCOPED_TRACE(i);
        const QSize fitted = QImageReader(pages[i]).size().scaled(cell, Qt::KeepAspectRatio);
        const QRect wanted(QPoint(15 + (cell.width() - fitted.width()) / 2, 15 + (cell.height() - fitted.height()) / 2),
                           fitted);
        QImage frame;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                bench.canvas.clear(0, 0, 0, 1);
                unit.Render(bench.indexBuffers, false);
                frame = bench.canvas.frame();
                return EdgesWithin(BoxNear(frame, layout[i].colour), wanted, 1);
            },
            TestPatience::EffectMs))
            << "the page shows over " << Text(BoxNear(frame, layout[i].colour)) << ", not " << Text(wanted);
        for (int other = 0; other < layout.size(); ++other) {
            if (other != i) {
                EXPECT_TRUE(BoxNear(frame, layout[other].colour).isEmpty()) << "page " << other + 1 << " shows too";
            }
        }
        unit.SwitchPage(1);
    }
    unit.ExitUpdateTextrueThread();
}

// A unit on a device whose texture thread runs the page loop on the fake's pages.
struct RunningDocument {
    explicit RunningDocument(const Document &d, std::shared_ptr<Lumo::HWpsPageSource> source = nullptr,
                             std::chrono::milliseconds pollInterval = std::chrono::milliseconds(3000))
        : RunningDocument(WriteDocument(d), std::move(source), pollInterval)
    {
    }
    // On a record already written.
    RunningDocument(const QString &record, std::shared_ptr<Lumo::HWpsPageSource> source,
                    std::chrono::milliseconds pollInterval)
        : lmpr(record)
        , unit(1, QFile::encodeName(lmpr).constData(), pollInterval)
    {
        unit.SetPageSource(source ? source : fake);
    }
    ~RunningDocument() { unit.ExitUpdateTextrueThread(); }
    bool Start()
    {
        if (!InitOn(unit, device))
            return false;
        unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
        return true;
    }

    QString lmpr;
    Device device;
    std::shared_ptr<FakePageSource> fake = std::make_shared<FakePageSource>();
    DocumentUnit unit;
};

TEST(HD3DWpsAreaUnit, TouchedSourceIsConvertedAgainOnceAndTheRecordSavedWithItsPages)
{
    Document d;
    d.files = PagePictures("page", 3, QSize(100, 50));
    d.modifyTime = Touch(d.source, -60);
    RunningDocument running(d);
    const QString &lmpr = running.lmpr;
    auto &fake = running.fake;
    DocumentUnit &unit = running.unit;
    ASSERT_TRUE(running.Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake->polls > 0; }, TestPatience::EffectMs));

    const int pollsAtTouch = fake->polls;
    const QString touched = Touch(d.source, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fake->Calls().empty(); }, TestPatience::EffectMs));
    const FakePageSource::Call call = fake->Calls().front();
    EXPECT_LE(call.pollsBefore, pollsAtTouch + 2) << "converted at the next pass after the touch";
    EXPECT_EQ(call.source, d.source);
    EXPECT_EQ(call.folder, Lumo::HTools::AppConfigLocation() + "/outputpath/Wps/Generate");
    EXPECT_EQ(call.size, QSize(640, 480));
    EXPECT_EQ(call.previousTask, 7);

    // Until the new pages exist the record keeps the time and task of the pages it lists.
    const int polls = fake->polls;
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake->polls > polls; }, TestPatience::EffectMs));
    Lumo::HWpsResourceFile saved;
    ASSERT_TRUE(saved.Load(lmpr));
    EXPECT_EQ(saved.data.taskId, 7);
    EXPECT_EQ(saved.data.fileModifyTime, d.modifyTime);
    EXPECT_EQ(fake->Calls().size(), 1u) << "a change is converted once";

    // The library is told once the file holds the new pages, and reads them from it.
    QStringList toldPages;
    QObject::connect(&unit, &Lumo::IHD3DAreaUnitBase::ResourceFileRewrittenSignal, [&](const QString &id) {
        Lumo::HWpsResourceFile told;
        EXPECT_TRUE(told.Load(lmpr));
        EXPECT_EQ(id, told.id);
        toldPages = told.data.files;
    });
    const QStringList converted = PagePictures("converted", 2, QSize(100, 50));
    fake->SetPages(converted);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.Load(lmpr) && saved.data.taskId == 42; }, TestPatience::EffectMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toldPages.isEmpty(); }, TestPatience::EffectMs));
    EXPECT_EQ(toldPages, converted);
    EXPECT_EQ(saved.data.fileModifyTime, touched);
    EXPECT_EQ(saved.data.files, converted);
    EXPECT_EQ(saved.data.file, converted.first());
    EXPECT_EQ(call.id, saved.id);
    const Lumo::IHResourceFile &inMemory = *unit.getIHResourceFile();
    EXPECT_EQ(inMemory.data.fileModifyTime, touched) << "the base detail's time too";
    EXPECT_EQ(inMemory.data.taskId, 42);
    const int later = fake->polls;
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake->polls > later; }, TestPatience::EffectMs));
    EXPECT_EQ(fake->Calls().size(), 1u) << "an unchanged source is not converted again";
}

// A conversion that makes no pages stores nothing, so that the next start asks
// again; a source that cannot be read has no time to convert for or to store.
TEST(HD3DWpsAreaUnit, AConversionWithoutPagesStoresNothing)
{
    struct Case {
        const char *name;
        bool removeSource; // else the source is changed
        size_t conversions;
    };
    for (const Case &c : {Case{"no pages made", false, 1u}, Case{"source gone", true, 0u}}) {
        SCOPED_TRACE(c.name);
        Document d;
        d.source = TestEnvironment::TempRoot() + QString("/stores-nothing-%1.docx").arg(c.removeSource);
        d.files = PagePictures("kept", 2, QSize(100, 50));
        d.modifyTime = Touch(d.source, -60);
        RunningDocument running(d);
        ASSERT_TRUE(running.Start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return running.fake->polls > 0; }, TestPatience::EffectMs));
        if (c.removeSource)
            QFile::remove(d.source);
        else
            Touch(d.source, 0);
        const int polls = running.fake->polls;
        ASSERT_TRUE(QTest::qWaitFor([&] { return running.fake->polls > polls + 1; }, TestPatience::EffectMs));
        EXPECT_EQ(running.fake->Calls().size(), c.conversions);
        Lumo::HWpsResourceFile saved;
        ASSERT_TRUE(saved.Load(running.lmpr));
        EXPECT_EQ(saved.data.fileModifyTime, d.modifyTime);
        EXPECT_EQ(saved.data.taskId, 7);
        EXPECT_EQ(saved.data.files, d.files);
        if (c.removeSource)
            continue;
        // The next start finds the change still unconverted and asks again.
        running.unit.ExitUpdateTextrueThread();
        running.unit.ParseFile(running.lmpr);
        running.unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return running.fake->Calls().size() == 2; }, TestPatience::EffectMs));
    }
}

// A two-page PDF shown at its second page is changed into one page while it
// plays: the one page shows whole, and the record lists it with the new time.
TEST(HD3DWpsAreaUnit, ADocumentConvertedAgainToFewerPagesShowsItsRemainingPageWhole)
{
    Document d;
    d.source = DocumentFixtures::WritePdf(TestEnvironment::TempRoot() + "/playing.pdf", 2);
    d.files = PagePictures("playing", 2, QSize(100, 50));
    d.modifyTime = Touch(d.source, -60);
    RunningDocument running(d, std::make_shared<Lumo::HWpsPageSource>()); // Corelib's converter
    DocumentUnit &unit = running.unit;
    ASSERT_TRUE(running.Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit.GetAreaTexSize().cx == 200; }, TestPatience::EffectMs));
    unit.SwitchPage(1);
    ASSERT_EQ(unit.GetCBItemFrame()->pageIndex, 1);

    // Rewritten in place: the loop may poll it while it is cut short, and the
    // writing and the touch may end within the second of that poll.
    DocumentFixtures::WritePdf(d.source, 1);
    const QString changed = Touch(d.source, 0);
    Lumo::HWpsResourceFile saved;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return saved.Load(running.lmpr) && saved.data.files.size() == 1 && saved.data.fileModifyTime == changed;
        },
        TestPatience::EffectMs));
    EXPECT_NE(saved.data.taskId, 7);
    EXPECT_TRUE(saved.data.files.first().startsWith(Lumo::HTools::DocumentPagesFolder() + "/" + saved.id + "/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit.GetSourceFileSize() == 1; }, TestPatience::EffectMs));
    EXPECT_EQ(unit.GetCBItemFrame()->pageIndex, 0);
    EXPECT_EQ(unit.GetCBItemFrame()->pageOffset, 0.0f);
}

namespace {

// A page source whose every poll of the page loop waits at the page list until
// the test lets it pass, so that the test changes the source and the
// conversions between polls.
class GatedPageSource : public Lumo::HWpsPageSource
{
public:
    // Waits until the loop's poll of that number is at the gate.
    bool AwaitPoll(int poll)
    {
        return QTest::qWaitFor(
            [&] {
                std::lock_guard<std::mutex> guard(gateMutex);
                return arrived >= poll;
            },
            TestPatience::EffectMs);
    }
    void Pass()
    {
        std::lock_guard<std::mutex> guard(gateMutex);
        ++passed;
        gate.notify_all();
    }
    // Lets every poll through, so that the loop can end.
    void Open()
    {
        std::lock_guard<std::mutex> guard(gateMutex);
        open = true;
        gate.notify_all();
    }

protected:
    // On the loop's thread, at the page list.
    void Arrive()
    {
        std::unique_lock<std::mutex> lock(gateMutex);
        ++arrived;
        const int poll = arrived;
        gate.wait(lock, [&] { return open || passed >= poll; });
    }

private:
    std::mutex gateMutex;
    std::condition_variable gate;
    int arrived = 0;
    int passed = 0;
    bool open = false;
};

// Converts as Corelib's converter does, but at once: a source that is no whole
// document (empty, or cut short of its end mark) gives no pages, a whole one a
// page under a new name.
class DrivenConverter : public GatedPageSource
{
public:
    static constexpr const char *kEndMark = "%%EOF\n";

    int Convert(const QString &source, const QString &, const QString &, QSize, int) override
    {
        std::function<void()> reading;
        {
            std::lock_guard<std::mutex> guard(mutex);
            reading.swap(whileReading);
        }
        if (reading)
            reading();
        QFile file(source);
        const bool whole = file.open(QIODevice::ReadOnly) && file.readAll().endsWith(kEndMark);
        const QStringList made = whole ? PagePictures(QUuid::createUuid().toString(QUuid::Id128), 1, QSize(100, 50))
                                       : QStringList();
        std::lock_guard<std::mutex> guard(mutex);
        ++conversions;
        if (whole) {
            pages = made;
            madeBy = conversions;
        }
        return conversions;
    }
    bool Ended(int task) override
    {
        std::lock_guard<std::mutex> guard(mutex);
        return task <= conversions;
    }
    Lumo::HDocumentConverter::PageList Pages(const QString &) override
    {
        Arrive();
        std::lock_guard<std::mutex> guard(mutex);
        return {pages, madeBy};
    }

    int Conversions()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return conversions;
    }
    QStringList Made()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return pages;
    }
    // Runs once on the loop's thread when the next conversion reads the source.
    void WhileReading(std::function<void()> work)
    {
        std::lock_guard<std::mutex> guard(mutex);
        whileReading = std::move(work);
    }

private:
    std::mutex mutex;
    int conversions = 0;
    QStringList pages;
    int madeBy = 0;
    std::function<void()> whileReading;
};

// A running document whose page loop polls only when the test lets it.
template<typename Source>
struct GatedDocument {
    template<typename Record>
    explicit GatedDocument(const Record &record)
        : running(record, converter, std::chrono::milliseconds(0))
    {
    }
    ~GatedDocument() { converter->Open(); }

    std::shared_ptr<Source> converter = std::make_shared<Source>();
    RunningDocument running;
};

using DrivenDocument = GatedDocument<DrivenConverter>;

// Writes the file in place, cut to nothing first as a writer does, and gives it that time.
void WriteAt(const QString &path, const QByteArray &content, const QDateTime &time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

// A document rewritten in place while it plays, its new times all within one
// second: each step changes the source between two polls and gives the number
// of conversions asked for by the poll after it. A conversion that made no
// pages is asked again once the source changed in any way, or once it has stood
// still for a poll; a document that never converts is not asked again and again.
TEST(HD3DWpsAreaUnit, ASourceRewrittenWithinASecondIsConvertedAgainOnceWhole)
{
    const QByteArray whole = QByteArray("%PDF-1.4 one page ") + DrivenConverter::kEndMark;
    QDateTime second = QDateTime::currentDateTime().addSecs(-30);
    second.setTime(QTime(second.time().hour(), second.time().minute(), second.time().second()));
    struct Step {
        std::function<void(DrivenConverter &, const QString &source)> change;
        int conversions;
    };
    const auto writes = [](const QByteArray &content, const QDateTime &time) {
        return [content, time](DrivenConverter &, const QString &source) { WriteAt(source, content, time); };
    };
    const auto nothing = [](DrivenConverter &, const QString &) {};
    const struct {
        const char *name;
        std::vector<Step> steps;
        bool converted;
    } cases[] = {
        {"polled while cut to nothing, then written whole",
         {{writes("", second.addMSecs(100)), 1}, {writes(whole, second.addMSecs(600)), 2}},
         true},
        {"read by the converter while cut to nothing, then written whole with its time put back",
         {{[&](DrivenConverter &converter, const QString &source) {
               WriteAt(source, whole, second.addMSecs(300));
               converter.WhileReading([source, at = second.addMSecs(300)] { WriteAt(source, "", at); });
           },
           1},
          {writes(whole, second.addMSecs(300)), 2}},
         true},
        {"a document that never converts",
         {{writes("%PDF-1.4 broken", second.addMSecs(200)), 1}, {nothing, 2}, {nothing, 2}, {nothing, 2}},
         false},
    };
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        d.source = TestEnvironment::TempRoot() + QString("/rewritten-%1.pdf").arg(++number);
        d.files = PagePictures("rewritten", 2, QSize(100, 50));
        WriteAt(d.source, whole, second.addSecs(-60));
        d.modifyTime = second.addSecs(-60).toString(kTimeFormat);
        DrivenDocument driven(d);
        DrivenConverter &converter = *driven.converter;
        ASSERT_TRUE(driven.running.Start());
        int poll = 1;
        for (const Step &step : c.steps) {
            ASSERT_TRUE(converter.AwaitPoll(poll));
            step.change(converter, d.source);
            converter.Pass();
            ASSERT_TRUE(converter.AwaitPoll(++poll));
            ASSERT_EQ(converter.Conversions(), step.conversions) << "by poll " << poll;
        }
        converter.Pass();
        ASSERT_TRUE(converter.AwaitPoll(++poll)) << "the loop goes on";
        Lumo::HWpsResourceFile saved;
        if (!c.converted) {
            ASSERT_TRUE(saved.Load(driven.running.lmpr));
            EXPECT_EQ(saved.data.files, d.files);
            EXPECT_EQ(saved.data.fileModifyTime, d.modifyTime);
            EXPECT_EQ(saved.data.taskId, 7);
            continue;
        }
        // The record lists the whole document's page, with the time kept to the second.
        const QStringList made = converter.Made();
        ASSERT_TRUE(QTest::qWaitFor([&] { return saved.Load(driven.running.lmpr) && saved.data.files == made; },
                                    TestPatience::EffectMs));
        EXPECT_EQ(saved.data.fileModifyTime, second.toString(kTimeFormat));
        EXPECT_EQ(saved.data.taskId, 2);
    }
}

namespace {

// Corelib's converter, one of its own (listing nothing at first, as in a program
// just started), with an office program that reads the document at once (a PDF
// under an office document's name) and finishes only when the test lets one
// run go; its polls are held as the gated source's.
class HeldConverter : public GatedPageSource
{
public:
    HeldConverter()
        : gateFolder(TestEnvironment::TempRoot() + "/office-gate-" + QUuid::createUuid().toString(QUuid::Id128))
    {
        QDir().mkpath(gateFolder);
        converter.SetOfficeProgram(WriteOffice());
    }

    int Convert(const QString &source, const QString &folder, const QString &resourceId, QSize size,
                int) override
    {
        const int task = converter.Submit(nullptr, source, folder, resourceId, size);
        std::lock_guard<std::mutex> guard(mutex);
        tasks.push_back(task);
        return task;
    }
    bool Ended(int task) override { return converter.Ended(task); }
    Lumo::HDocumentConverter::PageList Pages(const QString &resourceId) override
    {
        Arrive();
        return converter.PagesOf(resourceId);
    }

    std::vector<int> Tasks()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return tasks;
    }
    // Waits until that many office runs have read their document.
    bool AwaitOfficeRuns(int count)
    {
        return QTest::qWaitFor(
            [&] {
                QFile started(gateFolder + "/started");
                return started.open(QIODevice::ReadOnly) && started.readAll().count('\n') >= count;
            },
            TestPatience::EffectMs);
    }
    // Lets the office run that waits finish, and waits until it took its leave.
    bool FinishOfficeRun()
    {
        QFile go(gateFolder + "/go");
        if (!go.open(QIODevice::WriteOnly))
            return false;
        go.close();
        return QTest::qWaitFor([&] { return !go.exists(); }, TestPatience::EffectMs);
    }
    bool AwaitEnded(int task)
    {
        return QTest::qWaitFor([&] { return converter.Ended(task); }, TestPatience::EffectMs);
    }

private:
    QString WriteOffice() const
    {
        const QString path = gateFolder + "/office.sh";
        QFile script(path);
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n"
                     "for arg; do\n"
                     "  [ \"$previous\" = --outdir ] && out=\"$arg\"\n"
                     "  previous=\"$arg\"\n"
                     "done\n"
                     "mkdir -p \"$out\"\n"
                     "name=$(basename \"$previous\")\n"
                     "cp \"$previous\" \"$out/reading\"\n"
                     "gate='" + QFile::encodeName(gateFolder) + "'\n"
                     "echo >> \"$gate/started\"\n"
                     "while ! mv \"$gate/go\" \"$gate/went\" 2>/dev/null; do sleep 0.01; done\n"
                     "mv \"$out/reading\" \"$out/${name%.*}.pdf\"\n");
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    const QString gateFolder;
    std::mutex mutex;
    std::vector<int> tasks;
    Lumo::HDocumentConverter converter;
};

// The width and height of pages laid side by side.
QSize SideBySide(const QStringList &pages)
{
    QSize strip(0, 0);
    for (const QString &page : pages) {
        const QSize size = QImageReader(page).size();
        strip = QSize(strip.width() + size.width(), std::max(strip.height(), size.height()));
    }
    return strip;
}

QSize TextureSize(Lumo::IHD3DAreaUnitBase &unit)
{
    return QSize(unit.GetAreaTexSize().cx, unit.GetAreaTexSize().cy);
}

bool AllOnDisk(const QStringList &files)
{
    return std::all_of(files.begin(), files.end(), [](const QString &file) { return QFileInfo(file).isFile(); });
}

} // namespace

// The document saved twice while it plays, the second time while the first
// save's conversion still runs: each result is stored with the time and task of
// the request it answers, the later one last, naming pages that are on disk, and
// an area started afresh on that record shows them without converting again.
TEST(HD3DWpsAreaUnit, OverlappingConversionsLeaveTheRecordWithTheLaterPages)
{
    Document d;
    d.source = DocumentFixtures::WritePdf(TestEnvironment::TempRoot() + "/saved-twice.docx", 1);
    d.files = PagePictures("saved-twice", 1, QSize(100, 50));
    d.modifyTime = Touch(d.source, -60);
    QString lmpr;
    Lumo::HWpsResourceFile saved;
    {
        GatedDocument<HeldConverter> playing(d);
        lmpr = playing.running.lmpr;
        HeldConverter &converter = *playing.converter;
        ASSERT_TRUE(playing.running.Start());
        ASSERT_TRUE(converter.AwaitPoll(1));

        // Saved with three pages: the conversion reads it and takes its time.
        DocumentFixtures::WritePdf(d.source, 3);
        const QString firstSave = Touch(d.source, -20);
        converter.Pass();
        ASSERT_TRUE(converter.AwaitPoll(2));
        ASSERT_TRUE(converter.AwaitOfficeRuns(1));
        // Saved again with two pages before that conversion ends.
        DocumentFixtures::WritePdf(d.source, 2);
        const QString secondSave = Touch(d.source, -10);
        converter.Pass();
        ASSERT_TRUE(converter.AwaitPoll(3));
        const std::vector<int> tasks = converter.Tasks();
        ASSERT_EQ(tasks.size(), 2u);

        // The first ends (the second has started by then): its own time and task go with its pages.
        ASSERT_TRUE(converter.FinishOfficeRun());
        ASSERT_TRUE(converter.AwaitOfficeRuns(2));
        converter.Pass();
        ASSERT_TRUE(converter.AwaitPoll(4));
        QCoreApplication::processEvents(); // the unit's thread saves
        ASSERT_TRUE(saved.Load(lmpr));
        EXPECT_EQ(saved.data.files.size(), 3);
        EXPECT_EQ(saved.data.fileModifyTime, firstSave);
        EXPECT_EQ(saved.data.taskId, tasks[0]);

        // The second ends and replaces the first one's pages on disk.
        ASSERT_TRUE(converter.FinishOfficeRun());
        ASSERT_TRUE(converter.AwaitEnded(tasks[1]));
        converter.Pass();
        ASSERT_TRUE(converter.AwaitPoll(5));
        QCoreApplication::processEvents();
        ASSERT_TRUE(saved.Load(lmpr));
        EXPECT_EQ(saved.data.files.size(), 2);
        EXPECT_TRUE(AllOnDisk(saved.data.files)) << saved.data.files.join(", ").toStdString();
        EXPECT_EQ(saved.data.fileModifyTime, secondSave);
        EXPECT_EQ(saved.data.taskId, tasks[1]);
    }

    GatedDocument<HeldConverter> restarted(lmpr);
    ASSERT_TRUE(restarted.running.Start());
    ASSERT_TRUE(restarted.converter->AwaitPoll(1));
    EXPECT_EQ(TextureSize(restarted.running.unit), SideBySide(saved.data.files));
    restarted.converter->Pass();
    ASSERT_TRUE(restarted.converter->AwaitPoll(2));
    EXPECT_TRUE(restarted.converter->Tasks().empty()) << "its pages are there: nothing to convert";
}

// A record left naming pages that are gone (a later conversion replaced them on
// disk, and the program ended before the record followed) is converted again
// when its area starts, though the document is as the record says.
TEST(HD3DWpsAreaUnit, ARecordWhosePagesAreGoneIsConvertedAgain)
{
    Document d;
    d.source = DocumentFixtures::WritePdf(TestEnvironment::TempRoot() + "/pages-gone.pdf", 2);
    d.modifyTime = Touch(d.source, -60);
    d.files = PagePictures("pages-gone", 2, QSize(100, 50));
    for (const QString &page : d.files)
        QFile::remove(page);
    GatedDocument<HeldConverter> restarted(d);
    HeldConverter &converter = *restarted.converter;
    ASSERT_TRUE(restarted.running.Start());
    ASSERT_TRUE(converter.AwaitPoll(1));
    ASSERT_EQ(converter.Tasks().size(), 1u);
    ASSERT_TRUE(converter.AwaitEnded(converter.Tasks().front()));
    converter.Pass();
    ASSERT_TRUE(converter.AwaitPoll(2));
    QCoreApplication::processEvents();
    Lumo::HWpsResourceFile saved;
    ASSERT_TRUE(saved.Load(restarted.running.lmpr));
    EXPECT_EQ(saved.data.files.size(), 2);
    EXPECT_TRUE(AllOnDisk(saved.data.files));
    EXPECT_EQ(saved.data.fileModifyTime, d.modifyTime);
    EXPECT_EQ(saved.data.taskId, converter.Tasks().front());
    EXPECT_EQ(TextureSize(restarted.running.unit), SideBySide(saved.data.files));
}

// A document changed while it plays and converted again by its area: the
// record names the new first page as its thumbnail, the library row's picture,
// not the earlier conversion's page, which the conversion replaces on disk.
TEST(HD3DWpsAreaUnit, ADocumentConvertedAgainTakesItsNewFirstPageAsItsThumbnail)
{
    Document d;
    d.source = DocumentFixtures::WritePdf(TestEnvironment::TempRoot() + "/new-thumbnail.pdf", 1);
    d.modifyTime = Touch(d.source, -60);
    d.files = PagePictures("new-thumbnail", 1, QSize(100, 50));
    d.thumbnail = d.files.first();
    GatedDocument<HeldConverter> playing(d);
    HeldConverter &converter = *playing.converter;
    ASSERT_TRUE(playing.running.Start());
    ASSERT_TRUE(converter.AwaitPoll(1));
    DocumentFixtures::WritePdf(d.source, 2);
    Touch(d.source, -10);
    converter.Pass();
    ASSERT_TRUE(converter.AwaitPoll(2));
    ASSERT_EQ(converter.Tasks().size(), 1u);
    ASSERT_TRUE(converter.AwaitEnded(converter.Tasks().front()));
    converter.Pass();
    ASSERT_TRUE(converter.AwaitPoll(3));
    QCoreApplication::processEvents(); // the unit's thread saves

    Lumo::HWpsResourceFile saved;
    ASSERT_TRUE(saved.Load(playing.running.lmpr));
    ASSERT_EQ(saved.data.files.size(), 2);
    EXPECT_EQ(saved.data.thumbnail.toStdString(), saved.data.files.first().toStdString());
    EXPECT_TRUE(QFileInfo(saved.data.thumbnail).isFile()) << saved.data.thumbnail.toStdString();
    const Lumo::IHResourceFile &inMemory = *playing.running.unit.getIHResourceFile();
    EXPECT_EQ(inMemory.data.thumbnail.toStdString(), saved.data.files.first().toStdString())
        << "the base detail's too";
}

// The area's row shows the first page the area plays: after new pages came, in
// the row there was, and in a row made afterwards, as a refill makes it.
TEST(HD3DWpsAreaUnit, TheAreasRowShowsTheFirstOfTheNewPages)
{
    Document d;
    d.files = PagePictures("row-old", 2, QSize(100, 50));
    d.thumbnail = d.files.first();
    RunningDocument running(d);
    DocumentUnit &unit = running.unit;
    ASSERT_TRUE(running.Start());
    const auto thumbnailOf = [](const QString &page) {
        return IHAreaPlayState::GetThumbnail(page, QSize(64, 36), QColor(QStringLiteral("#262B36"))).toImage();
    };
    IHAreaPlayState row;
    row.Init(running.lmpr, QSize(0, 48), QSize(64, 36), unit.GetId(), "row");
    row.show();
    ASSERT_EQ(AreaPanelFixtures::RowThumbnail(row, unit), thumbnailOf(d.files.first()));

    // Another colour first.
    const QStringList fresh = PagePictures("row-new", 3, QSize(100, 50)).mid(1);
    ASSERT_NE(thumbnailOf(fresh.first()), thumbnailOf(d.files.first()));
    running.fake->SetPages(fresh);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit.getIHResourceFile()->Data()->file == fresh.first(); },
                                TestPatience::EffectMs));
    EXPECT_EQ(AreaPanelFixtures::RowThumbnail(row, unit), thumbnailOf(fresh.first()));
    IHAreaPlayState refilled;
    refilled.Init(running.lmpr, QSize(0, 48), QSize(64, 36), unit.GetId(), "row");
    refilled.show();
    EXPECT_EQ(AreaPanelFixtures::RowThumbnail(refilled, unit), thumbnailOf(fresh.first()));
}

TEST(HD3DWpsAreaUnit, NewPageListRebuildsTheStrip)
{
    Document d;
    d.files = PagePictures("old", 3, QSize(100, 50));
    RunningDocument running(d);
    auto &fake = running.fake;
    DocumentUnit &unit = running.unit;
    ASSERT_TRUE(running.Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit.GetAreaTexSize().cx == 300; }, TestPatience::EffectMs));

    const QStringList fresh = PagePictures("new", 2, QSize(100, 50));
    fake->SetPages(fresh);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit.GetAreaTexSize().cx == 200; }, TestPatience::EffectMs))
        << "the strip holds the new pages";
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit.GetSourceFileSize() == 2; }, TestPatience::EffectMs));
    // The record learns them on the unit's thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return unit.getIHResourceFile()->Data()->file == fresh.first(); },
                                TestPatience::EffectMs));
}

// The page loop hands its news to the unit's thread, which runs them between the
// dialog's events: the dialog saves the record with them and its own values.
TEST(HD3DWpsAreaUnit, EditWhileThePageLoopRuns)
{
    Document d;
    d.files = PagePictures("before", 2, QSize(100, 50));
    d.source = PagePictures("source", 1, QSize(10, 10)).first();
    RunningDocument running(d);
    ASSERT_TRUE(running.Start());
    const QStringList fresh = PagePictures("after", 3, QSize(100, 50));
    running.fake->SetPages(fresh);
    ModalDialogs::Closer okClicker([&](QDialog *dialog) {
        // OK once the new pages reached the record, while the dialog is up: the
        // strip may have them a moment before the unit's thread gives them to it.
        auto *timer = new QTimer(dialog);
        QObject::connect(timer, &QTimer::timeout, dialog, [&, dialog] {
            if (running.unit.GetSourceFileSize() != 3 || running.unit.getIHResourceFile()->Data()->file != fresh.first())
                return;
            dialog->findChild<QComboBox *>("comboBoxEffect")->setCurrentIndex(1);
            dialog->findChild<QPushButton *>("pushButtonOk")->click();
        });
        timer->start(10);
    });
    EXPECT_EQ(running.unit.Edit(), 1);
    Lumo::HWpsResourceFile saved;
    ASSERT_TRUE(saved.Load(running.lmpr));
    EXPECT_EQ(saved.data.effectInt, 1);
    EXPECT_EQ(saved.data.files, fresh);
}

TEST(HD3DWpsAreaUnit, AnEditKeepsTheLibrarysRename)
{
    Document d;
    d.files = PagePictures("renamed", 1, QSize(100, 50));
    d.source = PagePictures("renamed-source", 1, QSize(10, 10)).first();
    RunningDocument running(d);
    ASSERT_TRUE(running.Start());
    running.fake->SetPages(d.files);
    EditDialogChecks::ExpectEditKeepsTheLibrarysRename(running.unit, EditDialogChecks::NextEffectThenOk());
    Lumo::HWpsResourceFile saved;
    ASSERT_TRUE(saved.Load(running.lmpr));
    EXPECT_EQ(saved.data.effectInt, 2) << "the edit's own fields went in too";
    EXPECT_EQ(saved.data.clipRectW, 640);
}

TEST(HD3DWpsAreaUnit, AnEditShowsTheLibrarysName)
{
    Document d;
    d.files = PagePictures("shown-name", 1, QSize(100, 50));
    d.source = PagePictures("shown-name-source", 1, QSize(10, 10)).first();
    RunningDocument running(d);
    ASSERT_TRUE(running.Start());
    running.fake->SetPages(d.files);
    EditDialogChecks::ExpectEditShowsTheLibrarysName(running.unit, "nameLabel");
}

// A document that is gone, or that cannot be read (its conversion makes no
// pages), says so on its area's row and in the log with its path; written
// whole again, it plays.
TEST(HD3DWpsAreaUnit, ADocumentMissingOrUnreadableSaysSoOnItsRowAndInTheLog)
{
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-60);
    struct Case {
        const char *name;
        QByteArray content; // empty: no file
        Lumo::HSourceState want;
        const char *rowText;
        const char *logged;
    };
    const Case cases[] = {
        {"deleted", QByteArray(), Lumo::HSourceState::Missing, "File missing", "its file is missing"},
        {"garbled", QByteArray("%PDF-1.4 \x01\x02 garbled bytes, no end"), Lumo::HSourceState::Unreadable,
         "File cannot be read", "its file cannot be read"},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        d.source = TestEnvironment::TempRoot() + QString("/unplayable-%1.pdf").arg(++number);
        d.files = PagePictures(QString("unplayable-%1").arg(number), 2, QSize(100, 50));
        d.modifyTime = earlier.addSecs(-60).toString(kTimeFormat);
        if (!c.content.isEmpty())
            WriteAt(d.source, c.content, earlier);
        DrivenDocument driven(d);
        DrivenConverter &converter = *driven.converter;
        DocumentUnit &unit = driven.running.unit;
        ASSERT_TRUE(driven.running.Start());
        ASSERT_TRUE(converter.AwaitPoll(1));
        converter.Pass();
        ASSERT_TRUE(converter.AwaitPoll(2));
        EXPECT_EQ(unit.CopyStateRecords().state->sourceState, c.want);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return GeneralLog().contains(QString("%1: %2").arg(c.logged, d.source)); },
            TestPatience::EffectMs));
        IHAreaPlayState row;
        row.Init(driven.running.lmpr, QSize(0, 48), QSize(64, 36), unit.GetId(), "row");
        row.show();
        EXPECT_EQ(AreaPanelFixtures::RowTimeText(row, unit), c.rowText);

        WriteAt(d.source, QByteArray("%PDF-1.4 one page ") + DrivenConverter::kEndMark, earlier.addSecs(30));
        // The poll under way saw the old file; the next converts, the one after reports.
        for (int poll = 3; poll <= 5; ++poll) {
            converter.Pass();
            ASSERT_TRUE(converter.AwaitPoll(poll));
        }
        EXPECT_EQ(unit.CopyStateRecords().state->sourceState, Lumo::HSourceState::Playable);
        // Position and length again.
        EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d/\\d\\d:\\d\\d$")
                        .match(AreaPanelFixtures::RowTimeText(row, unit))
                        .hasMatch());
    }
}


namespace {

// What the outputs were last handed with the area's strip: its width and the
// number of pages it holds.
struct OutputHandOver {
    static void Take(void *user, int, const Lumo::HUpdateTextureHandle *, int width, int, int pages, int, int)
    {
        auto *self = static_cast<OutputHandOver *>(user);
        std::lock_guard<std::mutex> guard(self->mutex);
        self->width = width;
        self->pages = pages;
    }
    static void IgnoreData(void *, int, int, int, int, void **, int *, int, int) {}
    static void IgnoreViews(void *, int, int, int, int, ID3D11ShaderResourceView **, int, int, int, int) {}
    std::pair<int, int> Last()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return {width, pages};
    }
    std::mutex mutex;
    int width = 0;
    int pages = 0;
};

} // namespace

// A playing document replaced twice on disk by versions of more pages, each
// page its own colour: after each conversion the area shows the new version's
// first page over the whole area and nothing of the others, and the outputs
// are handed the strip with its own number of pages.
TEST(HD3DWpsAreaUnit, ADocumentReplacedByOneOfMorePagesShowsOnePageAtATime)
{
    const QSizeF points(300, 200);
    const QList<QList<DocumentFixtures::Page>> versions = {
        {{points, Qt::red}, {points, Qt::green}},
        {{points, Qt::blue}, {points, Qt::yellow}, {points, Qt::cyan}, {points, Qt::magenta}},
        {{points, Qt::magenta}, {points, Qt::cyan}, {points, Qt::yellow}, {points, Qt::blue}, {points, Qt::red}},
    };
    Document d;
    d.source = DocumentFixtures::WritePdf(TestEnvironment::TempRoot() + "/growing.pdf", versions[0]);
    d.files = PagePictures("growing", 2, QSize(150, 100));
    d.modifyTime = Touch(d.source, -60);

    using namespace AreaRenderFixtures;
    Bench bench(120, 120);
    DocumentUnit unit(1, QFile::encodeName(WriteDocument(d)).constData(), std::chrono::milliseconds(20));
    unit.SetPageSource(std::make_shared<Lumo::HWpsPageSource>());
    unit.Init(std::make_shared<Lumo::HSysConfigInfo>(), 1920, 1080, bench.canvas.device(), bench.canvas.context(),
              std::make_shared<Lumo::HRWLock>(), 500);
    unit.SetImmediatelyFadeEffect(0);
    OutputHandOver outputs;
    unit.StartUpdateTextrueThread(&outputs, &OutputHandOver::Take, &OutputHandOver::IgnoreData,
                                  &OutputHandOver::IgnoreViews);
    const QRect area(15, 15, 90, 60);
    DirectX::XMFLOAT4X4 corners = Corners(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    unit.UpdateAreaSize(&corners, true, false);

    for (int v = 1; v < versions.size(); ++v) {
        SCOPED_TRACE(v);
        const QList<DocumentFixtures::Page> &pages = versions[v];
        DocumentFixtures::WritePdf(d.source, pages);
        Touch(d.source, -40 + 10 * v);
        QImage frame;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (unit.GetSourceFileSize() != pages.size())
                    return false;
                bench.canvas.clear(0, 0, 0, 1);
                unit.Render(bench.indexBuffers, false);
                frame = bench.canvas.frame();
                return EdgesWithin(BoxNear(frame, pages[0].colour), area, 1);
            },
            TestPatience::EffectMs))
            << "the first page shows over " << Text(BoxNear(frame, pages[0].colour)) << ", not " << Text(area);
        for (int other = 1; other < pages.size(); ++other) {
            EXPECT_TRUE(BoxNear(frame, pages[other].colour).isEmpty()) << "page " << other + 1 << " shows too";
        }
        const QSize strip = TextureSize(unit);
        EXPECT_TRUE(QTest::qWaitFor([&] { return outputs.Last().first == strip.width(); }, TestPatience::EffectMs));
        EXPECT_EQ(outputs.Last().second, pages.size()) << "the outputs' pages in a strip " << strip.width() << " wide";
    }
    unit.ExitUpdateTextrueThread();
}
