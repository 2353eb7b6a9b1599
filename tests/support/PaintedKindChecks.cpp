/*
 * Takes one plug-in, described by a Kind, through its whole life: registering, making records,
 * saving, loading and editing them, and showing them in views. Each check loads the library anew
 * through Load and gets its records from Create, whose file argument decides between a record made
 * at once and one made through the dialog. Dialogs run modally inside the plug-in's calls, so a
 * ModalDialogs::Closer has to be alive before such a call, or the test would hang in it. Expected
 * values come from the Kind, and files go below the per-process folders.
 */
#include "PaintedKindChecks.h"

#include "CopiedPlugin.h"
#include "ModalDialogs.h"
#include "ResourceCardSizes.h"
#include "TableTranslator.h"
#include "TestEnvironment.h"

#include "area/IHD3DAreaUnit.h"
#include "areapanels/IHAreaPlayState.h"
#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IPluginRegisterInfoItem.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"
#include "views/IHResourceView.h"
#include "views/IHTreeListResourceView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace PaintedKindChecks {

namespace {

using namespace ResourceCardSizes;

// Asked for at each call, since the answer depends on the environment and on the organization and
// application names that main sets at run time.
QString ConfigDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

std::unique_ptr<CopiedPlugin> Load(const Kind &kind)
{
    return std::make_unique<CopiedPlugin>(kind.library, kind.category);
}

// The caller owns the record. An empty file name leads to the dialog, any other makes the record
// at once.
std::unique_ptr<Lumo::IHResourceFile> Create(IStagelinkPlugin *plugin, const QString &file, int subType = 0)
{
    return std::unique_ptr<Lumo::IHResourceFile>(plugin->CreateIHResourceFile(nullptr, nullptr, file, subType));
}

const char *const typedName = "Made here";

// The name goes in before the click, which accepts the dialog. A kind with an acceptedName has no
// name field to look for.
void ClickOk(QDialog *dialog, const Kind &kind)
{
    if (!kind.acceptedName)
        dialog->findChild<QLineEdit *>("lineEditName")->setText(typedName);
    dialog->findChild<QAbstractButton *>(kind.okButton)->click();
}

QString AcceptedName(const Kind &kind)
{
    return QString::fromUtf8(kind.acceptedName ? kind.acceptedName : typedName);
}

// The name an accepted edit of a record named `stored` leaves it.
QString EditedName(const Kind &kind, const QString &stored)
{
    return kind.acceptedName ? stored : QString::fromUtf8(typedName);
}

// The path runs through a plain file as if it were a folder, so saving there fails whatever rights
// the user has, even for root.
QString Unwritable()
{
    const QString blocker = TestEnvironment::TempRoot() + "/plain-file";
    QFile file(blocker);
    file.open(QIODevice::WriteOnly);
    return blocker + "/kind.lmpr";
}

} // namespace

void ExpectRegistration(const Kind &kind)
{
    // Removed before loading, so that the thumbnail folder found at the end must have been made by
    // the load.
    QDir(ConfigDir() + "/resource").removeRecursively();
    auto loaded = Load(kind);
    ASSERT_NE(loaded->plugin, nullptr);
    IStagelinkPlugin *plugin = loaded->plugin;
    const IPluginRegisterInfo *info = plugin->GetIPluginRegisterInfo();
    EXPECT_EQ(info->name, kind.category);
    ASSERT_EQ(info->items.size(), 1);
    const IPluginRegisterInfoItem &item = *info->items.first();
    EXPECT_EQ(item.key, kind.key);
    EXPECT_EQ(item.addTextTr, kind.addText);
    EXPECT_FALSE(item.localFile);
    EXPECT_EQ(item.subType, 0);

    // The second GetIPluginRegisterInfo call fills the same item again, so the reference taken
    // above shows the new texts. They are read after the translator is removed, which shows that
    // the call stored them.
    TableTranslator translator("GenericPlugin", {{kind.addText, "added"}, {item.displayName, "shown"}});
    QCoreApplication::installTranslator(&translator);
    plugin->GetIPluginRegisterInfo();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(item.addTextTr, "added");
    EXPECT_EQ(item.displayNameTr, "shown");
    EXPECT_EQ(item.filterTextTr, "");

    // An assertion rather than an expectation, because first() below needs an entry.
    ASSERT_EQ(loaded->registry.Keys().size(), 1);
    EXPECT_EQ(plugin->modulePath, loaded->registry.Keys().first());
    EXPECT_EQ(plugin->modulePath, plugin->modulePath.toUpper());
    EXPECT_FALSE(plugin->modulePath.contains('\\'));
    const QString folder = ConfigDir() + "/resource/" + kind.folder + "/";
    EXPECT_EQ(plugin->resourceDir, folder);
    EXPECT_EQ(plugin->thumbnailDir, folder + "thumbnail/");
    EXPECT_TRUE(QDir(plugin->thumbnailDir).exists());
}

void ExpectCreation(const Kind &kind)
{
    auto loaded = Load(kind);
    ASSERT_NE(loaded->plugin, nullptr);
    IStagelinkPlugin *plugin = loaded->plugin;
    {
        // The block ends this closer before the accepting one starts; with both alive, whichever
        // timer fired first would decide the dialog's fate.
        ModalDialogs::Closer closer;
        // The only sub-type is 0, so 1 gives no record, and no dialog either: Seen() is still
        // empty after both calls.
        EXPECT_EQ(Create(plugin, "", 1), nullptr);
        auto atOnce = Create(plugin, "source.txt");
        ASSERT_NE(atOnce, nullptr);
        EXPECT_TRUE(closer.Seen().isEmpty());
        EXPECT_STREQ(atOnce->metaObject()->className(), kind.recordClass);
        EXPECT_EQ(atOnce->fileDes, plugin->resourceDir + atOnce->id + ".lmpr");
        EXPECT_EQ(atOnce->pluginType, kind.category);
        EXPECT_EQ(atOnce->resourceType, kind.key);
        EXPECT_EQ(atOnce->pluginPath, plugin->modulePath);
        const QString file = kind.withPicture ? plugin->resourceDir + atOnce->id + ".png" : QString();
        EXPECT_EQ(atOnce->Data()->file, file);
        // The url is the file in double quotes; for a kind without a picture it is just the two
        // quotes.
        EXPECT_EQ(atOnce->Data()->url, '"' + file + '"');
        EXPECT_FALSE(QFile::exists(atOnce->fileDes)) << "new records are returned unsaved";

        EXPECT_EQ(Create(plugin, ""), nullptr) << "the dialog was cancelled";
        // Exactly one dialog over the whole block, the cancelled one.
        EXPECT_EQ(closer.Seen().size(), 1);
    }
    ModalDialogs::Closer accepting([&kind](QDialog *dialog) { ClickOk(dialog, kind); });
    auto filled = Create(plugin, "");
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->name, AcceptedName(kind));
    EXPECT_FALSE(QFile::exists(filled->fileDes));
}

void ExpectLoadAndEdit(const Kind &kind)
{
    auto loaded = Load(kind);
    ASSERT_NE(loaded->plugin, nullptr);
    IStagelinkPlugin *plugin = loaded->plugin;
    auto record = Create(plugin, "source.txt");
    ASSERT_NE(record, nullptr);
    record->name = "Stored";
    // A path that is not the plug-in's own is saved, so the loaded record can only show modulePath
    // if loading sets it.
    record->pluginPath = "elsewhere";
    ASSERT_TRUE(record->Save(record->fileDes));
    const QSharedPointer<Lumo::IHResourceFile> back = plugin->LoadIHResourceFile(record->fileDes);
    ASSERT_FALSE(back.isNull());
    EXPECT_STREQ(back->metaObject()->className(), kind.recordClass);
    EXPECT_EQ(back->pluginPath, plugin->modulePath);
    // Put back to the saved value, the one expected difference, so that the whole serialized texts
    // can be compared.
    back->pluginPath = record->pluginPath;
    EXPECT_EQ(back->Serialize().toStdString(), record->Serialize().toStdString());
    EXPECT_TRUE(plugin->LoadIHResourceFile(TestEnvironment::TempRoot() + "/none.lmpr").isNull());

    // The results are 0 without a record, -1 when the dialog is cancelled or the save fails, and 1
    // when the edit is saved.
    EXPECT_EQ(plugin->EditIHResourceFile(nullptr, nullptr, nullptr, 0), 0);
    {
        ModalDialogs::Closer cancelling;
        EXPECT_EQ(plugin->EditIHResourceFile(nullptr, record.get(), nullptr, 0), -1);
    }
    ModalDialogs::Closer accepting([&kind](QDialog *dialog) { ClickOk(dialog, kind); });
    const QString saved = record->fileDes;
    // The dialog is accepted but the save fails, and the record in memory has to keep its old
    // name.
    record->fileDes = Unwritable();
    EXPECT_EQ(plugin->EditIHResourceFile(nullptr, record.get(), nullptr, 0), -1);
    EXPECT_EQ(record->name, "Stored");
    record->fileDes = saved;
    EXPECT_EQ(plugin->EditIHResourceFile(nullptr, record.get(), nullptr, 0), 1);
    EXPECT_EQ(record->name, EditedName(kind, "Stored"));
    // Loaded again from disk, to see that the edit reached the file and not just the record.
    EXPECT_EQ(plugin->LoadIHResourceFile(saved)->name, EditedName(kind, "Stored"));
}

void ExpectViewsAndUnit(const Kind &kind)
{
    QDir::setCurrent(TestEnvironment::AppDir()); // the program runs from its folder
    auto loaded = Load(kind);
    ASSERT_NE(loaded->plugin, nullptr);
    IStagelinkPlugin *plugin = loaded->plugin;
    std::unique_ptr<IHAreaPlayState> playState(plugin->CreateIHAreaPlayState(nullptr));
    ASSERT_NE(playState, nullptr);
    EXPECT_STREQ(playState->metaObject()->className(), "IHAreaPlayState");
    std::unique_ptr<Lumo::IHD3DAreaUnit> unit(plugin->CreateIHD3DAreaUnit(7, "area.lmpr"));
    ASSERT_NE(unit, nullptr);
    EXPECT_STREQ(unit->metaObject()->className(), kind.unitClass);

    auto record = Create(plugin, "source.txt");
    ASSERT_NE(record, nullptr);
    record->Data()->resolutionWidth = 640;
    record->Data()->resolutionHeight = 480;
    const QString existing = TestEnvironment::TempRoot() + "/thumb.png";
    // Opening for writing creates an empty file; it holds no picture, so its existence alone has
    // to make the difference between the cases.
    QFile(existing).open(QIODevice::WriteOnly);
    struct Case { const char *name; QString stored; QString shown; };
    // Init swaps a thumbnail that exists for the kind's icon and leaves a missing one as it is.
    const Case cases[] = {{"existing thumbnail", existing, kind.typeIcon},
                          {"missing thumbnail", "/nowhere/thumb.png", "/nowhere/thumb.png"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because Init writes the shown path back into the record.
        record->Data()->thumbnail = c.stored;
        QTreeWidget tree;
        // Declared after the tree, so it is destroyed first and takes itself out of the tree.
        QTreeWidgetItem item(&tree);
        std::unique_ptr<Lumo::IHTreeListResourceView> row(plugin->CreateIHTreeListResourceView(nullptr));
        row->Init(record.get(), &tree, &item, CardSize, ThumbnailSize, ThirdSize, true);
        EXPECT_EQ(item.text(1), record->name);
        EXPECT_EQ(item.text(2), "640*480");
        EXPECT_FALSE(item.text(3).isEmpty());
        EXPECT_EQ(row->GetThumbnail(), c.shown);
        EXPECT_EQ(record->Data()->thumbnail, c.shown);
        EXPECT_EQ(row->GetTreeListWidget(), &item);
    }
    EXPECT_TRUE(QFile::exists(kind.typeIcon));

    // A card that was never given a record through Init must not ask for a deletion when its
    // button is clicked.
    std::unique_ptr<IHResourceView> bare(plugin->CreateIHResourceView(nullptr));
    QSignalSpy bareDeletes(bare.get(), &IHResourceView::DeleteResourceSignal);
    bare->findChild<QToolButton *>("toolButtonDelete")->click();
    EXPECT_EQ(bareDeletes.count(), 0);

    record->name = "A very long name of a resource that cannot fit on its card";
    std::unique_ptr<IHResourceView> card(plugin->CreateIHResourceView(nullptr));
    card->Init(record.get(), CardSize, ThumbnailSize, ThirdSize, true);
    auto *name = card->findChild<QLabel *>("labelName");
    // The name is cut to at most 100 pixels and ends in an ellipsis (U+2026), while the tool tip
    // keeps it whole.
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026)));
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), 100);
    EXPECT_EQ(name->toolTip(), record->name);
    EXPECT_EQ(card->size(), CardSize);
    EXPECT_FALSE(card->findChild<QLabel *>("label")->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_FALSE(card->findChild<QToolButton *>("toolButtonEdit")->icon().isNull());
    QSignalSpy deletes(card.get(), &IHResourceView::DeleteResourceSignal);
    card->findChild<QToolButton *>("toolButtonDelete")->click();
    ASSERT_EQ(deletes.count(), 1);
    // The signal carries the record's file path, which tells the receiver what to delete.
    EXPECT_EQ(deletes.first().first().toString(), record->fileDes);
}

} // namespace PaintedKindChecks
