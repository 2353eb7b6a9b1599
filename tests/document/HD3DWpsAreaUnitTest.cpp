// The document area unit with a stand-in converter: pages, page commands, the
// area's size and the texture thread's polling.
#include "../support/DocumentFixtures.h"
#include "AreaUnitFixtures.h"
#include "EditDialogChecks.h"
#include "ModalDialogs.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "HD3DWpsAreaUnit.h"
#include "HWpsPageSource.h"
#include "IHAreaStateModel.h"
#include "resources/HWpsResourceFile.h"

#include <HTools.h>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace AreaUnitFixtures;

namespace {

const QString kTimeFormat = "yyyy-MM-dd hh:mm:ss";

// Answers with a settable page list and records the conversions asked for.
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
        return 42;
    }
    QStringList Pages(const QString &) override
    {
        std::lock_guard<std::mutex> guard(mutex);
        ++polls;
        return pages;
    }
    void SetPages(const QStringList &list)
    {
        std::lock_guard<std::mutex> guard(mutex);
        pages = list;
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

// A unit on a device whose texture thread runs the page loop on the fake's pages.
struct RunningDocument {
    explicit RunningDocument(const Document &d, std::shared_ptr<Lumo::HWpsPageSource> source = nullptr)
        : lmpr(WriteDocument(d))
        , unit(1, QFile::encodeName(lmpr).constData())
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

    const QStringList converted = PagePictures("converted", 2, QSize(100, 50));
    fake->SetPages(converted);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.Load(lmpr) && saved.data.taskId == 42; }, TestPatience::EffectMs));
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

    DocumentFixtures::WritePdf(d.source, 1);
    const QString changed = Touch(d.source, 0);
    Lumo::HWpsResourceFile saved;
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.Load(running.lmpr) && saved.data.files.size() == 1; },
                                TestPatience::EffectMs));
    EXPECT_EQ(saved.data.fileModifyTime, changed);
    EXPECT_NE(saved.data.taskId, 7);
    EXPECT_TRUE(saved.data.files.first().startsWith(Lumo::HTools::DocumentPagesFolder() + "/" + saved.id + "/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit.GetSourceFileSize() == 1; }, TestPatience::EffectMs));
    EXPECT_EQ(unit.GetCBItemFrame()->pageIndex, 0);
    EXPECT_EQ(unit.GetCBItemFrame()->pageOffset, 0.0f);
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
        // OK once the new pages reached the record, while the dialog is up.
        auto *timer = new QTimer(dialog);
        QObject::connect(timer, &QTimer::timeout, dialog, [&, dialog] {
            if (running.unit.GetSourceFileSize() != 3)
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
