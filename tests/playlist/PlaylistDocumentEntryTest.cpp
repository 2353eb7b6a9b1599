// A playlist's office document entries drawn on the software device: the pages
// of the document's latest conversion, one page at a time over the entry's
// time or passed in page order by its move, each whole at its own proportions.
#include "AreaRenderFixtures.h"
#include "AreaUnitFixtures.h"
#include "DocumentFixtures.h"
#include "PlaylistFixtures.h"
#include "TestEnvironment.h"

#include "HPlayingListAreaStateModel.h"

#include "resources/HWpsResourceFile.h"

#include <HRWLock.h>
#include <HSysConfigInfo.h>
#include <HTools.h>
#include <QFile>
#include <QImageReader>
#include <QUuid>

#include <gtest/gtest.h>

using namespace AreaRenderFixtures;
using namespace PlaylistFixtures;
using UploadProbe::Eventually;

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
constexpr qint64 kStartNs = 9'000'000 * kNsPerMs;
constexpr int kWeekMs = 604'800'000;
constexpr int kLeft = 10;
constexpr int kTop = 10;

// The resource's pages of a conversion of the PDF into pages of at most `size`;
// empty when they do not come.
QStringList Converted(const QString &pdf, const QString &resourceId, QSize size)
{
    const int task = Lumo::HTools::parseFileTask(nullptr, pdf, TestEnvironment::TempRoot() + "/pages", resourceId,
                                                 size, -1);
    if (!Eventually([&] { return Lumo::HTools::ConversionEnded(task); }))
        return {};
    return Lumo::HTools::getImages(nullptr, resourceId);
}

class PlaylistDocumentEntry : public ::testing::Test {
protected:
    // A portrait, a landscape and a wide page, each filled with its own colour,
    // converted as the library converts a PDF; made once.
    static void SetUpTestSuite()
    {
        const QString pdf = DocumentFixtures::WritePdf(TestEnvironment::TempRoot() + "/mixed.pdf", Layout());
        pages = Converted(pdf, QUuid::createUuid().toString(QUuid::WithoutBraces), QSize(90, 90));
        for (const QString &page : pages)
            cell = cell.expandedTo(QImageReader(page).size());
    }

    static QList<DocumentFixtures::Page> Layout()
    {
        return {{{200, 300}, Qt::red}, {{300, 200}, Qt::green}, {{300, 100}, Qt::blue}};
    }

    // A list of the entries on the bench, over one page's size, started as the engine starts it.
    std::unique_ptr<Unit> Started(const QList<Entry> &entries)
    {
        auto unit = std::make_unique<Unit>(1, QFile::encodeName(WritePlaylist(entries)).constData(),
                                           FakeFactory(std::make_shared<PlayerLog>()));
        if (!unit->Init(std::make_shared<Lumo::HSysConfigInfo>(), 1920, 1080, bench.canvas.device(),
                        bench.canvas.context(), std::make_shared<Lumo::HRWLock>(), 500))
            return nullptr;
        DirectX::XMFLOAT4X4 corners = Corners(kLeft, kTop, kLeft + cell.width(), kTop + cell.height());
        unit->UpdateAreaSize(&corners, true, false);
        UploadProbe::StartAsTheEngineDoes(*unit);
        return unit;
    }

    // The frame of the list at `ms` after its start.
    QImage FrameAt(Unit &unit, qint64 ms)
    {
        const qint64 ns = kStartNs + ms * kNsPerMs;
        clock.Set(ns);
        unit.UpdateFrameTime(ns);
        bench.canvas.setTime(int((ns / kNsPerMs) % kWeekMs));
        bench.canvas.clear(0, 0, 0, 1);
        static_cast<Lumo::IHD3DAreaUnitBase &>(unit).Render(bench.indexBuffers, false);
        return bench.canvas.frame();
    }

    // Where page i shows whole in the area: fitted into one page's size, centred.
    static QRect PageBox(int i)
    {
        const QSize fitted = QImageReader(pages[i]).size().scaled(cell, Qt::KeepAspectRatio);
        return QRect(QPoint(kLeft + (cell.width() - fitted.width()) / 2, kTop + (cell.height() - fitted.height()) / 2),
                     fitted);
    }

    // Frames at `ms` until page i shows whole and alone, as the pages come up on the texture thread.
    ::testing::AssertionResult ShowsOnlyPage(Unit &unit, qint64 ms, int i)
    {
        QImage frame;
        const auto alone = [&] {
            for (int other = 0; other < pages.size(); ++other) {
                if (other != i && !BoxNear(frame, Layout()[other].colour).isEmpty())
                    return false;
            }
            return true;
        };
        if (Eventually([&] {
                frame = FrameAt(unit, ms);
                return EdgesWithin(BoxNear(frame, Layout()[i].colour), PageBox(i), 1) && alone();
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "at " << ms << " ms page " << i + 1 << " shows over "
                                             << Text(BoxNear(frame, Layout()[i].colour)) << ", not "
                                             << Text(PageBox(i)) << (alone() ? "" : ", beside another page");
    }

    static QStringList pages;
    static QSize cell;
    AreaUnitFixtures::FakeClock clock{kStartNs};
    Bench bench{120, 120};
};

QStringList PlaylistDocumentEntry::pages;
QSize PlaylistDocumentEntry::cell;

} // namespace

TEST_F(PlaylistDocumentEntry, ShowsItsPagesOneAtATimeInOrderOverTheEntrysTime)
{
    ASSERT_EQ(pages.size(), 3);
    auto unit = Started({{WriteDocumentEntry(pages, 0), 3000}});
    ASSERT_TRUE(unit);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ShowsOnlyPage(*unit, 500 + 1000 * i, i));
}

TEST_F(PlaylistDocumentEntry, AMoveBringsEachPageInOrderOverTheAreaWhole)
{
    ASSERT_EQ(pages.size(), 3);
    auto unit = Started({{WriteDocumentEntry(pages, 1), 60000}});
    ASSERT_TRUE(unit);
    ASSERT_TRUE(ShowsOnlyPage(*unit, 0, 0));
    // One pass of the move goes over the three pages.
    const int period = unit->BlockCopy().period;
    for (int i = 1; i < 3; ++i) {
        const QImage frame = FrameAt(*unit, period * i / 3);
        const QColor middle = frame.pixelColor(PageBox(i).center());
        EXPECT_TRUE(Near(middle, Layout()[i].colour)) << "page " << i + 1 << " shows " << qPrintable(middle.name());
    }
}

// The document is converted again while the list plays, and its record still
// names the pages before: from the entry's next pass the list plays the new ones.
TEST_F(PlaylistDocumentEntry, PlaysThePagesOfTheLatestConversionFromItsNextPass)
{
    const QString entry = WriteDocumentEntry({WritePicture(QSize(60, 40), Qt::blue), WritePicture(QSize(60, 40), Qt::green)}, 0);
    Lumo::HWpsResourceFile record;
    ASSERT_TRUE(record.Load(entry));
    auto unit = Started({{entry, 5000}, {WritePictureEntry(WritePicture(QSize(8, 8), Qt::red)), 5000}});
    ASSERT_TRUE(unit);
    ASSERT_TRUE(Eventually([&] { return unit->GetAreaTexSize().cx == 120; }));

    const QString pdf = DocumentFixtures::WritePdf(TestEnvironment::TempRoot() + "/replaced.pdf", 3);
    const QStringList fresh = Converted(pdf, record.id, QSize(60, 40));
    ASSERT_EQ(fresh.size(), 3);
    const QSize page = QImageReader(fresh.first()).size();
    unit->PlayNext();
    unit->PlayNext();
    EXPECT_TRUE(Eventually([&] { return unit->GetAreaTexSize().cx == 3 * page.width(); }))
        << "the strip is " << unit->GetAreaTexSize().cx << " pixels wide";
    // The entry's row follows: the list's state names the first page it shows.
    QString named;
    EXPECT_TRUE(Eventually([&] {
        named = static_cast<HPlayingListAreaStateModel *>(unit->GetState())->itemThumbnails.value(0);
        return named == fresh.first();
    })) << "the state names " << named.toStdString();
    unit->ExitUpdateTextrueThread();
}
