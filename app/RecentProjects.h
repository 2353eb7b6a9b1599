#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

#include <functional>

class QListWidgetItem;
class QWidget;
struct MainWindowMembers;

namespace Lumo {
class HD3DProject;
class RecentOpenProject;
} // namespace Lumo

// The recent projects of one main window: the records and their file, the
// Recently Opened menu, the two lists of the start page and each record's
// picture. Works on the window's members; the window's project operations own
// it and relay its signals to the window's.
class RecentProjects : public QObject
{
    Q_OBJECT

public:
    RecentProjects(QWidget &window, MainWindowMembers &members);

    // Reads the record file; a file that cannot be read leaves the records
    // empty and the menu as it is.
    void LoadRecentProjects();
    // Refreshes the record of the project file in place, or puts a new one in
    // front, with the project's picture named after `thumbnailId` (the open
    // project's id when empty). The caller writes the record file.
    void AddRecentOpenRecord(const QString &projectFile, const QString &thumbnailId);
    // The folder a file dialog opens at for a row's or card's location: the
    // location itself when it exists, else its nearest existing parent folder.
    static QString NearestExistingLocation(const QString &location);
    // A project whose record names a file that is gone was found at
    // `projectFile` from the row's or card's `location`: its record takes the
    // new path, or leaves when the new path has a record of its own. The caller
    // refreshes the record and writes the record file.
    void ReplaceMovedRecord(const QString &location, const QString &projectFile);
    // Deletes the records beyond the most kept; their pictures stay on disk.
    void TrimRecentOpenRecords();
    void UpdateRecentOpenMenu();
    using RemoveResources = std::function<void(const QString &projectFile, const Lumo::HD3DProject &project)>;
    // Asks, then deletes the project of the record `id`: the project file first,
    // and only once it is gone its resource files through `removeResources`
    // (with the project as read before), its record and its place among the
    // known projects; the record leaves the record file, the menu and both start
    // page lists. A file that stays is said, and nothing else goes. The record's
    // picture and the project's plan files stay on disk.
    void DeleteProject(const QString &id, const RemoveResources &removeResources);
    // Rebuilds the start page's table and picture list, then the menu.
    void RefreshProjectList();
    // The collage of the saved project's first image and video thumbnails;
    // `count` gets how many were used.
    QPixmap CreateProjectThumbnail(int *count) const;
    // The picture shown for a record without one of its own.
    QString DefaultThumbnail() const;

    // Newest first.
    static void SortRecentOpenProjectRecord(QList<Lumo::RecentOpenProject *> *list);
    static bool proRecordSort(const Lumo::RecentOpenProject *info1, const Lumo::RecentOpenProject *info2);

public slots:
    // Forgets every record without asking; the pictures stay on disk.
    void ClearRecentOpenSlot();
    void on_toolButtonShowList_clicked();
    void on_toolButtonShowPreview_clicked();

signals:
    // A row's or card's open-location button: the project file (row) or its folder (card).
    void openProjectFilePathSignal(const QString &folder);
    // A row's or card's delete button: the record id.
    void deleteProjectFileSignal(const QString &id);
    // A press on a row's name or time: the record id.
    void on_listWidgetProjectListMode_itemClickedSignal(const QString &id);
    // A press on a card.
    void on_listWidgetProjectIconMode_itemClickedSignal(QListWidgetItem *item);

private:
    void DeleteOldListWidgets();
    void AddTableRow(int row, const Lumo::RecentOpenProject &record, const QString &thumbnail);
    QWidget *NewOperationCell(const Lumo::RecentOpenProject &record);
    void AddCard(const Lumo::RecentOpenProject &record, const QString &thumbnail);
    QString ThumbnailOf(const Lumo::RecentOpenProject &record) const;

    QWidget &window;
    MainWindowMembers &m;
};
