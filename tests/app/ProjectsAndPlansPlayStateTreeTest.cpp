/*
 * Checks the play state tree: a top-level row for each area, child rows for the entries of a
 * composite area, and the attribute panel that belongs to a row. Tests write resource files,
 * append them by area id, and then drive the rows from both sides: the engine's state signals and
 * canvas selection on one, the window's buttons and the row's own on the other. The kind written
 * in a resource picks the row plug-in from a table the window fills at its start, so the plug-in
 * folder must be ready before the window is made. The second fixture swaps in the real playlist
 * plug-in to check how entries are matched by position.
 */
#include "ProjectsAndPlansFixture.h"

#include "HD3DManagement.h"
#include "StagecoreWindow.h"
#include "TestPatience.h"

#include <areapanels/IHAreaAttribute.h>
#include <areapanels/IHAreaPlayState.h>
#include <areapanels/IHSubAreaPlayState.h>

#include <HPlayingListAreaStateModel.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

#include <dlfcn.h>

#include <memory>

namespace {

// Null if the item has no widget or the widget is no area row, so tests check the result where a
// row may be missing.
IHAreaPlayState *Row(QTreeWidget *tree, int index)
{
    return qobject_cast<IHAreaPlayState *>(tree->itemWidget(tree->topLevelItem(index), 0));
}

// Reads the id stored in each top-level item, in tree order. Child rows are left out; they store a
// resource id as text instead.
QList<int> RowIds(QTreeWidget *tree)
{
    QList<int> ids;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        ids << tree->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return ids;
}

} // namespace

class PlayStateTreeTest : public ProjectsAndPlansTest
{
protected:
    void SetUp() override
    {
        ProjectsAndPlansTest::SetUp();
        // The tree belongs to this window, so it can be fetched only afterwards.
        MakeEditPageWithPlayoutWindow();
        tree = M().PlayList;
        plain = WriteResource("plain", "plain rows");
    }

    void AddRows(const QList<int> &ids)
    {
        // Ids may repeat: each call appends a row, and all rows share the one plain resource.
        for (int id : ids)
            projects->AppendPlayListItem(id, QString("u%1").arg(id), plain);
    }

    QTreeWidget *tree = nullptr;
    QString plain;
};

TEST_F(PlayStateTreeTest, AnAreaGetsItsRowWithItsIdAndItsPanelInTheAttributeArea)
{
    AddRows({7, 2});
    ASSERT_EQ(RowIds(tree), QList<int>({7, 2}));
    IHAreaPlayState *row = Row(tree, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetID(), 7);
    EXPECT_EQ(row->GetResourceLmprFile(), plain);
    EXPECT_EQ(tree->topLevelItem(0)->sizeHint(0), QSize(0, 68));
    ASSERT_NE(row->GetIHAreaAttribute(), nullptr);
    // The panel is not inside the row: it sits in the attribute area, while the row keeps the
    // pointer to it.
    EXPECT_EQ(row->GetIHAreaAttribute()->parentWidget(), M().scrollAreaWidgetContentsAreaAttribute);

    // No readable file, or a kind without a plug-in: no row.
    projects->AppendPlayListItem(3, "u3", root + "/missing.lmpr");
    projects->AppendPlayListItem(4, "u4", WriteResource("unknown", "no such kind"));
    EXPECT_EQ(RowIds(tree), QList<int>({7, 2}));
}

TEST_F(PlayStateTreeTest, TheEnginesAreaStatesReachTheRows)
{
    AddRows({7});
    Lumo::HD3DManagement *engine = M().playoutWindow->getD3dManagement();
    ASSERT_NE(engine, nullptr);
    IHAreaPlayState *row = Row(tree, 0);
    // The state of the selected area names the row, also while it is hidden.
    Lumo::IHAreaStateModel state;
    state.areaId = 7;
    state.name = "Lobby loop";
    state.selected = true;
    state.currentSelected = true;
    // The state lives on the stack until the test ends, so it outlasts the wait below.
    emit engine->AreaStateChangedSignal(7, &state, &state);
    ASSERT_TRUE(QTest::qWaitFor([row] { return row->GetName() == "Lobby loop"; }, TestPatience::EffectMs));
}

TEST_F(PlayStateTreeTest, ADroppedAreaShowsItsPanelWithoutAClick)
{
    Lumo::HD3DManagement *engine = M().playoutWindow->getD3dManagement();
    ASSERT_NE(engine, nullptr);
    // A drop's order: the canvas announces the selection before the row exists,
    // then the row comes, then the area's own report of being selected.
    AddRows({7});
    projects->AreaSelectedStateChangedSlot(7, true, true);
    Lumo::IHAreaStateModel state;
    state.areaId = 7;
    state.name = "First clip";
    state.selected = true;
    state.currentSelected = true;
    emit engine->AreaStateChangedSignal(7, &state, &state);

    IHAreaAttribute *panel = Row(tree, 0)->GetIHAreaAttribute();
    ASSERT_NE(panel, nullptr);
    // isHidden looks at the panel's own flag, so the check holds although the window was never
    // shown; isVisible would need every parent on screen.
    EXPECT_FALSE(panel->isHidden());
    // The scroll area's contents take on the panel's size, so that the whole panel can be reached
    // by scrolling.
    EXPECT_EQ(M().scrollAreaWidgetContentsAreaAttribute->size(), panel->size());
}

TEST_F(PlayStateTreeTest, ARowReadsTheEnginesAreaStateWhileTheEngineSendsIt)
{
    AddRows({7});
    Lumo::HD3DManagement *engine = M().playoutWindow->getD3dManagement();
    ASSERT_NE(engine, nullptr);
    IHAreaPlayState *row = Row(tree, 0);
    {
        // The engine sends copies and frees them once the signal returns.
        auto state = std::make_unique<Lumo::IHAreaStateModel>();
        state->areaId = 7;
        state->name = "Atrium wall";
        state->selected = true;
        state->currentSelected = true;
        emit engine->AreaStateChangedSignal(7, state.get(), state.get());
    }
    // No event loop runs between the signal and this check. A row that put off reading, or kept
    // the pointer for later, would miss the name or read a freed state.
    EXPECT_EQ(row->GetName(), "Atrium wall");
}

// The four entries cover the outcomes in turn: a known kind, a kind without a plug-in, an
// unreadable file, and a known kind again. The last shows that the gaps before it do not shift its
// position.
TEST_F(PlayStateTreeTest, ACompositeAreaGetsAnEntryRowForEveryEntryInListOrder)
{
    const QString first = WriteResource("first", "plain rows");
    const QString second = WriteResource("second", "no such kind");
    const QString fourth = WriteResource("fourth", "plain rows");
    const QString list = WriteResource(
        "list", "composite resource",
        QString(R"("data":{"fileItems":[{"file":"%1","playDuration":4000},{"file":"%2","playDuration":5000},)"
                R"({"file":"%3","playDuration":6000},{"file":"%4","playDuration":7000}]})")
            .arg(first, second, root + "/unreadable.lmpr", fourth));

    projects->AppendPlayListItem(5, "u5", list);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *area = tree->topLevelItem(0);
    // The rows keep the list's positions: the missing third entry's row is
    // there but hidden, and the fourth entry's row is the fourth.
    ASSERT_EQ(area->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        // Entry rows are 58 high against 68 for an area's row, and the hidden one has its size
        // too.
        EXPECT_EQ(area->child(i)->sizeHint(0), QSize(0, 58)) << i;
        EXPECT_EQ(area->child(i)->isHidden(), i == 2) << i;
    }
    struct Expected {
        int child;
        QString file;
        QString id;
    };
    // The ids are those of the resources, not of the area, and they are stored as strings.
    for (const Expected &e : {Expected{0, first, "id-first"}, Expected{3, fourth, "id-fourth"}}) {
        SCOPED_TRACE(e.id.toStdString());
        auto *entry = qobject_cast<IHSubAreaPlayState *>(tree->itemWidget(area->child(e.child), 0));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetResourceLmprFile(), e.file);
        EXPECT_EQ(area->child(e.child)->data(0, Qt::UserRole).toString(), e.id);
    }
    // The entry whose kind has no plug-in stays a blank row; the missing one has nothing.
    EXPECT_EQ(tree->itemWidget(area->child(1), 0), nullptr);
    EXPECT_EQ(tree->itemWidget(area->child(2), 0), nullptr);
    EXPECT_EQ(area->child(0)->background(0).color(), QColor("#08090B"));
}

TEST_F(PlayStateTreeTest, ReplacingARowKeepsItsPlaceAndAsksTheEngineToRefresh)
{
    AddRows({1, 2, 3});
    QPointer<IHAreaPlayState> old = Row(tree, 1);
    const QString other = WriteResource("other", "plain rows");

    projects->RefreshPlayListItem(2, "u2", other);
    ASSERT_EQ(RowIds(tree), QList<int>({1, 2, 3}));
    IHAreaPlayState *replaced = Row(tree, 1);
    ASSERT_NE(replaced, nullptr);
    // The pointer clears itself when the row is destroyed. As no events run in between, the
    // deletion must happen within the call.
    EXPECT_TRUE(old.isNull()) << "the old row is deleted";
    EXPECT_EQ(replaced->GetResourceLmprFile(), other);
    // One command follows the replacement, code 4, naming the new resource and its file.
    ASSERT_EQ(SentCodes(), QList<int>({4}));
    EXPECT_EQ(Sent(0).value("resourceId").toString(), "id-other");
    EXPECT_EQ(Sent(0).value("filePath").toString(), other);
    EXPECT_EQ(Sent(0).value("sourceType").toString(), "");

    projects->sent.clear();
    // No row has the id 9, so nothing is added and the engine is not asked to refresh.
    projects->RefreshPlayListItem(9, "u9", other);
    EXPECT_EQ(RowIds(tree), QList<int>({1, 2, 3}));
    EXPECT_TRUE(projects->sent.isEmpty());
}

TEST_F(PlayStateTreeTest, RemovingTakesTheLastRowOfTheIdAndMinusOneTakesAll)
{
    AddRows({1, 2, 1, 3});
    // Id 1 stands at positions 0 and 2. Taking the last leaves 1, 2, 3; taking the first would
    // leave 2, 1, 3.
    window->RemovePlayListItem(1);
    EXPECT_EQ(RowIds(tree), QList<int>({1, 2, 3}));
    window->RemovePlayListItem(8);
    EXPECT_EQ(RowIds(tree), QList<int>({1, 2, 3}));
    window->RemovePlayListItem(-1);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // Removing all from an empty tree is allowed and changes nothing.
    window->RemovePlayListItem(-1);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(PlayStateTreeTest, PlayAndPauseAllListTheCheckedRowsWithAPositiveId)
{
    // Id 0 is checked but not positive, 3 is checked, and 4 stays unchecked, so only "3" may be
    // listed.
    AddRows({0, 3, 4});
    Row(tree, 0)->SetChecked(true);
    Row(tree, 1)->SetChecked(true);
    QSignalSpy control(M().playoutWindow, &Lumo::StagecoreWindow::ControlAreaSignal);

    window->on_playAllButton_released();
    window->on_pauseAllButton_released();
    ASSERT_EQ(control.count(), 2);
    EXPECT_EQ(control.at(0).at(0).toStringList(), QStringList({"3"}));
    // The second argument tells the buttons apart: 0 to play, 1 to pause.
    EXPECT_EQ(control.at(0).at(1).toInt(), 0);
    EXPECT_EQ(control.at(1).at(0).toStringList(), QStringList({"3"}));
    EXPECT_EQ(control.at(1).at(1).toInt(), 1);

    // Now only the row with id 0 is checked. The list would be empty, and then no signal is sent
    // at all, so the count stays at 2.
    Row(tree, 1)->SetChecked(false);
    window->on_playAllButton_released();
    window->on_pauseAllButton_released();
    EXPECT_EQ(control.count(), 2);
}

TEST_F(PlayStateTreeTest, SelectAllChecksEveryRowAndTheCanvasSelectionIsEchoed)
{
    AddRows({1, 2, 3});
    // One row is checked beforehand to show that the box sets every row to its own state; toggling
    // would uncheck this one.
    Row(tree, 1)->SetChecked(true);
    window->on_selectAllCheckBox_clicked(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Row(tree, i)->isChecked()) << i;
    window->on_selectAllCheckBox_clicked(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Row(tree, i)->isChecked()) << i;

    // The echo finds the row by area id, not by index: id 2 is the row at index 1.
    projects->AreaSelectedStateChangedSlot(2, true, false);
    EXPECT_TRUE(tree->topLevelItem(1)->isSelected());
    projects->AreaSelectedStateChangedSlot(2, false, false);
    EXPECT_FALSE(tree->topLevelItem(1)->isSelected());
}

TEST_F(PlayStateTreeTest, ARowsPluginIsNeverLoadedFromThePathItsResourceNames)
{
    const QString stray = QString(LUMO_ROW_PLUGIN_DIR) + "/libRowsStray.so";
    ASSERT_TRUE(QFile::exists(stray));
    const QString file = WriteResource("crafted", "plain rows", QString(R"("pluginPath":"%1")").arg(stray));

    projects->AppendPlayListItem(6, "u6", file);
    // The row still comes, because its kind is found in the table; the path in the resource plays
    // no part.
    ASSERT_EQ(RowIds(tree), QList<int>({6}));
    // With RTLD_NOLOAD dlopen loads nothing and gives a handle only if the library is already in
    // the process. Such a handle counts as a reference, hence the dlclose.
    void *handle = dlopen(QFile::encodeName(stray).constData(), RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_EQ(handle, nullptr) << "the library the resource names was loaded";
    if (handle)
        dlclose(handle);

    // The library's own kind is no kind of the plug-in folder: no row.
    projects->AppendPlayListItem(7, "u7", WriteResource("strayKind", "stray rows",
                                                        QString(R"("pluginPath":"%1")").arg(stray)));
    EXPECT_EQ(RowIds(tree), QList<int>({6}));
}

TEST_F(PlayStateTreeTest, RowsComeFromThePluginTableTheWindowLoadedOnceAtItsStart)
{
    const QStringList keys = M().pluginMap.Keys();
    ASSERT_EQ(keys.size(), 2);
    // The folder is not read again: rows still come once its files are gone.
    for (const QString &library : QDir(pluginFolder).entryList(QDir::Files))
        ASSERT_TRUE(QFile::remove(pluginFolder + library));

    // Deleting a file does not unload a library the process has already mapped, so the table's
    // entries go on working.
    projects->AppendPlayListItem(8, "u8", WriteResource("after", "plain rows"));
    EXPECT_EQ(RowIds(tree), QList<int>({8}));
    EXPECT_EQ(M().pluginMap.Keys(), keys);
}

// The playlist plug-in's own row over the host's entry rows: "clip, gone,
// poster, poster", whose second entry's file is missing.
class PlaylistTreeTest : public ProjectsAndPlansTest
{
protected:
    static constexpr int AreaId = 5;
    // Not zero, so that a row whose slider stands at its start is not taken for the playing one.
    static constexpr int ItemProgress = 700;

    void SetUp() override
    {
        ProjectsAndPlansTest::SetUp();
        // The folder must hold the playlist plug-in in place of the test's composite one before
        // the window is made, since the table is filled only then.
        ASSERT_TRUE(QFile::remove(pluginFolder + "libRowsComposite.so"));
        ASSERT_TRUE(QFile::copy(LUMO_QUEUEMOD, pluginFolder + "Queuemod.so"));
        MakeEditPageWithPlayoutWindow();
        tree = M().PlayList;
        const QString clip = WriteResource("clip", "plain rows");
        const QString poster = WriteResource("poster", "plain rows");
        // The poster is listed twice, so entries 2 and 3 share file and id and differ only in
        // position. The missing entry still counts as position 1.
        const QString list = WriteResource(
            "list", "composite resource",
            QString(R"("data":{"duration":16000,"fileItems":[{"file":"%1","playDuration":4000},)"
                    R"({"file":"%2","playDuration":4000},{"file":"%3","playDuration":4000},)"
                    R"({"file":"%3","playDuration":4000}]})")
                .arg(clip, root + "/gone.lmpr", poster));
        projects->AppendPlayListItem(AreaId, "u5", list);
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        area = tree->topLevelItem(0);
        // Child rows of a collapsed item are not on screen and would not follow the engine.
        area->setExpanded(true);
        // The rows follow the engine only while they are on screen.
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestPatience::EffectMs));
    }

    // The engine's report that the list plays the entry at the position.
    void Report(int position)
    {
        HPlayingListAreaStateModel state;
        state.areaId = AreaId;
        state.listDuration = 16000;
        // Each entry lasts 4000, so position 2 gives 8700 and position 3 gives 12700 of the 16000
        // in all.
        state.playProgress = 4000 * position + ItemProgress;
        // The same id for both positions, so only the index can tell the rows which of them plays.
        state.currentItemId = "id-poster";
        state.currentItemIndex = position;
        state.currentItemProgress = ItemProgress;
        emit M().playoutWindow->getD3dManagement()->AreaStateChangedSignal(AreaId, &state, &state);
    }

    IHSubAreaPlayState *EntryRow(int position) const
    {
        return qobject_cast<IHSubAreaPlayState *>(tree->itemWidget(area->child(position), 0));
    }

    // The positions whose rows show their entry playing.
    QList<int> Playing() const
    {
        QList<int> positions;
        for (int i = 0; i < area->childCount(); ++i) {
            // Null for the entry whose file is missing; it has no row widget and is passed over.
            IHSubAreaPlayState *row = EntryRow(i);
            // The slider shows the progress within the entry, so a row counts as playing when it
            // stands at the reported 700.
            if (row && row->findChild<QSlider *>("horizontalSlider")->value() == ItemProgress)
                positions << i;
        }
        return positions;
    }

    QTreeWidget *tree = nullptr;
    QTreeWidgetItem *area = nullptr;
};

TEST_F(PlaylistTreeTest, OnlyTheRowOfTheEntryAtThePlayingPositionShowsPlaying)
{
    ASSERT_EQ(area->childCount(), 4);
    for (int position : {2, 3}) {
        // The second report also has to take the playing state off row 2, or both positions would
        // be returned.
        Report(position);
        EXPECT_EQ(Playing(), QList<int>({position}));
    }
}

TEST_F(PlaylistTreeTest, AClickOnAnEntryRowAsksForTheEntryAtItsPosition)
{
    // The first poster plays while the second is clicked, so a request built from the playing
    // entry would carry index 2.
    Report(2);
    IHSubAreaPlayState *secondPoster = EntryRow(3);
    ASSERT_NE(secondPoster, nullptr);
    auto *button = secondPoster->findChild<QToolButton *>("PlayListPlayBtn");
    ASSERT_NE(button, nullptr);
    auto *row = qobject_cast<IHAreaPlayState *>(tree->itemWidget(area, 0));
    // The click lands on the child's button, but the request leaves through the area's row, so the
    // spy listens there.
    QSignalSpy sent(row, &IHAreaPlayState::UpdateAreaStateSignal);

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(sent.count(), 1);
    const auto *request = static_cast<HPlayingListAreaStateModel *>(sent[0][1].value<Lumo::IHAreaStateModel *>());
    EXPECT_EQ(request->subItemId, "id-poster");
    // The id above fits both posters; the index is what makes the request name the clicked one.
    EXPECT_EQ(request->subItemIndex, 3);
}
