#pragma once

#include "ZonekitGlobal.h"

#include <QPoint>
#include <QSharedPointer>
#include <QSize>
#include <QTreeWidget>

class HHoverReporter;
class QLabel;

namespace Lumo {

class HCompositeResManager;
class HInputSourceResManager;
class HResourceFolder;
class HResourceItem;
class HResourceManager;
class HTreeWidgetItem;
class IHResourceFile;
class IHTreeListResourceView;

// Which library a resource tree shows; selects its right-press signal.
enum TreeWidgetType { LocalResourceTree = 0, InputSourceTree = 1, CompositeResourceTree = 2 };

// Makes and fills the row of the resource file `path` in `item`; null when it cannot.
using LoadResFileCallback = QSharedPointer<IHTreeListResourceView> (*)(void *owner, QTreeWidget *tree,
                                                                       QTreeWidgetItem *item, QString path);

// One resource library as a tree of folder and resource rows. Folder rows are
// built here; resource rows come from the owner's row factory. Rows move by
// dragging them onto another row; a resource row dragged out of the tree and
// released is reported, as are files dropped onto a row, right presses and the
// row the cursor rests on.
class ZONEKIT_EXPORT HResourcesTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit HResourcesTreeWidget(QWidget *parent = nullptr);
    HResourcesTreeWidget(QWidget *parent, void *owner);
    ~HResourcesTreeWidget() override;

    // Each load rebuilds the tree; a non-empty filter keeps rows whose name contains it.
    void loadResourcesToTreeWidget(QSharedPointer<HResourceManager> manager, QString filter, bool flag);
    void loadInputSourceResToTreeWidget(QSharedPointer<HInputSourceResManager> manager, QString filter);
    void loadCompositeResToTreeWidget(QSharedPointer<HCompositeResManager> manager, QString filter);
    void loadChildItems(HTreeWidgetItem *parent, HResourceFolder *folder, QString filter, bool flag);

    void setFolderItemIcon(HTreeWidgetItem *item, const QString &icon, QString name, QSize size);
    void setResourceItemIcon(HTreeWidgetItem *item, const QString &thumbnail, QSize size);
    // A null factory leaves the installed one in place.
    void setLoadResFileCallback(LoadResFileCallback factory);
    // Rebuilds the subtree of the folder row `source` below `target`.
    void copyTreeItem(HTreeWidgetItem *&source, HTreeWidgetItem *&target);
    // Whether `ancestor` is the parent, grandparent ... of `item`.
    bool isDescendantItem(QTreeWidgetItem *item, QTreeWidgetItem *ancestor);
    // The smallest positive number no resource name ends in.
    int getNewNameIndex();
    void UpdateUILang();

    QWidget *ItemWidget(QTreeWidgetItem *item);
    HTreeWidgetItem *GetRightClickItem() { return m_rightClickItem; }
    void SetDragMoveEnable(bool enable) { m_dragMoveEnabled = enable; }
    bool IsDragMoveEnabled() const { return m_dragMoveEnabled; }
    void SetMainWindow(void *owner) { m_owner = owner; }
    void *GetMainWindow() { return m_owner; }
    void SetTreeType(TreeWidgetType type) { m_treeType = type; }
    TreeWidgetType GetTreeType() { return m_treeType; }

    void resetHoveredItem();
    void InitShotLabel();
    // Drops every row the tree keeps between events; call before freeing a row taken out of it.
    void ForgetRows();

    static const QString FolderIcon;

signals:
    void DragItemReleaseSignal(QPoint point, void *address);
    void AddResourceFileExSignal(QTreeWidgetItem *item);
    void WriteSourceToProjectSignal(QStringList folderNames, QString file);
    void DeleteSourceToProjectSignal(QStringList folderNames, QString file);
    void WriteFolderToProjectSignal(QStringList folderNames, QString folderName, QString randNum);
    void DeleteFolderToProjectSignal(QStringList folderNames);
    void LocalResourceItemHandlerSignal(QPoint point);
    void InputResourceItemHandlerSignal(QPoint point);
    void CompositeResourceItemHandlerSignal(QPoint point);
    void HoverItemInfoSignal(QPoint point, void *treeWigetItem, bool show);
    void mousePressSignal();
    void DragResourceFolderExSignal(QTreeWidgetItem *item, QStringList files);
    // The moved resource's file; empty for a folder.
    void sigTreeViewChanged(QString fileName);
    // A move re-created the resource row oldItem as newItem; oldItem goes next.
    void sigCopyItemData(HTreeWidgetItem *&newItem, HTreeWidgetItem *&oldItem);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void LoadLibrary(const QList<HResourceItem *> &entries, const QString &filter, bool flag,
                     bool topFolderThumbnail);
    void LoadTopFolder(HResourceFolder *folder, const QString &filter, bool flag, bool withThumbnail);
    void LoadTopResource(const QString &path, const QString &filter);
    void LoadChildResource(HTreeWidgetItem *parent, const QString &path, const QString &filter);
    // Lets the factory fill `row`; false when it reports no row. Sets the row's thumbnail.
    bool FillRow(HTreeWidgetItem *row, const QString &path);
    void SetFolderData(HTreeWidgetItem *row, const QString &randNum, bool withThumbnail);
    bool IsFolderRow(const QTreeWidgetItem *item) const;
    void CollectNameNumbers(QTreeWidgetItem *item, QSet<int> &numbers) const;

    void HoverMove(QMouseEvent *event);
    void DragMove(QMouseEvent *event);
    void ReleaseDrag(QMouseEvent *event);
    void MoveHeldItemOnto(QTreeWidgetItem *target);
    bool RecreateResourceRow(HTreeWidgetItem *moved, HTreeWidgetItem *held, QString *key);
    void InsertMovedRow(HTreeWidgetItem *moved, QTreeWidgetItem *target);
    // The shown preview's global top-left, else `cursor`; the preview goes.
    QPoint TakePreview(QPoint cursor);
    void EmitRightPress(const QPoint &globalPos);

    void *m_owner = nullptr;
    LoadResFileCallback m_factory = nullptr;
    TreeWidgetType m_treeType = LocalResourceTree;
    bool m_leftButtonHeld = false;
    bool m_dragMoveEnabled = true;
    QLabel *m_preview = nullptr;
    bool m_dragging = false;
    QTreeWidgetItem *m_heldItem = nullptr;
    HTreeWidgetItem *m_rightClickItem = nullptr;
    bool m_cursorInside = false;
    QSize m_previewSize = QSize(98, 68);
    QSize m_videoPreviewSize = QSize(98, 56);
    HHoverReporter *m_hover;
};

} // namespace Lumo
