// New resources: media files, folders and drops for the local library, tool
// plug-ins' content, input sources and composite resources, and new folders.
#include "ResourceLibrary.h"

#include "HConfigHelper.h"
#include "HLogger.h"
#include "MainWindow.h"
#include "MissingFilesNotice.h"
#include "ReadableMediaFile.h"
#include "ResourceImport.h"

#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IPluginRegisterInfoItem.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>

#include <memory>
#include <utility>

namespace {

const char SettingsGroup[] = "GlobalInfo";
const char LastFileFolder[] = "lastOpenResourceFilePath";
const char LastImportFolder[] = "lastOpenResourceFolderPath";
const char CompositePlugin[] = "Queuemod.so";
const QPoint AddMenuOffset(-8, 8);

// QT_TRANSLATE_NOOP only marks a text for the translators and leaves it in the source language.
// The handlers compare an action's text with tr() of these, so a menu action built from any other
// string is not recognised.
const char *const AddLocalFile = QT_TRANSLATE_NOOP("MainWindow", "Add Local File");
const char *const AddNewFolder = QT_TRANSLATE_NOOP("MainWindow", "Add New Folder");
const char *const ImportFolder = QT_TRANSLATE_NOOP("MainWindow", "Import Folder");
const char *const AddComposite = QT_TRANSLATE_NOOP("MainWindow", "Add composite resources");

// The files directly inside a folder, by name. Those no kind of content takes
// are said when the import is done, with the others that were not added.
QStringList FilesIn(const QString &folder)
{
    QStringList taken;
    // The pattern wants a dot in the name, so "clip.mp4" is taken and "README" is not. Links are
    // left out, sub-folders are not entered, and the names sort without regard to case.
    const QFileInfoList files =
        QDir(folder).entryInfoList({"*.*"}, QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files)
        taken << file.absoluteFilePath();
    return taken;
}

// Where the file dialog opens: the folder used last, else the user's pictures
// or home folder. Without one it would open in the working folder, the program's own.
QString FileDialogStart(const QString &lastUsed)
{
    if (!lastUsed.isEmpty() && QFileInfo(lastUsed).isDir())
        return lastUsed;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

} // namespace

// Ties a menu text to the plug-in that makes the resource and to the sub-type handed to it. One
// plug-in can serve several rows: Moviemod.so gets 2 here, and 1 and 3 in InputSources. The texts
// stay untranslated in the static table, which is built once; RunChosenEntry translates them at
// each comparison.
const QList<ResourceLibrary::ToolEntry> &ResourceLibrary::Tools()
{
    static const QList<ToolEntry> tools = {
        {QT_TRANSLATE_NOOP("MainWindow", "Text"), ":/images/new/resources_type_text.svg", "Lettermod.so", 0,
         "Text Tool clicked"},
        {QT_TRANSLATE_NOOP("MainWindow", "Weather"), ":/images/new/resources_type_weather.svg", "Skymod.so", 0,
         "Weather Tool clicked"},
        {QT_TRANSLATE_NOOP("MainWindow", "Analog Clock"), ":/images/new/resources_type_clock.svg", "Dialface.so", 0,
         "Analog Clock Tool clicked"},
        {QT_TRANSLATE_NOOP("MainWindow", "Digital Clock"), ":/images/new/resources_type_digitalclock.svg",
         "Timeface.so", 0, "Digital Clock Tool clicked"},
        {QT_TRANSLATE_NOOP("MainWindow", "Counter"), ":/images/new/resources_type_timer.svg", "Tallymod.so", 0,
         "Counter Tool clicked"},
        {QT_TRANSLATE_NOOP("MainWindow", "Desktop Capture"), ":/images/new/resources_type_desktopCut.svg",
         "Moviemod.so", 2, "Desktop Capture Tool clicked"},
    };
    return tools;
}

const QList<ResourceLibrary::InputSourceEntry> &ResourceLibrary::InputSources()
{
    static const QList<InputSourceEntry> sources = {
        {QT_TRANSLATE_NOOP("MainWindow", "Add website"), "Pagemod.so", 0, "Add website clicked"},
        {QT_TRANSLATE_NOOP("MainWindow", "Add network media"), "Moviemod.so", 1, "Add network media clicked"},
        {QT_TRANSLATE_NOOP("MainWindow", "Add collecting device"), "Moviemod.so", 3, "Add collecting device clicked"},
    };
    return sources;
}

QString ResourceLibrary::PluginFolder() const
{
    // The first plug-in in the map stands for all of them: callers append another plug-in's file
    // name to this path, which fits only if both lie in the same folder. With no plug-in loaded
    // the result is empty.
    const QString folder = m.pluginMap.IsEmpty() ? QString() : QFileInfo(m.pluginMap.Keys().first()).path();
    if (!folder.isEmpty())
        qDebug() << "Folder path:" << folder;
    return folder;
}

QTreeWidgetItem *ResourceLibrary::TargetOf(QTreeWidgetItem *current)
{
    // New entries go into a folder, so a resource is replaced by its parent. At the top level
    // parent() is null, which, like a null current item, means the top level. A folder gives
    // itself, so resolving twice does no harm; AddResourceFiles does so with a target that
    // on_toolButtonAddLocalRes_clicked has already resolved.
    if (!current)
        return nullptr;
    return RecordOf(current) ? current->parent() : current;
}

void ResourceLibrary::on_toolButtonAddLocalRes_clicked()
{
    Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Local);
    if (!localAddMenu_ || !tree)
        return;
    QTreeWidgetItem *current = tree->currentItem();
    QAction *chosen = localAddMenu_->exec(QCursor::pos() + AddMenuOffset);
    const QString folder = PluginFolder();
    if (!chosen)
        return;
    if (chosen->text() == tr(AddLocalFile)) {
        qDebug() << "Add Local File clicked";
        AddResourceFileExSlot(TargetOf(current));
    } else if (chosen->text() == tr(AddNewFolder)) {
        qDebug() << "Add New Folder clicked";
        AddFolder(TargetOf(current), QString());
    } else if (chosen->text() == tr(ImportFolder)) {
        qDebug() << "Import Folder clicked";
        AddResourceFolderExSlot();
    } else {
        RunTool(chosen, folder, current);
    }
}

// Shared by both tables; add is the member function that decides which tree receives the resource.
// With the plug-in folder /opt/plugins, choosing Desktop Capture calls AddResource with
// /opt/plugins/Moviemod.so and 2.
template <typename Entry>
bool ResourceLibrary::RunChosenEntry(const QList<Entry> &table, AddOfPlugin add, QAction *chosen,
                                     const QString &pluginFolder, QTreeWidgetItem *target)
{
    for (const Entry &entry : table) {
        if (chosen->text() == tr(entry.text)) {
            qDebug() << entry.debugText;
            (this->*add)(pluginFolder + "/" + entry.plugin, entry.subType, target);
            // True says that the text was matched, not that a resource was made: MakeWithPlugin
            // may still have come back with nothing.
            return true;
        }
    }
    return false;
}

bool ResourceLibrary::RunTool(QAction *chosen, const QString &pluginFolder, QTreeWidgetItem *target)
{
    return RunChosenEntry(Tools(), &ResourceLibrary::AddResource, chosen, pluginFolder, target);
}

bool ResourceLibrary::RunInputSource(QAction *chosen, const QString &pluginFolder, QTreeWidgetItem *target)
{
    return RunChosenEntry(InputSources(), &ResourceLibrary::AddInputResource, chosen, pluginFolder, target);
}

void ResourceLibrary::on_toolButtonAddInputSource_clicked()
{
    Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Input);
    if (!inputAddMenu_ || !tree)
        return;
    QTreeWidgetItem *current = tree->currentItem();
    QAction *chosen = inputAddMenu_->exec(QCursor::pos() + AddMenuOffset);
    const QString folder = PluginFolder();
    if (chosen)
        RunInputSource(chosen, folder, current);
}

void ResourceLibrary::on_toolButtonAddCompositeSource_clicked()
{
    Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Composite);
    const QString folder = PluginFolder();
    if (!tree || folder.isEmpty())
        return;
    qDebug() << "Add composite clicked";
    AddCompositeResource(folder + "/" + CompositePlugin, 0, tree->currentItem());
}

// No tree entry belongs to the action here, so a null target is passed on and new resources go to
// the top level.
void ResourceLibrary::OpenAddResourcesSlot(QAction *action)
{
    const QString folder = PluginFolder();
    if (!action)
        return;
    // The branches are tried in order. The condition with RunTool and RunInputSource does its work
    // while it is tested: the table that knows the text adds the resource and returns true, which
    // ends the chain, hence the empty body.
    if (action->text() == tr(AddLocalFile)) {
        qDebug() << "Add Local File clicked";
        AddResourceFileExSlot(nullptr);
    } else if (RunTool(action, folder, nullptr) || RunInputSource(action, folder, nullptr)) {
    } else if (action->text() == tr(AddNewFolder)) {
        qDebug() << "Add New Folder clicked";
        AddFolderOfShownTab();
    } else if (action->text() == tr(ImportFolder)) {
        qDebug() << "Import Folder clicked";
        AddResourceFolderExSlot();
    } else if (action->text() == tr(AddComposite) && !folder.isEmpty()) {
        qDebug() << "Add composite clicked";
        AddCompositeResource(folder + "/" + CompositePlugin, 0, nullptr);
    }
}

void ResourceLibrary::AddFolderOfShownTab()
{
    if (!m.tabWidget)
        return;
    const int tab = m.tabWidget->currentIndex();
    // The tab index is compared with the ResourcePage values directly, so the order of the tabs
    // has to stay in step with them. A tab that is none of the three adds no folder.
    if (tab == ResourcePage::Local)
        AddFolder(nullptr, QString());
    else if (tab == ResourcePage::Input)
        AddInputFolder(nullptr);
    else if (tab == ResourcePage::Composite)
        AddCompositeFolder(nullptr);
}

QTreeWidgetItem *ResourceLibrary::AddFolder(QTreeWidgetItem *item, const QString &folderName)
{
    Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Local);
    return tree ? AddFolderItem(tree, item, folderName) : nullptr;
}

QTreeWidgetItem *ResourceLibrary::AddInputFolder(QTreeWidgetItem *item)
{
    return AddFolderItem(Tree(ResourcePage::Input), item, QString());
}

QTreeWidgetItem *ResourceLibrary::AddCompositeFolder(QTreeWidgetItem *item)
{
    return AddFolderItem(Tree(ResourcePage::Composite), item, QString());
}

void ResourceLibrary::AddResource(const QString &pluginPath, int flag, QTreeWidgetItem *item)
{
    InsertLocalResources(MakeWithPlugin(pluginPath, flag, false), item);
}

void ResourceLibrary::AddInputResource(const QString &pluginPath, int flag, QTreeWidgetItem *item)
{
    InsertInputResources(MakeWithPlugin(pluginPath, flag, false), item);
}

void ResourceLibrary::AddCompositeResource(const QString &pluginPath, int flag, QTreeWidgetItem *item)
{
    // MakeWithPlugin calls getNewNameIndex() on this tree without a check of its own, so the tree
    // has to exist before the call.
    if (Tree(ResourcePage::Composite))
        InsertCompositeResources(MakeWithPlugin(pluginPath, flag, true), item);
}

// Has the plug-in build a resource, saves it and returns the path of its file, or an empty list
// when a step fails, so that the insertion has nothing to do. The record is dropped on return:
// InsertResources loads the file again.
QStringList ResourceLibrary::MakeWithPlugin(const QString &pluginPath, int flag, bool composite)
{
    IStagelinkPlugin *plugin = PluginByPath(pluginPath);
    if (!plugin)
        return {};
    // CreateResourceRow travels as a plain void pointer, so the compiler cannot check its
    // signature against the one a plug-in calls it with. Both have to be changed together.
    std::unique_ptr<Lumo::IHResourceFile> record(
        composite ? plugin->CreateIHCompositeResourceFile(&m.sysConfig, &tags_, QString(), flag, m.localLibrary, &window_,
                                                          reinterpret_cast<void *>(&MainWindow::CreateResourceRow),
                                                          Tree(ResourcePage::Composite)->getNewNameIndex())
                  : plugin->CreateIHResourceFile(&m.sysConfig, &tags_, QString(), flag));
    if (!record || !record->Save(record->fileDes))
        return {};
    m.projectModified = true;
    return {record->fileDes};
}

void ResourceLibrary::AddResourceFileExSlot(QTreeWidgetItem *item)
{
    // Two texts grow side by side: combined gathers the patterns for the Media Files entry, kinds
    // holds one named entry after the other. Patterns "*.png;" named Image and "*.mp4;" named
    // Video give "Media Files(*.png;*.mp4;);;Image(*.png;);;Video(*.mp4;);;".
    QString combined;
    QString kinds;
    const QList<IStagelinkPlugin *> plugins = m.pluginMap.Plugins();
    for (IStagelinkPlugin *plugin : plugins) {
        for (const IPluginRegisterInfoItem *entry : plugin->GetIPluginRegisterInfo()->items) {
            if (entry->fileFilter.isEmpty())
                continue;
            // Joined without a separator, so a pattern list has to end in one: "*.png" followed by
            // "*.mp4" would become the single pattern "*.png*.mp4".
            combined += entry->fileFilter;
            const QString description = entry->filterTextTr.isEmpty() ? entry->filterText : entry->filterTextTr;
            // Without a description the patterns still count in the Media Files entry but get no
            // entry of their own.
            if (!description.isEmpty())
                kinds += tr(description.toUtf8().constData()) + "(" + entry->fileFilter + ");;";
        }
    }
    Lumo::HConfigHelper settings(m.configIniPath);
    const QString start = FileDialogStart(settings.Get(SettingsGroup, LastFileFolder).toString());
    QWidget *active = QApplication::activeWindow();
    const QStringList files = ChooseFiles(tr("Select Files"), start, tr("Media Files") + "(" + combined + ");;" + kinds);
    if (active)
        active->activateWindow();
    if (files.isEmpty())
        return;
    settings.Set(SettingsGroup, LastFileFolder, QFileInfo(files.first()).path());
    AddResourceFiles(files, item);
}

void ResourceLibrary::AddResourceFolderExSlot()
{
    Lumo::HConfigHelper settings(m.configIniPath);
    QWidget *active = QApplication::activeWindow();
    // Until a folder was imported, where Add Local File opens.
    const QString lastImport = settings.Get(SettingsGroup, LastImportFolder).toString();
    const QString start = !lastImport.isEmpty() && QFileInfo(lastImport).isDir()
        ? lastImport
        : FileDialogStart(settings.Get(SettingsGroup, LastFileFolder).toString());
    const QString chosen = ChooseFolder(tr("Select Folder"), start);
    if (active)
        active->activateWindow();
    if (chosen.isEmpty())
        return;
    // The entry is made before the files are looked for, so an empty folder on disk still gives a
    // folder in the tree; the remembered path then stays as it was.
    QTreeWidgetItem *folder = AddFolder(nullptr, QDir(chosen).dirName());
    if (!folder)
        return;
    const QStringList files = FilesIn(chosen);
    if (files.isEmpty())
        return;
    settings.Set(SettingsGroup, LastImportFolder, QFileInfo(files.first()).path());
    AddResourceFiles(files, folder);
}

void ResourceLibrary::DragResourceFolderExSlot(QTreeWidgetItem *item, const QStringList &files)
{
    // A drop onto a resource is ignored, whereas the menus put the new files beside the resource
    // that is current.
    if (RecordOf(item))
        return;
    QStringList taken;
    // A dropped folder is flattened: its direct files go to the target and no folder entry is made
    // for it, in contrast to Import Folder. A path that does not exist is logged here and does not
    // reach the notice of refused files.
    for (const QString &path : files) {
        const QFileInfo dropped(path);
        if (!dropped.exists())
            qWarning() << "file " + path + " not exist !!!";
        else if (dropped.isDir())
            taken << FilesIn(path);
        else
            taken << dropped.absoluteFilePath();
    }
    if (!taken.isEmpty())
        AddResourceFiles(taken, item);
}

// Hands the files to a ResourceImport that is shared until FinishImport runs; files added
// meanwhile join it as a further batch. The import gets a check, which gives the reason to refuse
// a file or an empty text, and a handler that passes the file and this answer to ImportFile.
void ResourceLibrary::AddResourceFiles(const QStringList &mediaFiles, QTreeWidgetItem *target)
{
    if (mediaFiles.isEmpty())
        return;
    if (import_.isNull())
        import_ = new ResourceImport(&window_, [this] { FinishImport(); }, importProgressAfterMs_);
    // Taken before the append: with two batches waiting, this one becomes number 2. ImportFile
    // finds its batch by this index, so the list may grow only at its end until FinishImport
    // clears it.
    const int batch = importBatches_.size();
    // The folder is kept as its path of ids and not as an item pointer, since the item may be gone
    // before the files are done. An empty path stands for the top level.
    importBatches_ << ImportBatch{GetFolderIdPath(TargetOf(target), true), {}};
    // Looked up now and copied into the check, which can then run without touching the library's
    // members.
    QHash<QString, QString> kinds;
    for (const QString &file : mediaFiles)
        kinds.insert(file, KindTaking(file));
    // A record of a file that holds nothing to show would be a blank entry.
    const auto check = [kinds](const QString &file) {
        QString reason;
        return ReadableMediaFile::Check(file, kinds.value(file), &reason) ? QString() : reason;
    };
    import_->Add(mediaFiles, check,
                 [this, batch](const QString &file, const QString &refusal) { ImportFile(batch, file, refusal); });
}

// Handles one file after its check. The entry is put into the tree at once, while the library list
// is edited in FinishImport, once for a whole batch.
void ResourceLibrary::ImportFile(int batch, const QString &mediaFile, const QString &refusal)
{
    if (!refusal.isEmpty()) {
        RefuseImport(mediaFile, refusal);
        return;
    }
    const QString lmpr = CreateResourceFileFromPath(mediaFile);
    if (lmpr.isEmpty() || !QFileInfo::exists(lmpr)) {
        RefuseImport(mediaFile, tr("no resource could be made of it"));
        return;
    }
    const QSharedPointer<Lumo::IHResourceFile> record = LoadResourceRecord(lmpr);
    if (!record)
        return;
    ImportBatch &into = importBatches_[batch];
    // Found by its id at each step: a folder that is gone takes no entry here,
    // and the library written at the end still lists the file.
    Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Local);
    QTreeWidgetItem *folder = into.folderPath.isEmpty() ? nullptr : FindFolderItem(tree, into.folderPath.last());
    // A null folder alone would be ambiguous: it stands for the top level but also for a folder
    // that was not found. The path tells the two apart.
    if (into.folderPath.isEmpty() || folder)
        MakeResourceEntry(tree, record, folder);
    into.made << record->fileDes;
}

void ResourceLibrary::FinishImport()
{
    // The batches are copied and the shared state is reset before the rest, so files added from
    // here on start a new import with indexes from 0.
    const QList<ImportBatch> batches = importBatches_;
    importBatches_.clear();
    // The import itself calls this function, so the object has to outlive the call; deleteLater()
    // frees it once control is back in the event loop.
    import_->deleteLater();
    import_ = nullptr;
    bool made = false;
    QTreeWidget *tree = Tree(ResourcePage::Local);
    if (tree)
        ReloadLibraryList(tree);
    // One library edit per batch, as batches may aim at different folders. A batch without a made
    // file is skipped, and if that holds for all of them the project is not saved.
    for (const ImportBatch &batch : batches) {
        if (batch.made.isEmpty() || !tree)
            continue;
        made = true;
        EditLibrary(ResourcePage::Local, batch.folderPath, Appending(batch.made));
    }
    // The import's save leaves nothing to ask about; a failed one has said so
    // and leaves the work to save.
    if (made && !window_.SaveProject())
        m.projectModified = true;
    DeliverWaitingPageReports();
    // exchange() clears the flag before the reload starts, so a request that arrives during the
    // reload is kept and not wiped afterwards. The same holds for the refill below.
    if (std::exchange(treesReloadHeld_, false))
        ReloadResourceTrees();
    if (std::exchange(localRefillHeld_, false))
        RefreshLocalResListSlot();
    TellRefusedImports();
}

void ResourceLibrary::RefuseImport(const QString &mediaFile, const QString &reason)
{
    LogError("Resource not added [{}]", (mediaFile + ": " + reason).toLocal8Bit().constData());
    // Gathered for one notice at the end of the import, so that ten refused files do not open ten
    // windows.
    importRefused_ << QDir::toNativeSeparators(mediaFile) + " (" + reason + ")";
}

void ResourceLibrary::TellRefusedImports()
{
    const QStringList refused = std::exchange(importRefused_, {});
    if (refused.isEmpty())
        return;
    // Beside the window, so that the playout and the operator go on meanwhile.
    auto *notice = new MissingFilesNotice(&window_, tr("Tips"), tr("These files were not added:"), refused, tr("OK"));
    notice->setObjectName("refusedImportsNotice");
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setModal(false);
    notice->show();
}

void ResourceLibrary::InsertLocalResources(const QStringList &lmprFiles, QTreeWidgetItem *target)
{
    InsertResources(ResourcePage::Local, lmprFiles, target);
}

void ResourceLibrary::InsertInputResources(const QStringList &lmprFiles, QTreeWidgetItem *target)
{
    InsertResources(ResourcePage::Input, lmprFiles, target);
}

void ResourceLibrary::InsertCompositeResources(const QStringList &lmprFiles, QTreeWidgetItem *target)
{
    InsertResources(ResourcePage::Composite, lmprFiles, target);
}

void ResourceLibrary::InsertResources(int kind, const QStringList &lmprFiles, QTreeWidgetItem *target)
{
    QList<QSharedPointer<Lumo::IHResourceFile>> records;
    for (const QString &file : lmprFiles) {
        if (const QSharedPointer<Lumo::IHResourceFile> record = LoadResourceRecord(file))
            records << record;
    }
    // No events run between the insertions: a report that comes meanwhile (a
    // conversion's pages, a refill of the tree) is handled once every entry is in.
    QTreeWidgetItem *folder = TargetOf(target);
    for (const QSharedPointer<Lumo::IHResourceFile> &record : qAsConst(records))
        InsertResourceItem(Tree(kind), record, folder);
}

// Puts blanks between the patterns of an entry, the form Qt documents for its file dialog. "Media
// Files(*.png;*.mp4;);;Image(*.png;);;" becomes "Media Files(*.png *.mp4);;Image(*.png);;":
// semicolons inside parentheses turn into blanks, and the double ones outside stay, as they divide
// the entries.
QString ResourceLibrary::BlankSeparatedPatterns(const QString &filter)
{
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)"));
    QString separated;
    int done = 0;
    for (QRegularExpressionMatchIterator it = patterns.globalMatch(filter); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // done marks how far the filter has been copied. The piece up to the start of the group
        // includes the opening parenthesis; the closing one comes with the next piece or with the
        // rest at the end.
        separated += filter.mid(done, match.capturedStart(1) - done);
        // simplified() also drops the blank that a closing semicolon leaves behind.
        separated += match.captured(1).replace(';', ' ').simplified();
        done = match.capturedEnd(1);
    }
    return separated + filter.mid(done);
}

QStringList ResourceLibrary::ChooseFiles(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileNames(&window_, caption, folder, BlankSeparatedPatterns(filter));
}

QString ResourceLibrary::ChooseFolder(const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(&window_, caption, folder, QFileDialog::ShowDirsOnly);
}
