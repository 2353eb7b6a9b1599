/*
 * Connects playlists to the shared content plugin and routes their creation and editing through
 * HPlaylistEditFlow. Creating starts with a described record from NewList, editing with the
 * caller's resource; both pass along a callback made by Editor that opens the edit dialog. The
 * composite variants follow the same path but also supply a library, the main window and a row
 * factory, which the plain variants leave null.
 */
#include "GenericPlugin.h"

#include "HD3DPlayingListAreaUnit.h"
#include "HPlayingListAreaPlayState.h"
#include "HPlayingListEditDialog.h"
#include "HPlayingListItemWidgetQtAVPlugin.h"
#include "HPlaylistItemTreeListWidgetPlugin.h"

#include "resources/HPlayingListResourceFile.h"

namespace {

// The module path names the library that holds this function.
void LibraryAnchor() {}

const QList<Lumo::HContentPlugin::ItemRow> kItems = {
    {"PlayingList", QT_TRANSLATE_NOOP("GenericPlugin", "Add playing list"),
     QT_TRANSLATE_NOOP("GenericPlugin", "PlayingList"), "PlayingList0.png", "PlayingList1.png", false, "",
     QT_TRANSLATE_NOOP("GenericPlugin", "PlayingList File"), 0},
};

// Serves as the thumbnail of every list described here and also as the icon of composite ones.
const char CompositeIcon[] = "./images/new/resource_type_composite.svg";

} // namespace

GenericPlugin::GenericPlugin(QObject *parent)
    : HContentPlugin(QStringLiteral("composite resource"), kItems, QStringLiteral("PlayingList"), &LibraryAnchor,
                     parent)
{
}

IHAreaPlayState *GenericPlugin::CreateIHAreaPlayState(QWidget *parent)
{
    return new HPlayingListAreaPlayState(parent);
}

Lumo::IHResourceFile *GenericPlugin::CreateIHResourceFile(Lumo::HSysConfigInfo *, QList<HResourceTagInfo *> *tags,
                                                          const QString &file, int subType)
{
    // No library, window or row factory is given, so the dialog gets null for all three.
    return HPlaylistEditFlow::Create(NewList(file, subType), file, Editor(tags, {}, nullptr, nullptr));
}

Lumo::IHResourceFile *GenericPlugin::CreateIHCompositeResourceFile(Lumo::HSysConfigInfo *,
                                                                   QList<HResourceTagInfo *> *tags,
                                                                   const QString &file, int subType,
                                                                   QSharedPointer<Lumo::HResourceManager> library,
                                                                   void *mainWindow, void *rowFactory, int number)
{
    std::unique_ptr<Lumo::HPlayingListResourceFile> record = NewList(file, subType);
    // NewList can yield null, which is passed on to Create unchanged.
    if (record) {
        // Set after NewList, so that these replace the plain list's name and icon from
        // DescribeFile. Number 3 gives the translated "CompositeResources" followed by 3.
        record->name = tr("CompositeResources") + QString::number(number);
        record->data.iconFile = QString::fromLatin1(CompositeIcon);
    }
    // The move hands ownership of the record to the flow; it must not be used here afterwards.
    return HPlaylistEditFlow::Create(std::move(record), file, Editor(tags, library, mainWindow, rowFactory));
}

int GenericPlugin::EditIHResourceFile(Lumo::HSysConfigInfo *, Lumo::IHResourceFile *resource,
                                      QList<HResourceTagInfo *> *tags, int)
{
    // The resource goes in without a cast or a copy, so its kind is not checked at this point.
    return HPlaylistEditFlow::Edit(resource, Editor(tags, {}, nullptr, nullptr));
}

int GenericPlugin::EditIHCompositeResourceFile(Lumo::HSysConfigInfo *, Lumo::IHResourceFile *resource,
                                               QList<HResourceTagInfo *> *tags, int,
                                               QSharedPointer<Lumo::HResourceManager> library, void *mainWindow,
                                               void *rowFactory)
{
    return HPlaylistEditFlow::Edit(resource, Editor(tags, library, mainWindow, rowFactory));
}

Lumo::IHTreeListResourceView *GenericPlugin::CreateIHTreeListResourceView(QWidget *parent)
{
    return new Lumo::HPlaylistItemTreeListWidgetPlugin(parent);
}

IHResourceView *GenericPlugin::CreateIHResourceView(QWidget *parent)
{
    return new HPlayingListItemWidgetQtAVPlugin(parent);
}

Lumo::IHD3DAreaUnit *GenericPlugin::CreateIHD3DAreaUnit(int areaId, const char *lmprPath)
{
    return new Lumo::HD3DPlayingListAreaUnit(areaId, lmprPath);
}

Lumo::IHResourceFile *GenericPlugin::NewRecord() const
{
    return new Lumo::HPlayingListResourceFile;
}

void GenericPlugin::DescribeFile(Lumo::IHResourceFile &record, const QString &, const IPluginRegisterInfoItem &)
{
    // The file argument is unused: a list has no source file to describe, so its name and pictures
    // are fixed. The cast relies on NewRecord making this type.
    auto &list = static_cast<Lumo::HPlayingListResourceFile &>(record);
    list.name = tr("PlayingList");
    list.data.thumbnail = QString::fromLatin1(CompositeIcon);
    list.data.iconFile = QStringLiteral("images/PlayingList0.png");
}

std::unique_ptr<Lumo::HPlayingListResourceFile> GenericPlugin::NewList(const QString &file, int subType)
{
    // Takes ownership of the raw pointer at once, so the record is freed if a caller drops it. The
    // downcast holds because NewRecord creates playlist records.
    return std::unique_ptr<Lumo::HPlayingListResourceFile>(
        static_cast<Lumo::HPlayingListResourceFile *>(NewDescribedRecord(file, subType)));
}

HPlaylistEditFlow::Editor GenericPlugin::Editor(QList<HResourceTagInfo *> *tags,
                                                QSharedPointer<Lumo::HResourceManager> library, void *mainWindow,
                                                void *rowFactory)
{
    // The host hands its row factory over as an untyped pointer.
    const auto factory = reinterpret_cast<Lumo::LoadResFileCallback>(rowFactory);
    // Everything is captured by value, since the callback runs after this function has returned.
    // The copied shared pointer keeps the library alive, but tags and mainWindow are plain
    // pointers and must outlive the callback.
    return [=](Lumo::HPlayingListResourceFile &record) {
        HPlayingListEditDialog editor(tags, &record, library, mainWindow, factory);
        editor.setModal(true);
        // exec blocks until the dialog closes, and its result code is what the flow receives. The
        // dialog works on the record passed in and is destroyed before the callback returns.
        return editor.exec();
    };
}
