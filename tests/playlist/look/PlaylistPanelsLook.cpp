// The playlist's play-state row with three item rows under it, the second
// entry playing, and its attribute panel beside it, rendered with the dark
// style: playlist_panels_look <output folder>.
#include "PlaylistFixtures.h"

#include "HPlayingListAreaPlayState.h"
#include "HPlayingListAreaStateModel.h"

#include "areapanels/IHAreaAttribute.h"
#include "areapanels/IHSubAreaPlayState.h"

#include <LookPicture.h>
#include <LookProgram.h>

#include <QFile>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace PlaylistFixtures;

namespace {

// Feeds states as the engine's connection does.
class LookRow : public HPlayingListAreaPlayState
{
public:
    using HPlayingListAreaPlayState::AreaStateChangedSlot;
};

// The fields agree with what main builds, so the row, its items and the panel describe one moment
// of the same list: area 8, three entries of 14000, the second one playing.
HPlayingListAreaStateModel PlayingState()
{
    HPlayingListAreaStateModel state;
    state.areaId = 8;
    state.name = state.aliasName = "Lobby loop";
    state.offsetX = 300 + 120;
    state.offsetY = 300 + 80;
    state.width = 1280;
    state.height = 720;
    state.volume = 45;
    // Three entries of 14000 each.
    state.listDuration = 42000;
    // The first entry's 14000 plus the 3500 already played of the second, so it has to change
    // together with currentItemProgress.
    state.playProgress = 17500;
    // Ids count from item0, so this is the second entry, Opening hours.
    state.currentItemId = "item1";
    state.currentItemProgress = 3500;
    state.pageSwitchEnabled = true;
    state.selected = true;
    state.currentSelected = true;
    return state;
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;
    QTemporaryDir work;
    qputenv("LUMO_TEST_ROOT", QFile::encodeName(work.path()));
    const char *names[] = {"Welcome poster", "Opening hours", "Menu of the day"};
    const QColor colours[][2] = {{"#1B8AEC", "#0B2545"}, {"#FFB703", "#FB8500"}, {"#2A9D8F", "#264653"}};
    QList<Entry> entries;
    for (int i = 0; i < 3; ++i) {
        const QString picture = work.path() + QStringLiteral("/entry%1.png").arg(i);
        LabelledPicture(colours[i][0], colours[i][1], names[i]).save(picture);
        entries.append({WritePictureEntry(picture, names[i]), 14000});
    }

    QWidget host;
    auto *layout = new QHBoxLayout(&host);
    auto *tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setIndentation(0);
    tree->setFixedWidth(460);
    layout->addWidget(tree, 0, Qt::AlignTop);

    auto *row = new LookRow;
    // The 8 is the area id that PlayingState also carries.
    row->Init(WritePlaylist(entries), QSize(0, 60), QSize(80, 45), 8, "uniq");
    auto *top = new QTreeWidgetItem(tree);
    tree->setItemWidget(top, 0, row);
    for (int i = 0; i < entries.size(); ++i) {
        auto *child = new QTreeWidgetItem(top);
        auto *item = new IHSubAreaPlayState;
        item->Init(entries[i].file, QSize(0, 44), QSize(64, 36), QStringLiteral("item%1").arg(i), 14000);
        // The item row is told its parent's tree item, top, although it is shown in child.
        item->SetTreeWidgetItem(top);
        item->SetTreeWidget(tree);
        // The same id that the item row got in Init, so the tree item and its widget can both be
        // matched with currentItemId.
        child->setData(0, Qt::UserRole, QStringLiteral("item%1").arg(i));
        child->setBackground(0, QColor("#08090B"));
        tree->setItemWidget(child, 0, item);
    }
    row->SetTreeWidget(tree);
    row->SetTreeWidgetItem(top);
    // Room for the playlist's row of 60 and three item rows of 44, with 8 to spare: 200 in all.
    // The heights repeat those given to the Init calls and have to follow them.
    tree->setFixedHeight(60 + 3 * 44 + 8);

    // The row supplies the panel; giving it host as its parent puts it beside the tree in the same
    // window, and so in the same picture.
    IHAreaAttribute *panel = row->GetIHAreaAttribute();
    panel->setParent(&host);
    layout->addWidget(panel, 0, Qt::AlignTop);
    panel->resize(400, panel->sizeHint().height());
    panel->show();
    host.show();

    HPlayingListAreaStateModel state = PlayingState();
    // Called directly in place of the engine's signal, with one state for both pointers. It comes
    // after the rows are in the tree, so they are there to be updated.
    row->AreaStateChangedSlot(state.areaId, &state, &state);
    // Lets the repaints that the new state asked for happen before the picture is taken.
    QCoreApplication::processEvents();
    look.Save(host, "playlist-row-and-panel.png");
    return look.ExitCode();
}
