// The play-state tree: one row per area of the canvas, made by the plug-in of
// the area's content kind and wired straight to the engine controller, with
// entry rows below a composite area's row.
#include "ProjectsAndPlans.h"

#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "MainWindow.h"
#include "StagecoreWindow.h"

#include <HResourceRefresh.h>
#include <areapanels/IHAreaAttribute.h>
#include <areapanels/IHAreaPlayState.h>
#include <areapanels/IHSubAreaPlayState.h>
#include <plugin/IStagelinkPlugin.h>
#include <resources/HPlayingListResourceFile.h>
#include <resources/IHResourceFile.h>

#include <QBrush>
#include <QColor>
#include <QTreeWidget>

namespace {

const QSize RowPictureSize(64, 36);
constexpr int EntryRowHeightLess = 10;
const char EntryRowBackground[] = "#08090B";
const char CompositeKind[] = "composite resource";

IHAreaPlayState *RowOf(QTreeWidget *tree, QTreeWidgetItem *item)
{
    return qobject_cast<IHAreaPlayState *>(tree->itemWidget(item, 0));
}

// Takes the widget out of the tree and deletes it: the rows refuse the
// deferred deletion the tree would give them.
void DeleteItemWidget(QTreeWidget *tree, QTreeWidgetItem *item)
{
    QWidget *widget = tree->itemWidget(item, 0);
    if (!widget)
        return;
    tree->removeItemWidget(item, 0);
    delete widget;
}

// The row's state slots, which are not public, as the engine's signals reach them.
struct RowSlots : IHAreaPlayState
{
    using IHAreaPlayState::AreaStateChangedSlot;
    using IHAreaPlayState::SelectedAreaStateChangedSlot;
};

// A dropped area is selected before its row exists, so the row misses the
// canvas's announcement of the selection that a click gives it, and its panel
// stays hidden: the area's own report of being selected gives it the same.
void AnnounceSelection(IHAreaPlayState *row, int id)
{
    if (row)
        (row->*&RowSlots::SelectedAreaStateChangedSlot)(id);
}

} // namespace

void ProjectsAndPlans::AppendPlayListItem(int id, QString uniqId, QString file)
{
    Lumo::IHResourceFile resource;
    if (!m.PlayList || !resource.Load(file))
        return;
    IStagelinkPlugin *plugin = m.pluginMap.FindPlugin(resource);
    IHAreaPlayState *row = plugin ? plugin->CreateIHAreaPlayState(nullptr) : nullptr;
    if (!row)
        return;
    InsertAreaRow(row, resource, id, uniqId, file, -1);
    if (m.playoutWindow)
        m.playoutWindow->UpdateUIPlayListItemIndex();
}

void ProjectsAndPlans::InsertAreaRow(IHAreaPlayState *row, const Lumo::IHResourceFile &resource, int id,
                                     const QString &uniqId, const QString &file, int position)
{
    const QSize rowSize(0, m.playListRowHeight);
    auto *item = new QTreeWidgetItem;
    item->setSizeHint(0, rowSize);
    row->Init(file, rowSize, RowPictureSize, id, uniqId);
    ConnectRowToEngine(row);
    item->setData(0, Qt::UserRole, id);
    // In the tree before its entry rows come: a tree takes item widgets only
    // for items it holds.
    if (position < 0)
        m.PlayList->addTopLevelItem(item);
    else
        m.PlayList->insertTopLevelItem(position, item);
    if (resource.pluginType == CompositeKind) {
        Lumo::HPlayingListResourceFile playList;
        if (playList.Load(file))
            AddSubLeveItem(item, playList, rowSize, RowPictureSize);
    }
    m.PlayList->setItemWidget(item, 0, row);
    row->SetTreeWidget(m.PlayList);
    row->SetTreeWidgetItem(item);
    emit row->sigSubTreeWidgetInitFinish();
    if (IHAreaAttribute *attribute = row->GetIHAreaAttribute())
        attribute->setParent(m.scrollAreaWidgetContentsAreaAttribute);
}

void ProjectsAndPlans::AddSubLeveItem(QTreeWidgetItem *item, const Lumo::HPlayingListResourceFile &playList, QSize,
                                      QSize viewSize)
{
    const QSize entrySize(0, m.playListRowHeight - EntryRowHeightLess);
    for (const Lumo::HPlayingListResourceFileItem &entry : playList.data.fileItems) {
        // The area row finds an entry's row by its place under it, which is the
        // entry's position in the list.
        auto *child = new QTreeWidgetItem(item);
        child->setSizeHint(0, entrySize);
        child->setBackground(0, QBrush(QColor(EntryRowBackground)));
        Lumo::IHResourceFile resource;
        // An entry whose file is missing has nothing to show or seek to: its
        // row keeps its place, hidden.
        if (!resource.Load(entry.file)) {
            child->setHidden(true);
            continue;
        }
        IStagelinkPlugin *plugin = m.pluginMap.FindPlugin(resource);
        IHSubAreaPlayState *entryRow = plugin ? plugin->CreateIHSubAreaPlayState(nullptr) : nullptr;
        if (!entryRow)
            continue;
        entryRow->Init(entry.file, entrySize, viewSize, resource.id, int(entry.playDuration));
        entryRow->SetTreeWidgetItem(item);
        entryRow->SetTreeWidget(m.PlayList);
        child->setData(0, Qt::UserRole, resource.id);
        m.PlayList->setItemWidget(child, 0, entryRow);
    }
}

void ProjectsAndPlans::RefreshPlayListItem(int id, QString uniqId, QString file)
{
    Lumo::IHResourceFile resource;
    if (!m.PlayList || !resource.Load(file) || !m.playoutWindow || !m.playoutWindow->getD3dManagement())
        return;
    IStagelinkPlugin *plugin = m.pluginMap.FindPlugin(resource);
    const int position = LastRowOf(id);
    if (position < 0)
        return;
    if (IHAreaPlayState *old = RowOf(m.PlayList, m.PlayList->topLevelItem(position)))
        DisconnectRowFromEngine(old);
    DeleteRow(position);
    IHAreaPlayState *row = plugin ? plugin->CreateIHAreaPlayState(&window) : nullptr;
    if (!row)
        return;
    InsertAreaRow(row, resource, id, uniqId, file, position);
    m.playoutWindow->UpdateUIPlayListItemIndex();
    Lumo::HResourceRefresh refresh(resource.id, file, "");
    SendCommand(&refresh);
}

void ProjectsAndPlans::RemovePlayListItem(int id)
{
    if (!m.PlayList)
        return;
    if (id == -1) {
        for (int count = m.PlayList->topLevelItemCount(); count > 0; --count)
            DeleteRow(0);
        return;
    }
    const int index = LastRowOf(id);
    if (index >= 0)
        DeleteRow(index);
}

int ProjectsAndPlans::LastRowOf(int id) const
{
    for (int i = m.PlayList->topLevelItemCount() - 1; i >= 0; --i) {
        if (m.PlayList->topLevelItem(i)->data(0, Qt::UserRole) == id)
            return i;
    }
    return -1;
}

void ProjectsAndPlans::DeleteRow(int index)
{
    QTreeWidgetItem *item = m.PlayList->topLevelItem(index);
    DeleteItemWidget(m.PlayList, item);
    for (int i = 0; i < item->childCount(); ++i)
        DeleteItemWidget(m.PlayList, item->child(i));
    delete m.PlayList->takeTopLevelItem(index);
}

void ProjectsAndPlans::ConnectRowToEngine(IHAreaPlayState *row)
{
    Lumo::HD3DManagement *engine = PlayoutEngine();
    if (!engine)
        return;
    using Engine = Lumo::HD3DManagement;
    const auto queued = Qt::QueuedConnection;
    // The engine's records live only while it sends them.
    connect(engine, &Engine::AreaStateChangedSignal, row, &RowSlots::AreaStateChangedSlot, Qt::DirectConnection);
    if (Lumo::HD3DMainWindows *canvas = engine->GetMainCanvas())
        connect(canvas, &Lumo::HD3DMainWindows::SelectedAreaChangedSignal, row,
                &RowSlots::SelectedAreaStateChangedSlot, queued);
    connect(row, &IHAreaPlayState::UpdateAreaStateSignal, engine, &Engine::UpdateAreaStateSlot, queued);
    connect(row, &IHAreaPlayState::UpdateAreaPageIndexSignal, engine, &Engine::UpdateAreaPageIndexSlot, queued);
    connect(row, &IHAreaPlayState::ContextMenuItemSignal, engine, &Engine::ContextMenuItem, queued);
}

void ProjectsAndPlans::DisconnectRowFromEngine(IHAreaPlayState *row)
{
    Lumo::HD3DManagement *engine = m.playoutWindow->getD3dManagement();
    using Engine = Lumo::HD3DManagement;
    disconnect(row, &IHAreaPlayState::UpdateAreaStateSignal, engine, &Engine::UpdateAreaStateSlot);
    disconnect(row, &IHAreaPlayState::UpdateAreaPageIndexSignal, engine, &Engine::UpdateAreaPageIndexSlot);
    disconnect(row, &IHAreaPlayState::ContextMenuItemSignal, engine, &Engine::ContextMenuItem);
}

void ProjectsAndPlans::AreaSelectedStateChangedSlot(int id, bool selected, bool currentSelected)
{
    if (!m.PlayList)
        return;
    for (int i = 0; i < m.PlayList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m.PlayList->topLevelItem(i);
        if (item->data(0, Qt::UserRole) == id) {
            item->setSelected(selected);
            if (selected && currentSelected)
                AnnounceSelection(RowOf(m.PlayList, item), id);
            return;
        }
    }
}

// The engine's order of the areas and its right clicks change nothing here.
void ProjectsAndPlans::UpdatePlayListItemIndex(std::shared_ptr<QList<int>>) {}
void ProjectsAndPlans::RClickedSlot(int) {}

void ProjectsAndPlans::on_PlayList_itemPressed(QTreeWidgetItem *item, int)
{
    qDebug("on_PlayList_itemPressed");
    if (m.PlayList && m.playoutWindow)
        m.playoutWindow->PlayListItemPressed(m.PlayList, item);
}

QStringList ProjectsAndPlans::CheckedAreaIds() const
{
    QStringList ids;
    for (int i = 0; m.PlayList && i < m.PlayList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m.PlayList->topLevelItem(i);
        IHAreaPlayState *row = RowOf(m.PlayList, item);
        const int id = item->data(0, Qt::UserRole).toInt();
        if (row && row->isChecked() && id > 0)
            ids << QString::number(id);
    }
    return ids;
}

void ProjectsAndPlans::ControlCheckedAreas(int cmd)
{
    const QStringList ids = CheckedAreaIds();
    if (!ids.isEmpty() && m.playoutWindow)
        emit m.playoutWindow->ControlAreaSignal(ids, cmd);
}

void ProjectsAndPlans::on_playAllButton_released()
{
    ControlCheckedAreas(0);
}

void ProjectsAndPlans::on_pauseAllButton_released()
{
    ControlCheckedAreas(1);
}

void ProjectsAndPlans::on_selectAllCheckBox_clicked(bool checked)
{
    for (int i = 0; m.PlayList && i < m.PlayList->topLevelItemCount(); ++i) {
        IHAreaPlayState *row = RowOf(m.PlayList, m.PlayList->topLevelItem(i));
        if (row && row->isChecked() != checked)
            row->SetChecked(checked);
    }
}
