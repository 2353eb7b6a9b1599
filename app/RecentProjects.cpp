/*
 * Turns one list of project records, held in the shared MainWindowMembers, into a menu, a table
 * and a set of cards. Loading reads the records from JSON, sorts them newest first, trims them to
 * the limit and builds the menu; RefreshProjectList rebuilds both views in the order of the
 * records. Clicks in rows and cards leave as signals of this class. Clearing and deleting write
 * the JSON file again, while AddRecentOpenRecord and ReplaceMovedRecord change the records without
 * writing it or rebuilding the views, which is left to their callers.
 */
#include "RecentProjects.h"

#include "HD3DProject.h"
#include "HLanguageHelper.h"
#include "HLogger.h"
#include "HMessageBox.h"
#include "HProjectItemIconModeWidget.h"
#include "HProjectListTableWidget.h"
#include "HProjectListTableWidgetItem.h"
#include "HStringHelper.h"
#include "JsonFileHelper.h"
#include "KnownProjects.h"
#include "MainWindowMembers.h"
#include "ProjectThumbnail.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// The row sizes belong together: a picture 70 high with a margin of 5 above and below fills the 80
// of a row.
constexpr int RowHeight = 80;
const QSize RowThumbnailSize(120, 70);
constexpr int RowThumbnailMargin = 5;
const QSize ButtonIconSize(20, 20);
const QSize CardSize(280, 250);
const char *const DefaultPictureName = "defaultProjectImg.png";
// Marks the clear entry, where the other entries of the menu carry a project file as their data.
const char *const ClearActionData = "-1";

// These texts are only marked for translation here. WindowText translates them when they are
// shown, since constants are set up before a translator can be installed.
const char ClearRecordsText[] = QT_TRANSLATE_NOOP("MainWindow", "Clear Recent Open Record");
const char TipsTitle[] = QT_TRANSLATE_NOOP("MainWindow", "Tips");
const char DeleteQuestion[] =
    QT_TRANSLATE_NOOP("MainWindow", "This operation will delete the local project file,are you sure?");
const char YesText[] = QT_TRANSLATE_NOOP("MainWindow", "Yes");
const char NoText[] = QT_TRANSLATE_NOOP("MainWindow", "No");
const char OkText[] = QT_TRANSLATE_NOOP("MainWindow", "OK");
const char NotDeletedNotice[] = QT_TRANSLATE_NOOP("MainWindow", "The project file could not be deleted!");
const char *const TableHeaders[] = {QT_TRANSLATE_NOOP("MainWindow", "Thumbnail"), QT_TRANSLATE_NOOP("MainWindow", "Name"),
                                    QT_TRANSLATE_NOOP("MainWindow", "Modify Time"),
                                    QT_TRANSLATE_NOOP("MainWindow", "Operation")};

// The main window's texts keep its translation context.
QString WindowText(const char *source)
{
    return QCoreApplication::translate("MainWindow", source);
}

// Takes the tool tip as untranslated source text, which callers must mark with QT_TRANSLATE_NOOP
// in the MainWindow context for WindowText to find it.
QToolButton *NewRowButton(const char *objectName, const char *icon, const char *toolTip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(QIcon(icon));
    button->setIconSize(ButtonIconSize);
    button->setToolTip(WindowText(toolTip));
    return button;
}

} // namespace

// Keeps references to both arguments, so the window and the members must outlive this object.
RecentProjects::RecentProjects(QWidget &window, MainWindowMembers &members)
    : window(window)
    , m(members)
{
}

void RecentProjects::LoadRecentProjects()
{
    if (Lumo::JsonFileHelper::ReadProjectsJsonFile(m.recentProjectPath, &m.projectsInfo) != Lumo::HFileResult::Ok)
        return;
    m.sysConfig.Load(m.sysConfigPath);
    // Sorting must come before trimming, which cuts from the end and would otherwise drop records
    // regardless of age.
    SortRecentOpenProjectRecord(&m.projectsInfo.records);
    TrimRecentOpenRecords();
    UpdateRecentOpenMenu();
}

void RecentProjects::SortRecentOpenProjectRecord(QList<Lumo::RecentOpenProject *> *list)
{
    std::sort(list->begin(), list->end(), proRecordSort);
}

// The strict comparison is what std::sort requires: with >= two records of the same second would
// each come before the other. Such records end up in no particular order.
bool RecentProjects::proRecordSort(const Lumo::RecentOpenProject *info1, const Lumo::RecentOpenProject *info2)
{
    return info1->timeStamp > info2->timeStamp;
}

// The list holds plain pointers, so a record taken out must also be deleted. With 12 records and a
// limit of 10, the last two go.
void RecentProjects::TrimRecentOpenRecords()
{
    while (m.projectsInfo.records.size() > m.maxRecentProjects)
        delete m.projectsInfo.records.takeLast();
}

// Renews the time of a record that has this exact path, or puts a new one in front. A known record
// keeps its place in the list until the next sort. The thumbnail is made anew in both cases.
void RecentProjects::AddRecentOpenRecord(const QString &projectFile, const QString &thumbnailId)
{
    QList<Lumo::RecentOpenProject *> &records = m.projectsInfo.records;
    const auto found = std::find_if(records.begin(), records.end(), [&](const Lumo::RecentOpenProject *record) {
        return record->projectFile == projectFile;
    });
    Lumo::RecentOpenProject *record = found == records.end() ? nullptr : *found;
    if (record) {
        record->timeStamp = int(QDateTime::currentSecsSinceEpoch());
        record->timeStr = Lumo::HStringHelper::GetCurrentTimeStr2();
    }
    int count = 0;
    const QPixmap picture = CreateProjectThumbnail(&count);
    // Folder and name are joined as they stand, so the folder must end with a separator: "/d/" and
    // the id "7" give "/d/7.png". An empty `thumbnailId` falls back to the id of the current
    // project.
    QString picturePath =
        m.projectFolder + (thumbnailId.isEmpty() ? m.projectInfo.projectId : thumbnailId) + ".png";
    if (count > 0)
        picture.save(picturePath, "PNG");
    else
        picturePath.clear();
    if (!record) {
        record = new Lumo::RecentOpenProject(projectFile);
        records.prepend(record);
    }
    record->thumbnail = picturePath;
}

// Climbs from a missing path to the closest folder that exists: for "/media/show/a.prj" with only
// "/media" present, it tries "/media/show" and then returns "/media". A blank location comes back
// unchanged, and the result is empty when not even the root exists, as with a drive that is not
// there.
QString RecentProjects::NearestExistingLocation(const QString &location)
{
    if (location.trimmed().isEmpty())
        return location;
    // Cleaning drops a trailing slash, with which absolutePath would name the same folder again
    // and not its parent.
    QFileInfo info(QDir::cleanPath(QFileInfo(location).absoluteFilePath()));
    while (!info.exists() && !info.isRoot())
        info.setFile(info.absolutePath());
    return info.exists() ? info.filePath() : QString();
}

// Points the record of a project that was moved to its new file. Nothing changes when no record
// fits or when several missing ones in the folder leave the choice open.
void RecentProjects::ReplaceMovedRecord(const QString &location, const QString &projectFile)
{
    QList<Lumo::RecentOpenProject *> &records = m.projectsInfo.records;
    const QString folder = QDir::cleanPath(QFileInfo(location).absoluteFilePath());
    // A row names its project's file; a card only its folder, which is taken
    // when just one record there is gone.
    int dead = -1;
    QList<int> goneInFolder;
    // An exact match on a missing file ends the search at once and outranks the folder matches.
    // Records whose file still exists are passed over, so a project that did not move keeps its
    // record.
    for (int i = 0; i < records.size() && dead < 0; ++i) {
        const QString &file = records.at(i)->projectFile;
        if (QFile::exists(file))
            continue;
        if (file == location)
            dead = i;
        else if (QDir::cleanPath(QFileInfo(file).absolutePath()) == folder)
            goneInFolder << i;
    }
    if (dead < 0 && goneInFolder.size() == 1)
        dead = goneInFolder.first();
    if (dead < 0)
        return;
    const bool listed = std::any_of(records.begin(), records.end(), [&](const Lumo::RecentOpenProject *record) {
        return record->projectFile == projectFile;
    });
    // If the new file already has a record, the dead one is removed, as changing its path would
    // list the project twice.
    if (listed)
        delete records.takeAt(dead);
    else
        records.at(dead)->projectFile = projectFile;
}

// Draws on the saved project; without one, or without its resource manager, `count` is 0 and the
// picture is rendered from an empty list. Callers tell by `count` whether the result is worth
// saving.
QPixmap RecentProjects::CreateProjectThumbnail(int *count) const
{
    QStringList pictures;
    if (m.savedProject && m.savedProject->resourceManager)
        pictures = ProjectThumbnail::Pictures(m.savedProject->resourceManager->getAllFilePaths());
    *count = pictures.size();
    return ProjectThumbnail::Render(pictures, m.thumbnailCanvasSize);
}

void RecentProjects::UpdateRecentOpenMenu()
{
    if (!m.menuRecentlyOpened)
        return;
    // Later, not at once: the entry being removed may be the one whose trigger led here.
    for (QAction *action : qAsConst(m.recentOpenActions)) {
        m.menuRecentlyOpened->removeAction(action);
        action->deleteLater();
    }
    m.recentOpenActions.clear();
    for (const Lumo::RecentOpenProject *record : qAsConst(m.projectsInfo.records)) {
        const QString file = record->projectFile.trimmed();
        if (file.isEmpty())
            continue;
        auto *action = new QAction(file, &window);
        action->setData(file);
        // Entries go in before the clear entry, which keeps it last. On the first build that entry
        // is still null, so Qt appends them and the clear entry is added after them below.
        m.menuRecentlyOpened->insertAction(m.clearRecentOpenAction, action);
        m.recentOpenActions.append(action);
    }
    // Counts records with a blank path too, though they get no entry of their own.
    const bool any = !m.projectsInfo.records.isEmpty();
    if (any && !m.clearRecentOpenAction) {
        m.clearRecentOpenAction = new QAction(WindowText(ClearRecordsText), &window);
        m.clearRecentOpenAction->setData(ClearActionData);
        m.menuRecentlyOpened->addAction(m.clearRecentOpenAction);
    }
    m.menuRecentlyOpened->setEnabled(any);
}

// Empties the list only; the project files stay on disk. The records go before the menu and the
// views are rebuilt, so that these come out empty.
void RecentProjects::ClearRecentOpenSlot()
{
    if (m.menuRecentlyOpened) {
        for (QAction *action : qAsConst(m.recentOpenActions))
            m.menuRecentlyOpened->removeAction(action);
    }
    m.projectsInfo.ClearRecords();
    for (QAction *action : qAsConst(m.recentOpenActions))
        action->deleteLater();
    m.recentOpenActions.clear();
    UpdateRecentOpenMenu();
    RefreshProjectList();
    Lumo::JsonFileHelper::WriteProjectsInfoJsonFile(m.recentProjectPath, &m.projectsInfo);
}

// Asks first, then removes the file, and only when that is gone the known-project entry, the
// resources and the record. A failure to delete leaves them all in place.
void RecentProjects::DeleteProject(const QString &id, const RemoveResources &removeResources)
{
    if (HMessageBox(&window, WindowText(TipsTitle), WindowText(DeleteQuestion), WindowText(YesText),
                    WindowText(NoText), QString())
            .exec()
        != 1)
        return;
    QList<Lumo::RecentOpenProject *> &records = m.projectsInfo.records;
    const auto found = std::find_if(records.begin(), records.end(),
                                     [&id](const Lumo::RecentOpenProject *record) { return record->id == id; });
    if (found == records.end())
        return;
    // One index serves the records and both views, which must therefore hold their rows in the
    // same order, as RefreshProjectList fills them.
    const int row = int(found - records.begin());
    const QString projectFile = (*found)->projectFile;
    // The resources go only with the project: files of a project that stays
    // would be missing the next time it is opened.
    Lumo::HD3DProject project;
    // Loaded while the file is still there, because `removeResources` gets the project after the
    // file is gone.
    project.Load(projectFile);
    QFile::remove(projectFile);
    // What counts is whether the file is still there, not whether the removal succeeded: a project
    // whose file had already vanished can still be taken off the list.
    if (QFileInfo::exists(projectFile)) {
        LogError("[MainWindow],[deleteProjectFileSlot={}] the project file could not be deleted", qPrintable(projectFile));
        HMessageBox(&window, WindowText(TipsTitle), WindowText(NotDeletedNotice), WindowText(OkText), QString(), QString())
            .exec();
        return;
    }
    KnownProjects(m.knownProjectsPath).Remove(projectFile);
    if (removeResources)
        removeResources(projectFile, project);
    delete records.takeAt(row);
    Lumo::JsonFileHelper::WriteProjectsInfoJsonFile(m.recentProjectPath, &m.projectsInfo);
    UpdateRecentOpenMenu();
    // The views release the row's widgets later, so a row's own delete button
    // may start this.
    delete m.listWidgetProjectIconMode->takeItem(row);
    m.listWidgetProjectListMode->removeRow(row);
}

void RecentProjects::RefreshProjectList()
{
    DeleteOldListWidgets();
    HProjectListTableWidget *table = m.listWidgetProjectListMode;
    m.listWidgetProjectIconMode->clear();
    table->clear();
    QStringList headers;
    for (const char *header : TableHeaders)
        headers << WindowText(header);
    // Clearing the table took the labels but not the columns. Labels are set only for columns that
    // exist, so the table must already have its four.
    table->setHorizontalHeaderLabels(headers);
    const QList<Lumo::RecentOpenProject *> &records = m.projectsInfo.records;
    table->setRowCount(records.size());
    // The table outlives each rebuild; without the unique connection every refresh would add
    // another, and one click would be reported several times.
    connect(table, &HProjectListTableWidget::on_listWidgetProjectListMode_itemClickedSignal, this,
            &RecentProjects::on_listWidgetProjectListMode_itemClickedSignal, Qt::UniqueConnection);
    for (int row = 0; row < records.size(); ++row) {
        const QString thumbnail = ThumbnailOf(*records[row]);
        AddTableRow(row, *records[row], thumbnail);
        AddCard(*records[row], thumbnail);
    }
    UpdateRecentOpenMenu();
}

// Later, not at once: a row's own delete button may have started this rebuild.
void RecentProjects::DeleteOldListWidgets()
{
    for (QList<QPointer<QWidget>> *widgets : {&m.projectListCellWidgets, &m.projectIconWidgets}) {
        // The views may have destroyed some of these widgets already; a QPointer is null then and
        // is skipped.
        for (const QPointer<QWidget> &widget : qAsConst(*widgets)) {
            if (widget) {
                // Hidden at once, since a widget waiting for its deletion would otherwise stay
                // visible over the new rows.
                widget->hide();
                widget->deleteLater();
            }
        }
        widgets->clear();
    }
}

// The row must exist already, which is why the row count is set before the rows are filled. The
// table takes over the widgets and items put into it.
void RecentProjects::AddTableRow(int row, const Lumo::RecentOpenProject &record, const QString &thumbnail)
{
    HProjectListTableWidget *table = m.listWidgetProjectListMode;
    table->setRowHeight(row, RowHeight);
    auto *picture = new QLabel;
    // An unreadable picture leaves the label empty. Others are stretched to the fixed size
    // whatever their shape, so 400 by 400 becomes 120 by 70.
    const QPixmap pixmap(thumbnail);
    if (!pixmap.isNull())
        picture->setPixmap(pixmap.scaled(RowThumbnailSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    picture->setMargin(RowThumbnailMargin);
    picture->setAlignment(Qt::AlignCenter);
    table->setCellWidget(row, 0, picture);
    const QString texts[] = {record.projectFile, record.timeStr};
    for (int column : {1, 2}) {
        // Column 0 holds the picture, so the texts are shifted by one: column 1 shows the project
        // file and column 2 the time.
        auto *item = new HProjectListTableWidgetItem(texts[column - 1]);
        item->userData = record.id;
        table->setItem(row, column, item);
    }
    QWidget *operations = NewOperationCell(record);
    table->setCellWidget(row, 3, operations);
    m.projectListCellWidgets << picture << operations;
}

QWidget *RecentProjects::NewOperationCell(const Lumo::RecentOpenProject &record)
{
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setAlignment(Qt::AlignLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    QToolButton *open = NewRowButton("listWidgetProject_EditBtn", ":/images/new/startUp/icon_display_folder.svg",
                                     QT_TRANSLATE_NOOP("MainWindow", "Edit"), cell);
    QToolButton *remove = NewRowButton("listWidgetProject_deleteBtn", ":/images/new/startUp/icon_display_del.svg",
                                       QT_TRANSLATE_NOOP("MainWindow", "Delete"), cell);
    layout->addWidget(open);
    layout->addWidget(remove);
    // The buttons keep copies, as the record may be deleted while the row is still on screen.
    const QString file = record.projectFile;
    const QString id = record.id;
    connect(open, &QToolButton::clicked, this, [this, file] { emit openProjectFilePathSignal(file); });
    connect(remove, &QToolButton::clicked, this, [this, id] { emit deleteProjectFileSignal(id); });
    return cell;
}

void RecentProjects::AddCard(const Lumo::RecentOpenProject &record, const QString &thumbnail)
{
    auto *item = new QListWidgetItem;
    item->setSizeHint(CardSize);
    item->setData(Qt::UserRole, record.id);
    auto *card = new HProjectItemIconModeWidget(nullptr);
    card->SetProjectInfo(record.id, record.projectFile, record.timeStr, thumbnail);
    card->SetListWidgetItem(item);
    m.listWidgetProjectIconMode->addItem(item);
    // The item must be in the list before a widget can be set on it.
    m.listWidgetProjectIconMode->setItemWidget(item, card);
    connect(card, &HProjectItemIconModeWidget::openProjectFilePathSignal, this,
            &RecentProjects::openProjectFilePathSignal);
    connect(card, &HProjectItemIconModeWidget::deleteProjectFileSignal, this,
            &RecentProjects::deleteProjectFileSignal);
    connect(card, &HProjectItemIconModeWidget::on_listWidgetProjectIconMode_itemClickedSignal, this,
            &RecentProjects::on_listWidgetProjectIconMode_itemClickedSignal);
    m.projectIconWidgets << card;
}

QString RecentProjects::ThumbnailOf(const Lumo::RecentOpenProject &record) const
{
    // The recorded picture may have been deleted or never written, so its file is looked for at
    // each refresh.
    if (!record.thumbnail.isEmpty() && QFileInfo::exists(record.thumbnail))
        return record.thumbnail;
    return DefaultThumbnail();
}

// Looks in a folder named after the current language, such as "en/defaultProjectImg.png", first
// among the configured pictures and then among the program's own. The latter path is returned
// without a check that the file exists.
QString RecentProjects::DefaultThumbnail() const
{
    const QString name = Lumo::HLanguageHelper::GetInstance()->GetCurrentLanguage() + "/" + DefaultPictureName;
    const QString userCopy = m.configPictureFolder + name;
    return QFileInfo::exists(userCopy) ? userCopy : m.programPictureFolder + name;
}

void RecentProjects::on_toolButtonShowList_clicked()
{
    // Set by hand on both buttons: clicking a checkable button that is already on would switch it
    // off while its page stays in view.
    m.toolButtonShowList->setChecked(true);
    m.toolButtonShowPreview->setChecked(false);
    m.stackedWidgetProject->setCurrentWidget(m.pageProShowList);
    LogManual("[MainWindow],[on_toolButtonShowList_clicked]");
}

void RecentProjects::on_toolButtonShowPreview_clicked()
{
    m.toolButtonShowPreview->setChecked(true);
    m.toolButtonShowList->setChecked(false);
    m.stackedWidgetProject->setCurrentWidget(m.pageProShowPreview);
    LogManual("[MainWindow],[on_toolButtonShowPreview_clicked]");
}
