// The resource trees' five menus and the item menus' actions.
#include "ResourceLibrary.h"

#include "HImageOptimization.h"
#include "HInputResNameDialog.h"
#include "HMenu.h"
#include "HShowResInfoDialogBase.h"
#include "MainWindow.h"

#include "plugin/IStagelinkPlugin.h"
#include "resources/HImageResourceFile.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QAction>
#include <QToolButton>

namespace {

const char ImageType[] = "image";
const char VideoType[] = "video";
constexpr int CaptureDevice = 3;

// The menu slots compare the chosen text with these constants by address, as in chosen == Delete.
// A list handed to ChosenText therefore has to name the constants; a second literal with the same
// words need not share the address.
const char *const Setting = QT_TRANSLATE_NOOP("MainWindow", "Setting");
const char *const InsertNewFolder = QT_TRANSLATE_NOOP("MainWindow", "Insert New Folder");
const char *const AddNewFolder = QT_TRANSLATE_NOOP("MainWindow", "Add New Folder");
const char *const Duplicate = QT_TRANSLATE_NOOP("MainWindow", "Duplicate");
const char *const Rename = QT_TRANSLATE_NOOP("MainWindow", "Rename");
const char *const Delete = QT_TRANSLATE_NOOP("MainWindow", "Delete");
const char *const ImageOptimization = QT_TRANSLATE_NOOP("MainWindow", "Image Optimization");
const char *const CancelOptimization = QT_TRANSLATE_NOOP("MainWindow", "Cancel Optimization");
const char *const Attribution = QT_TRANSLATE_NOOP("MainWindow", "Attribution");

} // namespace

// Shows the translated text but remembers the untranslated one for the action, which is what
// ActionOf searches by and RetranslateResourceMenus translates again. A null icon leaves the
// action without one.
QAction *ResourceLibrary::AddMenuAction(QMenu *menu, const char *text, const char *icon)
{
    QAction *action = menu->addAction(tr(text));
    if (icon)
        action->setIcon(QIcon(icon));
    menuTexts_.Remember(action, text);
    return action;
}

void ResourceLibrary::InitLocalResourceMenus()
{
    QToolButton *addButton = m.resourcePages[ResourcePage::Local].addButton;
    // Makes the menus once: a later call, or one made before the page has its button, changes
    // nothing.
    if (localAddMenu_ || !addButton)
        return;
    localAddMenu_ = new HMenu(addButton);
    localAddMenu_->setObjectName("localResourceMenu");
    AddMenuAction(localAddMenu_, "Add Local File");
    // The submenu's title does not pass through AddMenuAction, so RetranslateResourceMenus has to
    // set it separately.
    toolMenu_ = new HMenu(tr("Add Tool"), localAddMenu_);
    localAddMenu_->addMenu(toolMenu_);
    for (const ToolEntry &tool : Tools())
        AddMenuAction(toolMenu_, tool.text, tool.icon);
    AddMenuAction(localAddMenu_, AddNewFolder);
    AddMenuAction(localAddMenu_, "Import Folder");

    localItemMenu_ = new HMenu(&window_);
    localItemMenu_->setObjectName("localResourceMenu");
    for (const char *text : {Setting, InsertNewFolder, AddNewFolder, Duplicate, Rename})
        AddMenuAction(localItemMenu_, text);
    localItemMenu_->addSeparator();
    // Only the optimisation entry is checkable; PrepareLocalItemMenu ticks it for an image that
    // already has an optimised copy.
    for (const char *text : {Delete, ImageOptimization, Attribution})
        AddMenuAction(localItemMenu_, text)->setCheckable(text == ImageOptimization);

    // Whatever connection the handle still holds goes first, so that one click does not run the
    // slot twice.
    QObject::disconnect(addButtonConnection_);
    addButtonConnection_ = QObject::connect(addButton, &QToolButton::clicked, &window_,
                                            [this] { on_toolButtonAddLocalRes_clicked(); });
}

// The guard looks at the add menu alone, and the item menu is made along with it. Without an add
// button neither exists, and RunItemMenu then returns at once.
void ResourceLibrary::InitInputResourceMenus()
{
    QToolButton *addButton = m.resourcePages[ResourcePage::Input].addButton;
    if (inputAddMenu_ || !addButton)
        return;
    inputAddMenu_ = new HMenu(addButton);
    inputAddMenu_->setObjectName("InputResourceMenu");
    for (const InputSourceEntry &source : InputSources())
        AddMenuAction(inputAddMenu_, source.text);
    inputItemMenu_ = NewItemMenu("InputResHandMenu");
}

void ResourceLibrary::InitCompositeResourceMenus()
{
    if (!compositeItemMenu_)
        compositeItemMenu_ = NewItemMenu("CompositeResHandMenu");
}

// PrepareItemMenu uses the action of each of these four texts without a null check, so an entry
// taken out here has to go from its lists too. The window is the menu's parent and deletes it.
QMenu *ResourceLibrary::NewItemMenu(const char *objectName)
{
    auto *menu = new HMenu(&window_);
    menu->setObjectName(objectName);
    AddMenuAction(menu, Setting);
    AddMenuAction(menu, Rename);
    menu->addSeparator();
    AddMenuAction(menu, Delete);
    AddMenuAction(menu, Attribution);
    return menu;
}

// Needed after a change of language, since actions keep the text they were given. The skipped
// optimisation entry gets its text in PrepareLocalItemMenu, each time the menu opens on an image.
void ResourceLibrary::RetranslateResourceMenus()
{
    // The optimisation entry says what a click would do now; its owner sets that text.
    menuTexts_.Retranslate([](const char *source) { return tr(source); }, ImageOptimization);
    if (toolMenu_)
        toolMenu_->setTitle(tr("Add Tool"));
}

void ResourceLibrary::RetranslateDialogs()
{
    if (nameDialog_)
        nameDialog_->RetranslateUi();
    // Made on the first optimisation, so it may still be null here; one made later is translated
    // as it is built.
    if (optimizationDialog_)
        optimizationDialog_->RetranslateUi();
}

// Searches by the remembered source text, not the shown one, so it finds an entry in any language
// and finds the optimisation entry even while that reads "Cancel Optimization". Null if the menu
// has no such entry; the Prepare methods rely on there being one.
QAction *ResourceLibrary::ActionOf(QMenu *menu, const char *text) const
{
    for (QAction *action : menu->actions()) {
        if (menuTexts_.SourceOf(action) == text)
            return action;
    }
    return nullptr;
}

// Goes by the text on show, because the optimisation entry has two meanings under one remembered
// source: on an image with a copy it reads "Cancel Optimization", and CancelOptimization is
// returned. The result is the pointer from the list, fit for comparing by address. Where two texts
// translate alike, the earlier one wins. Null when the menu was dismissed.
const char *ResourceLibrary::ChosenText(QAction *chosen, const QList<const char *> &order) const
{
    if (!chosen)
        return nullptr;
    for (const char *text : order) {
        if (chosen->text() == tr(text))
            return text;
    }
    return nullptr;
}

// Tells three cases apart. With no entry under the click, "Add New Folder" shows and the entries
// that need a target are disabled. A folder is an entry without a record: it can be renamed,
// deleted and given a subfolder. A resource also gets Setting, Duplicate and Attribution, and an
// image the optimisation entry.
void ResourceLibrary::PrepareLocalItemMenu(QTreeWidgetItem *entry)
{
    const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(entry);
    const bool resource = record != nullptr;
    const bool image = resource && record->pluginType == ImageType;
    QAction *optimization = ActionOf(localItemMenu_, ImageOptimization);
    ActionOf(localItemMenu_, Setting)->setEnabled(resource);
    ActionOf(localItemMenu_, InsertNewFolder)->setVisible(entry != nullptr);
    ActionOf(localItemMenu_, AddNewFolder)->setVisible(entry == nullptr);
    ActionOf(localItemMenu_, Duplicate)->setEnabled(resource);
    ActionOf(localItemMenu_, Rename)->setEnabled(entry != nullptr);
    ActionOf(localItemMenu_, Delete)->setEnabled(entry != nullptr);
    ActionOf(localItemMenu_, Attribution)->setEnabled(resource);
    optimization->setEnabled(true);
    optimization->setVisible(image);
    // Dropped before the early return, so that the cancel action cannot work on the image of an
    // earlier opening.
    preparedImage_.reset();
    if (!image)
        return;
    // Read from the file, as the entry's record may be older than what was last saved. It is kept
    // in the member because CancelImageOptimization changes and saves this very record once the
    // menu closes.
    preparedImage_ = std::make_unique<Lumo::HImageResourceFile>();
    LoadFromFile(*preparedImage_, record->fileDes);
    const bool optimised = !preparedImage_->data.optimizePath.isEmpty();
    // Set at each opening, because a click on a checkable action flips its tick by itself, whether
    // or not the optimisation then succeeds.
    optimization->setChecked(optimised);
    optimization->setText(tr(optimised ? CancelOptimization : ImageOptimization));
}

void ResourceLibrary::PrepareItemMenu(QMenu *menu, QTreeWidgetItem *entry, bool isInputTree)
{
    const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(entry);
    for (const char *text : {Setting, Rename, Delete, Attribution})
        ActionOf(menu, text)->setEnabled(entry != nullptr);
    // A folder: it can still be renamed and deleted, but has no resource to edit or describe.
    if (entry && !record) {
        ActionOf(menu, Setting)->setEnabled(false);
        ActionOf(menu, Attribution)->setEnabled(false);
    }
    // A video of the capture device subtype offers no Setting in the input tree. A missing
    // property reads as 0, not 3, so Setting then stays enabled.
    if (isInputTree && record && record->pluginType == VideoType
        && record->Data()->property("pluginSubType").toInt() == CaptureDevice)
        ActionOf(menu, Setting)->setEnabled(false);
}

// The menu is prepared for the entry under the click before it opens, and exec blocks until the
// operator chooses or dismisses it. The entry may be null, for a click beside the rows.
void ResourceLibrary::LocalResourceItemHandMenuSlot(const QPoint &point)
{
    Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Local);
    if (!localItemMenu_ || !tree)
        return;
    QTreeWidgetItem *entry = tree->GetRightClickItem();
    PrepareLocalItemMenu(entry);
    const char *chosen = ChosenText(localItemMenu_->exec(point), {Setting, InsertNewFolder, AddNewFolder, Rename, Delete,
                                                                  CancelOptimization, ImageOptimization, Attribution,
                                                                  Duplicate});
    // Held for the rest of the slot, as ShowAttribution gets only the bare pointer.
    const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(entry);
    if (!chosen)
        return;
    // Delete is handed the tree alone, unlike Rename and Duplicate, which also get the clicked
    // entry.
    if (chosen == Setting)
        EditFromMenu(entry);
    else if (chosen == InsertNewFolder)
        InsertFolderItem(tree, entry, QString());
    else if (chosen == AddNewFolder)
        AddFolder(nullptr, QString());
    else if (chosen == Rename)
        RenameFromMenu(tree, entry);
    else if (chosen == Delete)
        DeleteResourceItems(tree);
    else if (chosen == CancelOptimization && preparedImage_)
        CancelImageOptimization(entry, *preparedImage_);
    else if (chosen == ImageOptimization)
        OptimizeImageResource(entry);
    else if (chosen == Attribution)
        ShowAttribution(record.data());
    else if (chosen == Duplicate)
        DuplicateResource(tree, entry);
}

void ResourceLibrary::InputResourceItemHandMenuSlot(const QPoint &point)
{
    RunItemMenu(inputItemMenu_, ResourcePage::Input, point);
}

void ResourceLibrary::CompositeResourceItemHandMenuSlot(const QPoint &point)
{
    RunItemMenu(compositeItemMenu_, ResourcePage::Composite, point);
}

// The common course of the input and composite menus; kind picks the tree and turns on the capture
// device rule for the input tree only.
void ResourceLibrary::RunItemMenu(QMenu *menu, int kind, const QPoint &point)
{
    Lumo::HResourcesTreeWidget *tree = Tree(kind);
    if (!menu || !tree)
        return;
    QTreeWidgetItem *entry = tree->GetRightClickItem();
    PrepareItemMenu(menu, entry, kind == ResourcePage::Input);
    const char *chosen = ChosenText(menu->exec(point), {Setting, Rename, Delete, Attribution});
    if (!chosen)
        return;
    if (chosen == Setting)
        EditFromMenu(entry);
    else if (chosen == Rename)
        RenameFromMenu(tree, entry);
    else if (chosen == Delete)
        DeleteResourceItems(tree);
    else if (chosen == Attribution)
        ShowAttribution(RecordOf(entry).data());
}

void ResourceLibrary::EditFromMenu(QTreeWidgetItem *entry)
{
    // This shared pointer keeps the record alive: a confirmed edit refills the row, which puts a
    // fresh record into the entry while EditResourceSlot still works on this one.
    const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(entry);
    if (!record)
        return;
    const QString name = record->name;
    // The edit saves a confirmed name into the file itself; afterwards the record
    // and the entry show what the file holds, so a cancelled edit renames nothing.
    EditResourceSlot(record.data());
    // A confirmed edit has already marked the project. This catches a new name that was saved
    // although the edit did not answer 1.
    if (record->name != name)
        m.projectModified = true;
}

// An entry with a record is a resource, one without is a folder; no entry at all does nothing.
void ResourceLibrary::RenameFromMenu(QTreeWidget *tree, QTreeWidgetItem *entry)
{
    if (const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(entry))
        RenameResourceFile(tree, entry, record.data(), QString());
    else if (entry)
        RenameResourceFolder(tree, entry);
}

// Loads the resource again, so the dialog shows what the file holds now and not what the row was
// filled with. No dialog opens if no plug-in serves the file or the load fails.
void ResourceLibrary::ShowAttribution(Lumo::IHResourceFile *record)
{
    if (!record)
        return;
    const QSharedPointer<Lumo::IHResourceFile> fresh = LoadResourceRecord(record->fileDes);
    if (!fresh)
        return;
    // Made at first use and kept. It is separate from the hover popup, which ShowResourceHoverInfo
    // creates with true.
    if (!m.resourceInfoDialog)
        m.resourceInfoDialog = NewShowResInfoDialog(false, &window_);
    m.resourceInfoDialog->SetResourceFile(fresh);
    m.resourceInfoDialog->exec();
}
