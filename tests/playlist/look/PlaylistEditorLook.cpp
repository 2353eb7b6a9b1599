// The playlist editor on a list of a video, a picture and a document with the
// picture clicked, the resource picker over the same library, and a playlist's
// card and tree row, all with the plug-ins' own rows and the dark style:
// playlist_editor_look <output folder>. Run it through run-look.sh (Xvfb);
// LUMO_APP_DIR names the application folder, whose plugins/ holds the kinds.
#include "HPlayingListEditDialog.h"
#include "HPlayingListResourceSelectorDialog.h"

#include "HResourceFile.h"
#include "HResourceManager.h"
#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/HPlayingListResourceFile.h"
#include "views/HTreeWidgetItem.h"
#include "views/IHTreeListResourceView.h"

#include <LookPicture.h>
#include <LookProgram.h>
#include <LookResourceViews.h>

#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>

namespace {

// Draws the editor, the picker and the card from one set of sample resources. main loads the
// plug-ins, writes a record and a thumbnail for each sample into a temporary folder, and builds
// both a playlist and a library from those files. The two dialogs get the same library and HostRow
// as their row factory. HostRow has no parameter for the registry and reaches it through this
// pointer, so main sets it before a dialog can ask for a row.
Lumo::HPluginRegistry *kinds = nullptr;

// The main program's row factory: the row as the resource's own plug-in makes it.
QSharedPointer<Lumo::IHTreeListResourceView> HostRow(void *, QTreeWidget *tree, QTreeWidgetItem *item, QString path)
{
    Lumo::IHResourceFile plain;
    // The file is read twice: first as a plain record to learn its pluginType, then by the plug-in
    // of that type into its own kind of record. A failure at either step ends in an empty row.
    IStagelinkPlugin *plugin = plain.Load(path) ? kinds->PluginByType(plain.pluginType) : nullptr;
    const QSharedPointer<Lumo::IHResourceFile> record = plugin ? plugin->LoadIHResourceFile(path) : nullptr;
    if (!record)
        return {};
    record->fileDes = path;
    if (auto *row = dynamic_cast<Lumo::HTreeWidgetItem *>(item)) {
        if (record->resourceType == "video")
            row->setDuration(int(record->Data()->duration));
        // The item keeps a shared pointer to the record. The view below gets just the raw pointer,
        // which stays good as long as some shared pointer holds the record.
        row->setUserData(QVariant::fromValue(record));
    }
    // A record exists only if a plug-in loaded it, so plugin can't be null here.
    QSharedPointer<Lumo::IHTreeListResourceView> view(plugin->CreateIHTreeListResourceView(nullptr));
    view->Init(record.data(), tree, item, QSize(200, 163), QSize(196, 136), QSize(196, 113), true);
    return view;
}

struct Resource {
    const char *name;
    const char *label; // on its thumbnail
    // Used as pluginType and as resourceType alike, so it has to be a name under which a plug-in
    // is registered.
    const char *kind;
    QSize size;
    // 0 for a sample with no length of its own; main takes a value above 0 as a video.
    qint64 duration;
    QColor from, to;
};

// Returns the path of the saved record, or an empty string if it couldn't be saved. The record and
// its thumbnail share the record's id as their base name, so samples don't overwrite each other in
// the folder.
QString Write(const QString &folder, const Resource &resource)
{
    Lumo::IHResourceFile record;
    record.name = resource.name;
    record.pluginType = resource.kind;
    record.resourceType = resource.kind;
    record.fileDes = folder + "/" + record.id + ".lmpr";
    record.data.thumbnail = folder + "/" + record.id + ".png";
    LabelledPicture(resource.from, resource.to, resource.label).save(record.data.thumbnail);
    record.data.resolutionWidth = resource.size.width();
    record.data.resolutionHeight = resource.size.height();
    record.data.duration = resource.duration;
    return record.Save(record.fileDes) ? record.fileDes : QString();
}

bool Shown(QWidget &widget)
{
    widget.show();
    const bool exposed = QTest::qWaitForWindowExposed(&widget);
    // qWait keeps the event loop running, so layout and painting that follow the first exposure
    // are done before the caller takes a picture.
    QTest::qWait(200);
    return exposed;
}

} // namespace

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;
    QTemporaryDir work;
    Lumo::HPluginRegistry registry(LookSession::AppDir() + "/plugins/");
    // The order of the names matters: plugins[3] is used further down as the one for composite
    // resources.
    const std::vector<IStagelinkPlugin *> plugins =
        LookResourceViews::LoadPlugins(registry, {"video", "image", "WPS", "composite resource"});
    if (plugins.empty())
        return 1;
    kinds = &registry;

    const Resource resources[] = {
        {"Lobby loop.mp4", "Loop", "video", {1920, 1080}, 95000, "#1B8AEC", "#0B2545"},
        {"Opening hours.png", "Hours", "image", {1280, 720}, 0, "#FFB703", "#FB8500"},
        {"Menu of the day.pdf", "Menu", "WPS", {1240, 1754}, 0, "#2A9D8F", "#264653"},
    };
    Lumo::HPlayingListResourceFile list;
    list.name = "Lobby playlist";
    QList<Lumo::HResourceItem *> libraryItems;
    for (const Resource &resource : resources) {
        const QString file = Write(work.path(), resource);
        if (file.isEmpty())
            return 1;
        libraryItems << new Lumo::HResourceFile(file);
        Lumo::HPlayingListResourceFileItem entry;
        entry.file = file;
        // The size is read before the entry is appended, so the ids are 0, 1 and 2, the same as
        // the positions.
        entry.id = QString::number(list.data.fileItems.size());
        entry.isVideo = resource.duration > 0;
        entry.duration = resource.duration;
        // The video plays for its own 95000; the picture and the document have a duration of 0 and
        // get 15000 each.
        entry.playDuration = entry.isVideo ? resource.duration : 15000;
        entry.opacity = 100;
        entry.playTimes = 1;
        entry.fadeIn = 1;
        entry.fadeInTime = 1;
        list.data.fileItems << entry;
    }
    auto library = QSharedPointer<Lumo::HResourceManager>::create();
    library->copyResourceList(libraryItems);

    HPlayingListEditDialog editor(nullptr, &list, library, nullptr, &HostRow);
    Shown(editor);
    auto *tree = editor.findChild<QTreeWidget *>("treeWidget");
    // Entries were appended in the order of resources, so row 1 is Opening hours.png.
    QTreeWidgetItem *picture = tree->topLevelItem(1);
    tree->setCurrentItem(picture);
    // setCurrentItem doesn't send itemClicked, so the signal is emitted by hand to make the editor
    // react as it does to a mouse click.
    emit tree->itemClicked(picture, 1);
    QTest::qWait(100);
    look.Save(editor, "playlist-editor.png");
    editor.hide();

    HPlayingListResourceSelectorDialog picker(library, nullptr, &HostRow, QAbstractItemView::ExtendedSelection);
    Shown(picker);
    picker.findChild<QTreeWidget *>("treeWidget")->topLevelItem(0)->setSelected(true);
    QTest::qWait(100);
    look.Save(picker, "playlist-picker.png");
    picker.hide();

    std::vector<LookResourceViews::Entry> cards;
    // A copy, so that the card's thumbnail and type don't change the list that the editor still
    // points to.
    auto card = std::make_unique<Lumo::HPlayingListResourceFile>(list);
    card->pluginType = "composite resource";
    card->data.thumbnail = "./images/new/resource_type_composite.svg";
    // The sum of the three playing times: 95000 + 15000 + 15000.
    card->data.duration = 125000;
    card->data.resolutionWidth = 1920;
    card->data.resolutionHeight = 1080;
    cards.emplace_back(plugins[3], std::move(card));
    LookResourceViews::ShowAndSave(look, cards, "playlist-card.png");
    return look.ExitCode();
}
