// Office documents turned into pages by the conversion service, the engine's
// reload of a resource, and an image resource's optimised copy.
#include "ResourceLibraryFixture.h"

#include "HD3DProject.h"

#include "ChineseCatalogues.h"
#include "DocumentFixtures.h"
#include "HDocumentConverter.h"
#include "HDocumentPageFiles.h"
#include "HLanguageHelper.h"
#include "HResourceFile.h"
#include "HTools.h"
#include "HWpsFile.h"
#include "ImageResizer.h"
#include "MainWindow.h"
#include "MissingFilesNotice.h"
#include "ModalDialogs.h"
#include "OrientedJpeg.h"
#include "QtPrinters.h"
#include "ResourceLibrary.h"
#include "TestEnvironment.h"

#include "resources/HImageResourceFile.h"
#include "resources/HWpsResourceFile.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "TestPatience.h"
#include "area/IHD3DAreaUnitBase.h"
#include "IHAreaStateModel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Lumo::HWpsFileLists Pages(const QStringList &paths)
{
    Lumo::HWpsFileLists lists;
    for (const QString &path : paths) {
        auto page = QSharedPointer<Lumo::HWpsFile>::create();
        page->path = path;
        lists.first << page;
    }
    return lists;
}

class DocumentsTest : public ResourceLibraryTest
{
protected:
    // The entries kept for the next project are ours until a project takes them.
    ~DocumentsTest() override { qDeleteAll(entries); }

    void SetUp() override
    {
        ResourceLibraryTest::SetUp();
        window = MakeWindow(PluginFolder({{Docmod, "Docmod.so"}, {Picturemod, "Picturemod.so"}}));
        local = window->Members().resourcePages[ResourcePage::Local].tree;
    }

    // A resource of the file in the open project's local library, shown in the
    // local tree once `meanwhile` has run.
    QString Add(const QString &file, const std::function<void()> &meanwhile = {})
    {
        const QString made = library->CreateResourceFileFromPath(file);
        EXPECT_FALSE(made.isEmpty()) << file.toStdString();
        if (meanwhile)
            meanwhile();
        entries << new Lumo::HResourceFile(made);
        OpenProjectWith(*window, entries);
        window->RefreshLocalResListSlot();
        entries.clear();
        for (int index = 0; index < local->topLevelItemCount(); ++index)
            entries << new Lumo::HResourceFile(RecordOf(local->topLevelItem(index))->fileDes);
        return made;
    }

    // The program started again on the open project, its library not yet filled.
    void Restart()
    {
        const QString project = window->Members().projectInfo.projectFile;
        window = MakeWindow(PluginFolder({{Docmod, "Docmod.so"}, {Picturemod, "Picturemod.so"}}));
        local = window->Members().resourcePages[ResourcePage::Local].tree;
        window->Members().projectInfo.projectFile = project;
    }

    QTreeWidgetItem *EntryOf(const QString &lmprPath) const
    {
        return library->FindItemByFile(local, lmprPath);
    }

    std::unique_ptr<MainWindow> window;
    QTreeWidget *local = nullptr;
    QList<Lumo::HResourceItem *> entries;
};

// Answers every resize at once, inside the call, before any event loop runs.
class AtOnceResizer : public Lumo::ImageResizer
{
public:
    void resizeImage(const QString &source, const QString &target, const QSize &, const QSize &targetSize) override
    {
        QImage(source).scaled(targetSize).save(target);
        emit resizeFinished(true, target);
    }
};

// Sets the size in the optimisation dialog and accepts it; keeps the offered ranges.
ModalDialogs::Closer OptimisingTo(const QSize &size, QString *ranges)
{
    return ModalDialogs::Closer([size, ranges](QDialog *dialog) {
        auto *width = dialog->findChild<QSpinBox *>("widthSpinBox");
        auto *height = dialog->findChild<QSpinBox *>("heightSpinBox");
        if (!width) { // a message box
            dialog->findChild<QPushButton *>("messageButton1")->click();
            return;
        }
        *ranges = QString("%1..%2 %3..%4").arg(width->minimum()).arg(width->maximum()).arg(height->minimum()).arg(height->maximum());
        width->setValue(size.width());
        height->setValue(size.height());
        dialog->findChild<QToolButton *>("pushButtonOK")->click();
    });
}

// How an area plays the resource file: its texture size, the length of one
// pass of its effect and its playing time, as the area unit takes them from
// the file.
QString HowAnAreaPlays(const QString &lmpr)
{
    struct Unit : Lumo::IHD3DAreaUnitBase {
        using IHD3DAreaUnitBase::IHD3DAreaUnitBase;
        QString Timing()
        {
            std::lock_guard<std::recursive_mutex> guard(timingLock);
            return QString("texture %1*%2, pass %3 ms, playing %4 ms")
                .arg(cbItemFrame.textureWidth)
                .arg(cbItemFrame.textureHeight)
                .arg(effectPeriod / 1000000)
                .arg(GetState()->playingTime);
        }
    } unit(1, QFile::encodeName(lmpr).constData());
    unit.ParseFile(lmpr);
    return unit.Timing();
}

} // namespace

TEST_F(DocumentsTest, AConvertedDocumentsPagesGoIntoItsResourceFile)
{
    const QString pdf = DocumentFixtures::WritePdf(MediaFolder() + "two.pdf", 2);
    const QString docx = DocumentFixtures::WriteTwoPageDocx(MediaFolder());
    ASSERT_TRUE(QFile::exists(docx));
    // LibreOffice's own run is the converter's test: here a stand-in gives the
    // document's PDF at once.
    const QString office = DocumentFixtures::WriteOfficeStandIn(TestEnvironment::TempRoot(), pdf);
    ASSERT_FALSE(office.isEmpty());
    Lumo::HDocumentConverter *converter = Lumo::HDocumentConverter::Instance();
    // The converter is the program's: the tests after this one find its own office program.
    const auto putBack = qScopeGuard([converter, kept = converter->OfficeProgram()] {
        converter->SetOfficeProgram(kept);
    });
    converter->SetOfficeProgram(office);
    for (const QString &document : {pdf, docx}) {
        SCOPED_TRACE(document.toStdString());
        const QString made = Add(document);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Stored(made).data.files.size() == 2; }, TestPatience::EffectMs));
        const Lumo::IHResourceFile stored = Stored(made);
        const QStringList pages = stored.data.files;
        EXPECT_TRUE(pages[0].startsWith(Lumo::HTools::DocumentPagesFolder() + "/" + stored.id + "/"));
        EXPECT_EQ(Lumo::HTools::getImages(nullptr, stored.id), pages); // first page first
        EXPECT_EQ(stored.data.file, pages[0]);
        EXPECT_EQ(stored.data.thumbnail, pages[0]);
        const QSize first = QImageReader(pages[0]).size();
        EXPECT_EQ(QSize(stored.data.resolutionWidth, stored.data.resolutionHeight), first);
        EXPECT_EQ(EntryOf(made)->text(2), QString("%1*%2").arg(first.width()).arg(first.height()));
        EXPECT_TRUE(Sent().contains(QString("SendCommand(4,%1,%2,\"\")").arg(stored.id, made)));
    }
}

// A PDF of portrait, landscape, portrait and wide pages: the library gives it,
// and so an area made from it, the cell each page is fitted into (the widest
// page's width by the tallest page's height), not its first page's size.
TEST_F(DocumentsTest, ADocumentOfMixedPageSizesIsSizedToTheCellOfItsPages)
{
    const QString pdf = DocumentFixtures::WritePdf(
        MediaFolder() + "mixed.pdf",
        {{{200, 300}, Qt::red}, {{300, 200}, Qt::green}, {{200, 300}, Qt::blue}, {{400, 100}, Qt::yellow}});
    const QString made = Add(pdf);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Stored(made).data.files.size() == 4; }, TestPatience::EffectMs));
    const Lumo::IHResourceFile stored = Stored(made);
    QSize cell(0, 0);
    for (const QString &page : stored.data.files)
        cell = cell.expandedTo(QImageReader(page).size());
    ASSERT_NE(cell, QImageReader(stored.data.files.first()).size()) << "no page is as wide and as tall as all";
    EXPECT_EQ(QSize(stored.data.resolutionWidth, stored.data.resolutionHeight), cell);
    EXPECT_EQ(EntryOf(made)->text(2), QString("%1*%2").arg(cell.width()).arg(cell.height()));
    EXPECT_TRUE(HowAnAreaPlays(made).startsWith(QString("texture %1*%2,").arg(cell.width()).arg(cell.height())))
        << HowAnAreaPlays(made).toStdString();
}

TEST_F(DocumentsTest, ReportsChangeOnlyAResourceThatIsThereAndTheLaterOneDecides)
{
    const QString made = Add(DocumentFixtures::WritePdf(MediaFolder() + "reported.pdf", 1));
    const QString id = Stored(made).id;
    ASSERT_TRUE(QTest::qWaitFor([&] { return Stored(made).data.files.size() == 1; }, TestPatience::EffectMs));
    const QString first = WritePicture("first.png", QSize(40, 30));
    const QString second = WritePicture("second.png", QSize(60, 20));
    const QString third = WritePicture("third.png", QSize(30, 30));

    const QByteArray before = Bytes(made);
    window->ParseDataFinish(id, 7, Pages({}));
    EXPECT_EQ(Bytes(made), before);
    EXPECT_TRUE(TestEnvironment::ModuleLog("app_tests").contains("gave no pages"));
    EXPECT_TRUE(TestEnvironment::ModuleLog("app_tests").contains(made));

    window->ParseDataFinish(id, 8, Pages({first, second}));
    window->ParseDataFinish(id, 9, Pages({third}));
    EXPECT_EQ(Stored(made).data.files, QStringList{third});
    EXPECT_EQ(EntryOf(made)->text(2), "30*30");

    library->RemoveResourceItem(local, RecordOf(EntryOf(made)).data(), EntryOf(made), true);
    doubles.calls.clear();
    window->ParseDataFinish(id, 10, Pages({first}));
    EXPECT_FALSE(QFile::exists(made));
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(DocumentsTest, TheEnginesReloadRewritesOnlyADocument)
{
    const QString image = Add(WritePicture("reloaded.png"));
    const QByteArray before = Bytes(image);
    window->Members().projectModified = false;
    window->ReloadResource(Stored(image).id, image);
    EXPECT_EQ(Bytes(image), before);
    EXPECT_TRUE(window->Members().projectModified);

    const QString document = Add(DocumentFixtures::WritePdf(MediaFolder() + "reloaded.pdf", 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Stored(document).data.files.size() == 1; }, TestPatience::EffectMs));
    const QString pagesBefore = Stored(document).data.files.first();
    window->ReloadResource(Stored(document).id, document);
    // The new conversion's pages replace the earlier ones.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Stored(document).data.files.value(0) != pagesBefore; },
                                TestPatience::EffectMs));
}

TEST_F(DocumentsTest, AnOptimisedCopyIsMadeAtTheChosenSizeAndRecorded)
{
    const QString made = Add(WritePicture("photo.jpg", QSize(1920, 1080)));
    const Lumo::IHResourceFile stored = Stored(made);
    ASSERT_TRUE(stored.data.url.startsWith('"'));
    QTreeWidgetItem *entry = EntryOf(made);
    window->Members().projectModified = false;
    // The copy stands in for the picture: the area plays it as it played the source.
    const QString played = HowAnAreaPlays(made);
    QString ranges;
    {
        auto dialogs = OptimisingTo(QSize(800, 450), &ranges);
        library->OptimizeImageResource(entry);
        EXPECT_EQ(dialogs.Seen(), QStringList{"HImageOptimization"});
    }
    EXPECT_EQ(ranges, "20..1920 10..1080");
    const QString copy = Lumo::HTools::AppConfigLocation() + "/resource/image/" + stored.id + ".jpg";
    EXPECT_EQ(QImageReader(copy).size(), QSize(800, 450));
    Lumo::HImageResourceFile image;
    ASSERT_TRUE(image.Load(made));
    EXPECT_EQ(image.data.optimizePath, copy);
    EXPECT_EQ(image.data.url, MediaFolder() + "photo.jpg");
    EXPECT_EQ(entry->text(2), "800*450");
    EXPECT_TRUE(window->Members().projectModified);
    EXPECT_EQ(Sent(), QStringList{QString("SendCommand(4,%1,%2,\"\")").arg(stored.id, made)});
    // The row shows the size that plays when the tree is filled again, after a
    // language switch and in a new run of the program.
    const auto rowAfterRefills = [&] {
        QStringList rows;
        window->RefreshLocalResListSlot();
        rows << EntryOf(made)->text(2);
        // The switch fills the trees from the project as last saved.
        const QString project = window->Members().projectInfo.projectFile;
        EXPECT_TRUE(window->Members().savedProject->Load(project));
        window->LanguageChangedSlot("en");
        rows << EntryOf(made)->text(2);
        window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
        local = window->Members().resourcePages[ResourcePage::Local].tree;
        window->Members().projectInfo.projectFile = project;
        window->RefreshLocalResListSlot();
        rows << EntryOf(made)->text(2);
        return rows;
    };
    EXPECT_EQ(rowAfterRefills(), (QStringList{"800*450", "800*450", "800*450"}));
    EXPECT_EQ(HowAnAreaPlays(made).toStdString(), played.toStdString());

    // Cancelling shows the source size again; the copy stays on disk.
    entry = EntryOf(made);
    library->CancelImageOptimization(entry, image);
    Lumo::HImageResourceFile cancelled;
    ASSERT_TRUE(cancelled.Load(made));
    EXPECT_TRUE(cancelled.data.optimizePath.isEmpty());
    EXPECT_EQ(entry->text(2), "1920*1080");
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(rowAfterRefills(), (QStringList{"1920*1080", "1920*1080", "1920*1080"}));
    EXPECT_EQ(HowAnAreaPlays(made).toStdString(), played.toStdString());
}

// A portrait phone photo stored on its side: listed, offered and copied upright.
TEST_F(DocumentsTest, APhonePhotoIsListedAndOptimisedUpright)
{
    const QString photo = MediaFolder() + "IMG_0002.JPG";
    ASSERT_TRUE(OrientedJpeg::Write(photo, QSize(900, 600), 6));
    const QString made = Add(photo);
    QTreeWidgetItem *entry = EntryOf(made);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(2), "600*900");
    QString ranges;
    {
        auto dialogs = OptimisingTo(QSize(300, 450), &ranges);
        library->OptimizeImageResource(entry);
        EXPECT_EQ(dialogs.Seen(), QStringList{"HImageOptimization"});
    }
    EXPECT_EQ(ranges, "20..600 10..900");
    const QImage copy(Lumo::HTools::AppConfigLocation() + "/resource/image/" + Stored(made).id + ".JPG");
    ASSERT_EQ(copy.size(), QSize(300, 450));
    // The stored top left is seen at the top right.
    EXPECT_EQ(OrientedJpeg::CornerOf(copy.pixelColor(290, 10)), 0);
    Lumo::HImageResourceFile image;
    ASSERT_TRUE(image.Load(made));
    library->CancelImageOptimization(EntryOf(made), image);
    EXPECT_EQ(EntryOf(made)->text(2), "600*900");
}

// An earlier build wrote the copy's size into the record's resolution, so the
// picture played on a smaller texture with a shorter pass. Optimising again or
// cancelling writes the source's size back: the area plays the source again.
TEST_F(DocumentsTest, OptimiseOrCancelGivesARecordHoldingTheCopysSizeTheSourcesAgain)
{
    struct Case {
        const char *name;
        std::function<void(QTreeWidgetItem *, Lumo::HImageResourceFile &)> act;
        QString row; // after a refill
    };
    const Case cases[] = {
        {"optimise again",
         [this](QTreeWidgetItem *entry, Lumo::HImageResourceFile &) {
             QString ranges;
             auto dialogs = OptimisingTo(QSize(200, 100), &ranges);
             library->OptimizeImageResource(entry);
             EXPECT_EQ(dialogs.Seen(), QStringList{"HImageOptimization"});
         },
         "200*100"},
        {"cancel", [this](QTreeWidgetItem *entry, Lumo::HImageResourceFile &record) {
             library->CancelImageOptimization(entry, record);
         },
         "800*450"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString made = Add(WritePicture(QString("spoilt-%1.jpg").arg(c.name).replace(' ', '-'), QSize(800, 450)));
        const QString played = HowAnAreaPlays(made);
        Lumo::HImageResourceFile spoilt;
        ASSERT_TRUE(spoilt.Load(made));
        spoilt.data.optimizePath = Lumo::HTools::AppConfigLocation() + "/resource/image/" + spoilt.id + ".jpg";
        QDir().mkpath(QFileInfo(spoilt.data.optimizePath).path());
        ASSERT_TRUE(QImage(QSize(200, 100), QImage::Format_RGB32).save(spoilt.data.optimizePath));
        spoilt.data.resolutionWidth = 200;
        spoilt.data.resolutionHeight = 100;
        ASSERT_TRUE(spoilt.Save(made));
        ASSERT_NE(HowAnAreaPlays(made).toStdString(), played.toStdString()) << "the record is spoilt";

        c.act(EntryOf(made), spoilt);
        EXPECT_EQ(HowAnAreaPlays(made).toStdString(), played.toStdString());
        const Lumo::IHResourceFile healed = Stored(made);
        EXPECT_EQ(QSize(healed.data.resolutionWidth, healed.data.resolutionHeight), QSize(800, 450));
        window->RefreshLocalResListSlot();
        EXPECT_EQ(EntryOf(made)->text(2), c.row);
    }
}

TEST_F(DocumentsTest, ALanguageSwitchEitherWayRetranslatesTheNameAndOptimisationDialogsOnceMade)
{
    const QString made = Add(WritePicture("named.png", QSize(64, 36)));
    QTreeWidgetItem *entry = EntryOf(made);
    ASSERT_NE(entry, nullptr);
    QList<QPointer<QDialog>> shown;
    {
        ModalDialogs::Closer cancel([&shown](QDialog *dialog) {
            shown << dialog;
            dialog->reject();
        });
        window->RenameResourceFile(local, entry, RecordOf(entry).data(), QString());
        library->OptimizeImageResource(entry);
        ASSERT_EQ(cancel.Seen(), (QStringList{"HInputResNameDialog", "HImageOptimization"}));
    }
    QPointer<QDialog> name = shown.value(0);
    QPointer<QDialog> optimisation = shown.value(1);
    ASSERT_TRUE(name && optimisation);
    const auto texts = [&] {
        return QStringList{name->findChild<QLabel *>("titleLabel")->text(), name->findChild<QLabel *>("label")->text(),
                           name->findChild<QPushButton *>("pushButtonOk")->text(),
                           optimisation->findChild<QLabel *>("titleLabel")->text()};
    };
    Lumo::HLanguageHelper *language = window->Members().language;
    language->SetTranslationFolder(TestEnvironment::AppDir() + "/translations");
    const bool switched = language->SetLanguage("zh_CN");
    window->LanguageChangedSlot("zh_CN");
    const QStringList chinese = texts();
    language->SetLanguage("en");
    window->LanguageChangedSlot("en");
    const QStringList english = texts();
    ASSERT_TRUE(switched);
    EXPECT_EQ(chinese, (QStringList{QString::fromUtf8("输入资源名称"), QString::fromUtf8("资源名称："),
                                    QString::fromUtf8("确定"), QString::fromUtf8("图片优化")}));
    EXPECT_EQ(english, (QStringList{"Input Resource Name", "Resource Name:", "OK", "Image Optimization"}));
}

namespace {

// Sets one key of a resource file, as a copied or edited file may carry it.
void WriteKey(const QString &lmprPath, const QString &key, const QString &value)
{
    QFile file(lmprPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    json[key] = value;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(json).toJson());
}

QString OptimizePath(const QString &lmprPath)
{
    Lumo::HImageResourceFile image;
    EXPECT_TRUE(image.Load(lmprPath));
    return image.data.optimizePath;
}

} // namespace

TEST_F(DocumentsTest, AnOptimisationThatCannotBeMadeChangesNothing)
{
    struct Case {
        const char *name;
        bool unreadable;   // the source is no picture
        bool targetTaken;  // a folder stands where the copy would go
        bool atOnce;       // the resizer answers inside its call
        QString id;        // written into the resource file when not empty
        QString message;
    };
    const Case cases[] = {
        {"unreadable source", true, false, false, "", "Improper Image Resolution."},
        {"copy not written", false, true, false, "", "Image optimization failed."},
        {"answer before the loop", false, false, true, "", ""},
        // The copy is named after the id: one that is no resource id names none.
        {"id that is no resource id", false, false, false, "../../../escaped", "Image optimization failed."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString picture = WritePicture(QString("case-%1.png").arg(c.name).replace(' ', '-'), QSize(64, 48));
        const QString made = Add(picture);
        const QString id = Stored(made).id;
        if (c.unreadable) {
            QFile file(picture);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a picture");
        }
        if (c.targetTaken)
            QDir().mkpath(Lumo::HTools::AppConfigLocation() + "/resource/image/" + id + ".png");
        if (c.atOnce)
            newResizer = [] { return std::make_unique<AtOnceResizer>(); };
        if (!c.id.isEmpty())
            WriteKey(made, "id", c.id);
        const QByteArray before = Bytes(made);
        QStringList texts;
        QString ranges;
        {
            ModalDialogs::Closer dialogs([&](QDialog *dialog) {
                for (const QLabel *label : dialog->findChildren<QLabel *>())
                    texts << label->text();
                if (auto *ok = dialog->findChild<QToolButton *>("pushButtonOK"))
                    ok->click();
                else
                    dialog->findChild<QPushButton *>("messageButton1")->click();
            });
            library->OptimizeImageResource(EntryOf(made));
        }
        newResizer = nullptr;
        if (c.message.isEmpty()) {
            Lumo::HImageResourceFile image;
            ASSERT_TRUE(image.Load(made));
            EXPECT_FALSE(image.data.optimizePath.isEmpty());
        } else {
            EXPECT_TRUE(texts.contains(c.message)) << texts.join(" | ").toStdString();
            EXPECT_EQ(Bytes(made), before);
            EXPECT_FALSE(QFile::exists(Lumo::HTools::AppConfigLocation() + "/escaped.png"));
        }
    }
}

namespace {

// Lets the test act on the window while the copy is being made, then writes it.
class ResizerWithAnInterlude : public Lumo::ImageResizer
{
public:
    explicit ResizerWithAnInterlude(std::function<void()> interlude)
        : interlude(std::move(interlude))
    {
    }
    void resizeImage(const QString &source, const QString &target, const QSize &, const QSize &targetSize) override
    {
        interlude();
        QImage(source).scaled(targetSize).save(target);
        emit resizeFinished(true, target);
    }

private:
    std::function<void()> interlude;
};

} // namespace

TEST_F(DocumentsTest, WhatTheOperatorDoesWhileTheCopyIsMadeIsRespected)
{
    struct Case {
        const char *name;
        bool deleted; // else the tree is filled again
    };
    for (const Case &c : {Case{"tree filled again", false}, Case{"resource deleted", true}}) {
        SCOPED_TRACE(c.name);
        const QString made = Add(WritePicture(QString("interlude-%1.png").arg(c.deleted), QSize(64, 48)));
        newResizer = [&] {
            return std::make_unique<ResizerWithAnInterlude>([&] {
                if (c.deleted)
                    library->RemoveResourceItem(local, RecordOf(EntryOf(made)).data(), EntryOf(made), true);
                else
                    window->RefreshLocalResListSlot(); // a search text typed meanwhile
            });
        };
        QString ranges;
        {
            auto dialogs = OptimisingTo(QSize(32, 24), &ranges);
            library->OptimizeImageResource(EntryOf(made));
        }
        newResizer = nullptr;
        if (c.deleted) {
            EXPECT_FALSE(QFile::exists(made)); // not written again for a resource that is gone
            EXPECT_FALSE(EntryOf(made));
        } else {
            ASSERT_TRUE(EntryOf(made));
            EXPECT_EQ(EntryOf(made)->text(2), "32*24");
            Lumo::HImageResourceFile image;
            ASSERT_TRUE(image.Load(made));
            EXPECT_FALSE(image.data.optimizePath.isEmpty());
        }
    }
}


// A resource file names its own path inside; a copied or edited one may name
// another resource's file. Every change goes into the file the record came from.
TEST_F(DocumentsTest, AChangeIsWrittenIntoTheFileTheRecordCameFrom)
{
    struct Case {
        const char *name;
        std::function<void(QTreeWidgetItem *entry, const QString &id)> change;
        std::function<bool(const QString &own)> changed;
    };
    const QString page = WritePicture("reported-page.png", QSize(30, 20));
    const Case cases[] = {
        {"rename",
         [&](QTreeWidgetItem *entry, const QString &) {
             window->RenameResourceFile(local, entry, RecordOf(entry).data(), "intro.png");
         },
         [](const QString &own) { return Stored(own).name == "intro.png"; }},
        {"optimisation",
         [&](QTreeWidgetItem *entry, const QString &) {
             QString ranges;
             auto dialogs = OptimisingTo(QSize(32, 18), &ranges);
             library->OptimizeImageResource(entry);
         },
         [](const QString &own) { return !OptimizePath(own).isEmpty(); }},
        {"conversion report",
         [&](QTreeWidgetItem *, const QString &id) { window->ParseDataFinish(id, 3, Pages({page})); },
         [&](const QString &own) { return Stored(own).data.files == QStringList{page}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString other = library->CreateResourceFileFromPath(WritePicture("other.png"));
        const QString own = library->CreateResourceFileFromPath(WritePicture("own.png"));
        WriteKey(own, "fileDes", other);
        OpenProjectWith(*window, {new Lumo::HResourceFile(own)});
        window->RefreshLocalResListSlot();
        ASSERT_EQ(local->topLevelItemCount(), 1);
        const QByteArray otherBefore = Bytes(other);

        c.change(local->topLevelItem(0), Stored(own).id);

        EXPECT_EQ(Bytes(other), otherBefore);
        EXPECT_TRUE(c.changed(own));
        EXPECT_EQ(Stored(own).fileDes, own);
    }
}

// A document's conversion that reports while files are imported together:
// the report waits until the import is done and reaches the document's entry.
TEST_F(DocumentsTest, ADocumentImportedWithPicturesGetsThePagesReportedDuringTheImport)
{
    OpenProjectWith(*window, {});
    window->RefreshLocalResListSlot();
    const QString document = WriteText("unconvertible.pdf"); // its own conversion fails and reports nothing
    const QStringList pages = {WritePicture("page-1.png", QSize(40, 30)), WritePicture("page-2.png", QSize(40, 30))};
    QString made;
    // The report as soon as the document's resource file exists, between two steps of the import.
    QTimer report;
    QObject::connect(&report, &QTimer::timeout, window.get(), [&] {
        for (const QFileInfo &file : QDir(Lumo::HTools::AppConfigLocation() + "/resource/image/").entryInfoList({"*.lmpr"})) {
            if (Stored(file.absoluteFilePath()).data.url.contains("unconvertible.pdf"))
                made = file.absoluteFilePath();
        }
        if (made.isEmpty())
            return;
        report.stop();
        window->ParseDataFinish(Stored(made).id, 1, Pages(pages));
    });
    report.start(0);
    library->AddResourceFiles({document, WritePicture("beside-1.png"), WritePicture("beside-2.png")}, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !made.isEmpty(); }, TestPatience::EffectMs));
    ASSERT_NO_FATAL_FAILURE(WaitForImport());
    EXPECT_EQ(Stored(made).data.files, pages);
    ASSERT_NE(EntryOf(made), nullptr);
    EXPECT_EQ(EntryOf(made)->text(2), "40*30");
    EXPECT_EQ(SavedOutline(*window), "unconvertible.pdf beside-1.png beside-2.png");
}

namespace {

const Lumo::HDocumentConverter::Phase Converting = Lumo::HDocumentConverter::Phase::Converting;

// The lines of the notice that says the document failed, once it is shown;
// the notice is closed.
QStringList FailureNoticeLines(const QString &document)
{
    const auto lines = [](QWidget *widget) {
        QStringList said;
        if (auto *list = widget->findChild<QListWidget *>()) {
            for (int row = 0; row < list->count(); ++row)
                said << list->item(row)->text();
        }
        return said;
    };
    QWidget *notice = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "conversionFailedNotice" && widget->isVisible()
                && lines(widget).value(0).startsWith(QDir::toNativeSeparators(document) + ": "))
                notice = widget;
        }
        return notice != nullptr;
    }, TestPatience::EffectMs);
    if (!shown)
        return {"no notice"};
    const QStringList said = lines(notice);
    notice->close();
    return said;
}

QString SizeOf(const QString &page)
{
    const QSize size = QImageReader(page).size();
    return QString("%1*%2").arg(size.width()).arg(size.height());
}

// The office program a test gives the converter, put back at its end.
class OfficeProgram
{
public:
    OfficeProgram() = default;
    explicit OfficeProgram(const QString &program) { Use(program); }
    ~OfficeProgram() { converter->SetOfficeProgram(kept); }
    void Use(const QString &program) { converter->SetOfficeProgram(program); }

private:
    Lumo::HDocumentConverter *converter = Lumo::HDocumentConverter::Instance();
    QString kept = converter->OfficeProgram();
};

// `add` adds a document while the office program converts nothing once the
// document is gone, and says so as LibreOffice does; gives what `add` gave,
// once the office program runs.
QString AddedWhileOfficeVanishes(OfficeProgram &office, const std::function<QString()> &add)
{
    const QString started = TestEnvironment::TempRoot() + "/vanishing-office-started";
    QFile::remove(started);
    const QString program = TestEnvironment::TempRoot() + "/vanishing-office.sh";
    QFile script(program);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nfor document; do :; done\n: > \"" + started.toUtf8()
                 + "\"\nwhile [ -e \"$document\" ]; do sleep 0.05; done\n"
                   "echo 'Error: source file could not be loaded'\nexit 1\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    office.Use(program);
    const QString made = add();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(started); }, TestPatience::EffectMs));
    return made;
}

} // namespace

// A document whose file goes away while the office program converts it (the
// share it was on went): the operator is told which document could not be
// converted and why, and its row, without pages, says the file is missing.
TEST_F(DocumentsTest, ADocumentThatGoesAwayDuringItsConversionIsSaid)
{
    const QString docx = DocumentFixtures::WriteTwoPageDocx(MediaFolder());
    ASSERT_TRUE(QFile::exists(docx));
    OfficeProgram office;
    const QString made = AddedWhileOfficeVanishes(office, [&] { return Add(docx); });
    ASSERT_TRUE(QFile::remove(docx));
    MissingFilesNotice *notice = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget *shown : QApplication::topLevelWidgets()) {
            if (shown->objectName() == "conversionFailedNotice")
                notice = qobject_cast<MissingFilesNotice *>(shown);
        }
        return notice != nullptr;
    }, TestPatience::EffectMs));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->isModal()) << "the playout and the operator go on";
    auto *list = notice->findChild<QListWidget *>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QDir::toNativeSeparators(docx) + ": the file is missing");
    EXPECT_TRUE(Stored(made).data.files.isEmpty());
    ASSERT_NE(EntryOf(made), nullptr);
    EXPECT_EQ(EntryOf(made)->text(2), "File missing");
    notice->close();
}

// While a document is converted its row says so, with the pages made so far;
// then it shows the size of the pages. One whose conversion failed says that
// it is not converted, with the reason in the notice, a PDF that asks for a
// password as such, in the operator's language.
TEST_F(DocumentsTest, ARowSaysAConversionUnderWayAndOneThatFailed)
{
    const QString made = Add(DocumentFixtures::WritePdf(MediaFolder() + "long.pdf", 200));
    const QRegularExpression progress("^Converting (\\d+)/200$");
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.match(EntryOf(made)->text(2)).hasMatch(); },
                                TestPatience::EffectMs))
        << EntryOf(made)->text(2).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Stored(made).data.files.size() == 200; }, TestPatience::EffectMs));
    EXPECT_EQ(EntryOf(made)->text(2), SizeOf(Stored(made).data.files.first()));

    const QString locked = DocumentFixtures::WriteLockedPdf(MediaFolder() + "locked.pdf");
    ASSERT_FALSE(locked.isEmpty()) << "qpdf made no locked PDF";
    struct Case {
        const char *name;
        QString document;
        bool chinese;
        QString reason;
        QString row;
    };
    const Case cases[] = {
        {"damaged", WriteText("damaged.pdf"), false, "the PDF cannot be read", "Not converted"},
        {"password", locked, false, "the PDF is protected by a password", "Not converted"},
        {"password in Chinese", locked, true, QString::fromUtf8("该 PDF 受密码保护"), QString::fromUtf8("未转换")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ChineseCatalogues> chinese(c.chinese ? new ChineseCatalogues : nullptr);
        ASSERT_TRUE(!chinese || chinese->loaded);
        const QString document = Add(c.document, [&] {
            EXPECT_EQ(FailureNoticeLines(c.document).join('\n').toStdString(),
                      (QDir::toNativeSeparators(c.document) + ": " + c.reason).toStdString());
        });
        ASSERT_NE(EntryOf(document), nullptr);
        EXPECT_EQ(EntryOf(document)->text(2), c.row);
        window->RefreshLocalResListSlot();
        EXPECT_EQ(EntryOf(document)->text(2), c.row) << "tried once more on the same file";
        library->RemoveResourceItem(local, RecordOf(EntryOf(document)).data(), EntryOf(document), true);
    }
}

// A document left without pages (the program closed during its conversion) is
// converted when the library is filled again, at a refill or at the next start.
TEST_F(DocumentsTest, ADocumentWithoutPagesIsConvertedAtARefillOrTheNextStart)
{
    for (const char *way : {"refill", "restart"}) {
        SCOPED_TRACE(way);
        const QString made = Add(DocumentFixtures::WritePdf(MediaFolder() + way + ".pdf", 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Stored(made).data.files.size() == 2; }, TestPatience::EffectMs));
        Lumo::HWpsResourceFile interrupted;
        ASSERT_TRUE(interrupted.Load(made));
        interrupted.data.files.clear();
        interrupted.data.file.clear();
        interrupted.data.thumbnail.clear();
        interrupted.data.resolutionWidth = interrupted.data.resolutionHeight = -1;
        ASSERT_TRUE(interrupted.Save(made));

        if (QByteArray(way) == "restart")
            Restart();
        window->RefreshLocalResListSlot();
        ASSERT_NE(EntryOf(made), nullptr);
        EXPECT_NE(EntryOf(made)->text(2), "-1*-1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Stored(made).data.files.size() == 2; }, TestPatience::EffectMs));
        EXPECT_EQ(EntryOf(made)->text(2), SizeOf(Stored(made).data.files.first()));
    }
}

// A document whose conversion failed while its file was away (the share it is
// on went) is converted once the file is back: as it comes back, at a refill
// or at the next start. Meanwhile its row says the file is missing.
TEST_F(DocumentsTest, ADocumentWhoseFileWasAwayIsConvertedOnceItIsBack)
{
    const QString pdf = DocumentFixtures::WritePdf(TestEnvironment::TempRoot() + "/share-pages.pdf", 2);
    for (const char *way : {"back", "refill", "restart"}) {
        SCOPED_TRACE(way);
        const QString share = MediaFolder() + "share-" + way;
        QDir().mkpath(share);
        const QString docx = DocumentFixtures::WriteTwoPageDocx(share);
        ASSERT_TRUE(QFile::exists(docx));
        OfficeProgram office;
        const QString made = AddedWhileOfficeVanishes(office, [&] { return Add(docx); });
        ASSERT_TRUE(QDir().rename(share, share + "-away"));
        EXPECT_EQ(FailureNoticeLines(docx), QStringList{QDir::toNativeSeparators(docx) + ": the file is missing"});
        EXPECT_EQ(EntryOf(made)->text(2), "File missing");

        office.Use(DocumentFixtures::WriteOfficeStandIn(TestEnvironment::TempRoot(), pdf));
        ASSERT_TRUE(QDir().rename(share + "-away", share));
        if (QByteArray(way) == "restart")
            Restart();
        if (QByteArray(way) != "back")
            window->RefreshLocalResListSlot();
        EXPECT_NE(EntryOf(made)->text(2), "-1*-1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Stored(made).data.files.size() == 2; }, TestPatience::EffectMs));
        EXPECT_EQ(EntryOf(made)->text(2), SizeOf(Stored(made).data.files.first()));
    }
}

// The notices of failed conversions shown now.
int FailureNoticesShown()
{
    int shown = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        shown += widget->objectName() == "conversionFailedNotice" && widget->isVisible() ? 1 : 0;
    return shown;
}

// Until a conversion asked for now has ended: conversions run in the order
// asked, so every earlier one has ended too, and its report has been handled.
bool EarlierConversionsEnded()
{
    const int after = Lumo::HTools::parseFileTask(nullptr, DocumentFixtures::WritePdf(MediaFolder() + "later.pdf", 1),
                                                  Lumo::HTools::DocumentPagesFolder(),
                                                  QUuid::createUuid().toString(QUuid::WithoutBraces), QSize(50, 50), -1);
    const bool ended = QTest::qWaitFor([&] { return Lumo::HTools::ConversionEnded(after); }, TestPatience::EffectMs);
    QCoreApplication::processEvents();
    return ended;
}

// A damaged PDF is said once, also when the library is filled again while its
// failure is on the way; after a restart it is neither converted nor said
// again. Once its file is repaired it is converted.
TEST_F(DocumentsTest, AFailedDocumentIsConvertedAgainOnlyOnceItsFileChanged)
{
    const QString damaged = WriteText("failing.pdf");
    const QString reason = QDir::toNativeSeparators(damaged) + ": the PDF cannot be read";
    const QString made = Add(damaged);
    const QString id = Stored(made).id;
    // Failed, its report still waiting among the window's events.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestPatience::EffectMs);
    while (Lumo::HDocumentConverter::Instance()->StateOf(id).phase != Lumo::HDocumentConverter::Phase::Failed) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the conversion never failed";
        std::this_thread::yield();
    }
    window->RefreshLocalResListSlot();
    EXPECT_EQ(FailureNoticeLines(damaged), QStringList{reason});
    ASSERT_TRUE(EarlierConversionsEnded());
    EXPECT_EQ(FailureNoticesShown(), 0) << "said twice";

    Restart();
    window->RefreshLocalResListSlot();
    ASSERT_NE(EntryOf(made), nullptr);
    EXPECT_EQ(EntryOf(made)->text(2), "Not converted");
    ASSERT_TRUE(EarlierConversionsEnded());
    EXPECT_EQ(FailureNoticesShown(), 0) << "converted and said again at the start";

    DocumentFixtures::WritePdf(damaged, 2);
    window->RefreshLocalResListSlot();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Stored(made).data.files.size() == 2; }, TestPatience::EffectMs));
}

// A refill between a conversion's end and its report gives the record the pages
// made, and does not make them a second time; the report then changes nothing.
TEST_F(DocumentsTest, ARefillBeforeAConversionsReportTakesThePagesMade)
{
    using Phase = Lumo::HDocumentConverter::Phase;
    Lumo::HDocumentConverter *converter = Lumo::HDocumentConverter::Instance();
    const QString made = Add(DocumentFixtures::WritePdf(MediaFolder() + "reported.pdf", 2));
    const QString id = Stored(made).id;
    // Converted, its report still waiting among the window's events.
    ASSERT_TRUE(TestPatience::Eventually([&] { return converter->StateOf(id).phase == Phase::Converted; }));
    ASSERT_TRUE(Stored(made).data.files.isEmpty()) << "the report came before the refill";
    const QStringList pages = converter->PagesOf(id).files;
    ASSERT_EQ(pages.size(), 2);

    window->RefreshLocalResListSlot();
    EXPECT_EQ(converter->StateOf(id).phase, Phase::Converted) << "converted a second time";
    EXPECT_EQ(Stored(made).data.files, pages);
    ASSERT_TRUE(EarlierConversionsEnded());
    EXPECT_EQ(Stored(made).data.files, pages);
    EXPECT_EQ(EntryOf(made)->text(2), SizeOf(pages.first()));
}

// A document deleted during its conversion leaves none of its pages on disk.
TEST_F(DocumentsTest, ADocumentDeletedDuringItsConversionLeavesNoPages)
{
    const QString made = Add(DocumentFixtures::WritePdf(MediaFolder() + "deleted.pdf", 200));
    const QString id = Stored(made).id;
    const QDir pages(Lumo::HDocumentPageFiles::PageFolder(id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pages.entryList({"*.png"}, QDir::Files).isEmpty(); },
                                TestPatience::EffectMs));
    ASSERT_EQ(Lumo::HDocumentConverter::Instance()->StateOf(id).phase, Converting) << "deleted while converting";
    library->RemoveResourceItem(local, RecordOf(EntryOf(made)).data(), EntryOf(made), true);
    // A job queued behind it: once it has ended, so has the deleted one's.
    const int after = Lumo::HTools::parseFileTask(nullptr, DocumentFixtures::WritePdf(MediaFolder() + "after.pdf", 1),
                                                  Lumo::HTools::DocumentPagesFolder(),
                                                  QUuid::createUuid().toString(QUuid::WithoutBraces), QSize(50, 50), -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lumo::HTools::ConversionEnded(after); }, TestPatience::EffectMs));
    EXPECT_FALSE(pages.exists()) << pages.entryList(QDir::Files).size() << " files left";
}

// OK in Document Setting with a new resolution makes the pages again at it, and
// the library shows the size of the pages made.
TEST_F(DocumentsTest, ANewResolutionMakesThePagesAgainAtIt)
{
    const QString pdf = DocumentFixtures::WritePdf(TestEnvironment::TempRoot() + "/sheet-pages.pdf", 1);
    OfficeProgram office(DocumentFixtures::WriteOfficeStandIn(TestEnvironment::TempRoot(), pdf));
    const QString sheet = MediaFolder() + "sheet.xlsx";
    {
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK stands in for a spreadsheet");
    }
    const QString made = Add(sheet);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Stored(made).data.files.size() == 1; }, TestPatience::EffectMs));
    const QSize before = QImageReader(Stored(made).data.files.first()).size();
    ASSERT_EQ(std::max(before.width(), before.height()), 500);
    {
        ModalDialogs::Closer dialogs([](QDialog *dialog) {
            if (!dialog->findChild<QSpinBox *>("widthSpinBox")) {
                dialog->reject();
                return;
            }
            dialog->findChild<QSpinBox *>("widthSpinBox")->setValue(1000);
            dialog->findChild<QSpinBox *>("heightSpinBox")->setValue(1000);
            dialog->findChild<QPushButton *>("pushButtonOk")->click();
        });
        library->EditResourceSlot(RecordOf(EntryOf(made)).data());
        ASSERT_EQ(dialogs.Seen(), QStringList{"HWpsSettingDialog"});
    }
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QStringList files = Stored(made).data.files;
        return files.size() == 1 && std::max(QImageReader(files[0]).size().width(), QImageReader(files[0]).size().height()) == 1000;
    }, TestPatience::EffectMs));
    const Lumo::IHResourceFile stored = Stored(made);
    EXPECT_EQ(QSize(stored.data.resolutionWidth, stored.data.resolutionHeight), QImageReader(stored.data.files[0]).size());
    EXPECT_EQ(EntryOf(made)->text(2), SizeOf(stored.data.files[0]));
}
