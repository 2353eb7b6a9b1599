// The document kind's resource card, tree row and info dialog, with the sizes
// the main program passes; the program's pictures are read from its folder.
#include "HShowWpsInfoDialog.h"
#include "HWpsItemTreeListWidgetPlugin.h"
#include "HWpsItemWidgetPlugin.h"

#include "DocumentFixtures.h"
#include "ResourceCardSizes.h"
#include "TestEnvironment.h"

#include "resources/HWpsResourceFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

#include <gtest/gtest.h>

using DocumentFixtures::Record;
using DocumentFixtures::UrlCatcher;
using DocumentFixtures::WriteFile;
using Lumo::HWpsResourceFile;

namespace {

using namespace ResourceCardSizes;

// A record whose thumbnail is still to be made from its first page `page`.
HWpsResourceFile PageRecord(int subType, const QString &page)
{
    // The thumbnail path is only named here and no file is written to it, so a thumbnail found
    // there later was made by a card's Init.
    HWpsResourceFile record = Record(subType);
    record.name = "Quarterly report";
    record.fileDes = "/r/report.lmpr";
    record.data.file = page;
    record.data.thumbnail = TestEnvironment::TempRoot() + "/thumb-" + record.id + ".png";
    return record;
}

// Saves a white portrait page of 600 x 800 below the temporary root and returns its path. A name
// used twice overwrites the first page, so tests pick their own names.
QString WritePage(const QString &name)
{
    const QString path = TestEnvironment::TempRoot() + "/" + name;
    QImage page(600, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.save(path);
    return path;
}

// Searches all descendants by object name. It returns null when no such label exists and callers
// dereference the result at once, so renaming a widget in the card or dialog crashes these tests
// instead of failing an expectation.
QLabel *Label(QWidget &widget, const char *name)
{
    return widget.findChild<QLabel *>(name);
}

QToolButton *Button(QWidget &widget, const char *name)
{
    return widget.findChild<QToolButton *>(name);
}

// Collects the menu entries that carry the info entry's translation key. The key is a property and
// stays the same in every language, unlike the shown text, and the number of matches tells whether
// the menu was filled more than once. The card must already own a QMenu.
QList<QAction *> InfoEntries(QWidget &card)
{
    QList<QAction *> entries;
    for (QAction *action : card.findChild<QMenu *>()->actions()) {
        if (action->property("HImgItemWidgetPluginTrKey").toString() == "Show Image Info")
            entries << action;
    }
    return entries;
}

// Finds the first entry by its shown text, so it works only while no translation is installed.
// Without a match it returns null.
QAction *MenuEntry(QWidget &card, const QString &text)
{
    for (QAction *action : card.findChild<QMenu *>()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Translates every text, as a language whose catalogue has them all would.
class EveryTextTranslator : public QTranslator
{
public:
    // Context and source text are ignored, so whatever goes through translation reads
    // "translated". A text that still shows its source wording was therefore never sent through
    // it.
    QString translate(const char *, const char *, const char *, int) const override
    {
        return QStringLiteral("translated");
    }
    // QTranslator counts as empty until a catalogue is loaded, and Qt reports installing an empty
    // translator as a failure. This one has no catalogue, so it has to say otherwise.
    bool isEmpty() const override { return false; }
};

} // namespace

// Runs a first Init on a real page and on a text file named like a picture. The second file exists
// and has the right suffix, so only reading its content can fail; the card then writes no
// thumbnail and stays at "Loading".
TEST(HWpsItemWidgetPlugin, MakesTheThumbnailFromThePageOrKeepsLoading)
{
    const struct {
        QString page;
        bool written;
    } cases[] = {{WritePage("page-1.png"), true}, {WriteFile("notes.png", "plain words, no picture"), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        HWpsResourceFile record = PageRecord(3, c.page);
        HWpsItemWidgetPlugin card;
        card.Init(&record, CardSize, ThumbnailSize, ThirdSize, true);
        EXPECT_EQ(QFile::exists(record.data.thumbnail), c.written);
        if (c.written) {
            // The page is 600 x 800, yet the file on disk has exactly the size passed to Init: the
            // card scales before it saves.
            EXPECT_EQ(QImage(record.data.thumbnail).size(), ThumbnailSize);
        }
        QLabel *label = Label(card, "label");
        // The label holds either a picture or a text, so a null pixmap goes together with the
        // "Loading" text checked next.
        EXPECT_EQ(label->pixmap(Qt::ReturnByValue).isNull(), !c.written);
        if (!c.written) {
            EXPECT_EQ(label->text(), "Loading") << "never \"Load Failed!\" on a document card";
        }
        EXPECT_EQ(card.size(), CardSize);
        EXPECT_EQ(card.objectName(), "HWpsItemWidgetPlugin");
    }
}

// Plays a conversion that finishes after the card was built. The card keeps the record of the
// first Init; a second Init with false as last argument copies the page list, page, thumbnail
// path, width and height into it and shows the new page. Deleting goes by the kept record, while
// editing hands out the record passed last.
TEST(HWpsItemWidgetPlugin, ALaterInitRefreshesTheKeptRecordWithoutConnectingAgain)
{
    // This text file stands where the page will be, so the first Init ends at "Loading" and the
    // picture seen later can only come from the second Init.
    HWpsResourceFile kept = PageRecord(0, WriteFile("pending.png", "no page yet"));
    HWpsItemWidgetPlugin card;
    card.Init(&kept, CardSize, ThumbnailSize, ThirdSize, true);
    EXPECT_EQ(Label(card, "label")->text(), "Loading");

    HWpsResourceFile converted = PageRecord(0, WritePage("converted-1.png"));
    // Name and description file differ on purpose: neither may reach the kept record, and the
    // delete signal below tells the two records apart by the file.
    converted.name = "Another name";
    converted.fileDes = "/r/other.lmpr";
    converted.data.files = QStringList{converted.data.file, WritePage("converted-2.png")};
    converted.data.resolutionWidth = 600;
    converted.data.resolutionHeight = 800;
    card.Init(&converted, CardSize, ThumbnailSize, ThirdSize, false);

    EXPECT_EQ(kept.data.files, converted.data.files);
    EXPECT_EQ(kept.data.file, converted.data.file);
    EXPECT_EQ(kept.data.thumbnail, converted.data.thumbnail);
    EXPECT_EQ(kept.data.resolutionWidth, 600);
    EXPECT_EQ(kept.data.resolutionHeight, 800);
    EXPECT_EQ(kept.name, "Quarterly report") << "only the five fields are copied";
    EXPECT_EQ(Label(card, "labelName")->toolTip(), "Quarterly report");
    EXPECT_FALSE(Label(card, "label")->pixmap(Qt::ReturnByValue).isNull()) << "the new first page is shown";
    EXPECT_EQ(card.contextMenuPolicy(), Qt::CustomContextMenu);

    // Had the second Init set up the menu and the buttons again, there would be two info entries
    // here, and one click would emit the delete signal twice.
    EXPECT_EQ(InfoEntries(card).size(), 1);
    QSignalSpy deletes(&card, &IHResourceView::DeleteResourceSignal);
    Button(card, "toolButtonDelete")->click();
    ASSERT_EQ(deletes.count(), 1);
    EXPECT_EQ(deletes.first().first().toString(), "/r/report.lmpr") << "the kept record's file";

    // The pointers are collected with their type because the test asks which of the two records is
    // handed over, not just how often the signal comes.
    QList<Lumo::IHResourceFile *> edits;
    QObject::connect(&card, &IHResourceView::EditResourceSignal,
                     [&edits](Lumo::IHResourceFile *edited) { edits.append(edited); });
    Button(card, "toolButtonEdit")->click();
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits.first(), &converted) << "the record of the latest Init";
}

// No Init has run, so the button is already connected by the constructor or does nothing; either
// way a click must survive the missing record and must not send an empty path.
TEST(HWpsItemWidgetPlugin, DeleteOnACardWithoutRecordEmitsNothing)
{
    HWpsItemWidgetPlugin card;
    QSignalSpy deletes(&card, &IHResourceView::DeleteResourceSignal);
    Button(card, "toolButtonDelete")->click();
    EXPECT_EQ(deletes.count(), 0);
}

// On a spreadsheet card, sub-type 1, the edit button and the menu's Edit take different routes:
// the button opens the file through the desktop, the menu emits the signal. The opened addresses
// are collected by the catcher, whose count must stay at 1 after the script is tried.
TEST(HWpsItemWidgetPlugin, SpreadsheetEditButtonOpensOnlyARealSpreadsheet)
{
    UrlCatcher catcher;
    const QString sheet = WriteFile("figures.xlsx", "PK spreadsheet");
    HWpsResourceFile record = Record(1, sheet);
    HWpsItemWidgetPlugin card;
    card.Init(&record, CardSize, ThumbnailSize, ThirdSize, true);
    QSignalSpy edits(&card, &IHResourceView::EditResourceSignal);
    Button(card, "toolButtonEdit")->click();
    ASSERT_EQ(catcher.opened.size(), 1);
    // The opened address has its symbolic links resolved, so the expected path is made canonical
    // too. Otherwise a temporary root behind a link would fail the comparison.
    EXPECT_EQ(catcher.opened.first().toLocalFile(), QFileInfo(sheet).canonicalFilePath());
    EXPECT_EQ(edits.count(), 0) << "the button opens the spreadsheet instead";

    MenuEntry(card, "Edit")->trigger();
    EXPECT_EQ(edits.count(), 1) << "the menu's Edit still asks the host";

    const QString script = WriteFile("figures.sh", "#!/bin/sh\necho crafted\n");
    // With the execute bit set the script could really be started, so the refusal cannot be
    // explained by missing permissions.
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    HWpsResourceFile crafted = Record(1, script);
    HWpsItemWidgetPlugin other;
    other.Init(&crafted, CardSize, ThumbnailSize, ThirdSize, true);
    Button(other, "toolButtonEdit")->click();
    EXPECT_EQ(catcher.opened.size(), 1) << "a script is never handed to the desktop";
    // The refusal is logged with the path. This tells a deliberate refusal from a click that
    // simply did nothing.
    EXPECT_TRUE(TestEnvironment::ModuleLog("Zonekit").contains("Refused to open " + script));
}

// Each sub-type is given a row whose thumbnail file does not exist, so the row falls back to the
// icon of its type. The type texts must stay as listed even while every translated text reads
// "translated". Sub-types 2 and 3 share one icon, and 5 has an icon but no type text.
TEST(HWpsItemTreeListWidgetPlugin, TypeTextAndIconBySubType)
{
    // The icon paths start with "./images/new/", so both the row's lookup and the exists check
    // below depend on the current folder.
    QDir::setCurrent(TestEnvironment::AppDir()); // the program runs from its folder
    EveryTextTranslator everyLanguage;
    QCoreApplication::installTranslator(&everyLanguage);
    const struct {
        int subType;
        const char *type; // column 3; empty: left as it was
        const char *icon;
    } cases[] = {
        {0, "Word", "resources_type_word.svg"},     {1, "Excel", "resources_type_excel.svg"},
        {2, "PPT", "resources_type_pdf.svg"},       {3, "PDF", "resources_type_pdf.svg"},
        {5, "", "resources_type_weather.svg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.subType);
        HWpsResourceFile record = Record(c.subType);
        record.name = "Quarterly report";
        record.data.thumbnail = TestEnvironment::TempRoot() + "/no-page-yet.png";
        QTreeWidget tree;
        QTreeWidgetItem item(&tree);
        // A text set beforehand separates a column left alone from one that was cleared, which
        // matters for sub-type 5.
        item.setText(3, "as it was");
        Lumo::HWpsItemTreeListWidgetPlugin row;
        row.Init(&record, &tree, &item, CardSize, ThumbnailSize, ThirdSize, true);
        EXPECT_EQ(item.text(1), "Quarterly report");
        EXPECT_EQ(item.text(2), "400*300");
        // An empty type string has the terminating zero as its first character, so *c.type is
        // false and the earlier text is expected.
        EXPECT_EQ(item.text(3), *c.type ? QString(c.type) : QString("as it was"));
        const QString icon = QString("./images/new/") + c.icon;
        EXPECT_EQ(row.GetThumbnail(), icon);
        // The fallback is written back into the record as well, so whoever reads the record after
        // the row's Init gets the icon path and not the missing page.
        EXPECT_EQ(record.data.thumbnail, icon) << "in memory";
        EXPECT_TRUE(QFile::exists(icon));
        EXPECT_EQ(row.GetTreeListWidget(), &item);
    }
    QCoreApplication::removeTranslator(&everyLanguage);
}

// When the recorded thumbnail exists, the row keeps its path and uses no type icon. Column 2 joins
// the recorded width and height as they are, so an unknown size shows as "0*0" and not as blank.
TEST(HWpsItemTreeListWidgetPlugin, AnExistingPageThumbnailStandsForTheRow)
{
    const struct {
        int width, height;
        const char *size;
    } cases[] = {{1920, 1080, "1920*1080"}, {0, 0, "0*0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        HWpsResourceFile record = Record(0);
        record.data.resolutionWidth = c.width;
        record.data.resolutionHeight = c.height;
        const QString page = record.data.thumbnail;
        QTreeWidget tree;
        QTreeWidgetItem item(&tree);
        Lumo::HWpsItemTreeListWidgetPlugin row;
        row.Init(&record, &tree, &item, CardSize, ThumbnailSize, ThirdSize, true);
        EXPECT_EQ(item.text(2), c.size);
        EXPECT_EQ(row.GetThumbnail(), page);
    }

    // Without a tree and an item, Init does nothing visible: even the thumbnail stays empty,
    // although this record has one.
    HWpsResourceFile record = Record(0);
    Lumo::HWpsItemTreeListWidgetPlugin row;
    row.Init(&record, nullptr, nullptr, CardSize, ThumbnailSize, ThirdSize, true);
    EXPECT_EQ(row.GetTreeListWidget(), nullptr);
    EXPECT_TRUE(row.GetThumbnail().isEmpty());
}

// A record with its codec filled in is shown as recorded; one without is probed from its file, and
// the probe's result replaces the recorded size.
TEST(HShowWpsInfoDialog, ShowsTheRecordOrProbesItsFile)
{
    HWpsResourceFile known = Record(0, WritePage("known.png"));
    known.data.codecFormat = "as recorded";
    HShowWpsInfoDialog dialog;
    dialog.InitResourceInfo(&known);
    EXPECT_EQ(dialog.objectName(), "HShowWpsInfoDialog");
    EXPECT_EQ(dialog.windowTitle(), "document Info");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(Label(dialog, "labelCodec")->text(), "as recorded");
    // The page on disk is 600 x 800, so 400 * 300 can only come from the record.
    EXPECT_EQ(Label(dialog, "labelResolution")->text(), "400 * 300");

    HWpsResourceFile unreadable = Record(0, WriteFile("letter.docx", "not a picture"));
    HShowWpsInfoDialog probing;
    probing.InitResourceInfo(&unreadable);
    // An invalid QSize is -1 by -1, and this is what shows for a file that cannot be read as a
    // picture.
    EXPECT_EQ(Label(probing, "labelResolution")->text(), "-1 * -1");
}
