// Renders the area panels with the dark style into PNG files, to be looked at:
// area_panels_look <output folder>. LUMO_APP_DIR names the application folder.
//  - attribute-panel.png: the panel of a moved, rotated, cropped, partly
//    transparent document area;
//  - area-rows.png: a play-state tree of three areas (playing, paused, SVG
//    thumbnail) with the selected area's panel beside it;
//  - area-menu.png: a locked playlist area with two entry rows, its context
//    menu open while an area of the current plan is on the clipboard.
#include "IHAreaStateModel.h"
#include "areapanels/IHAreaAttribute.h"
#include "areapanels/IHAreaPlayState.h"
#include "areapanels/IHSubAreaPlayState.h"
#include "resources/IHResourceFile.h"

#include <LookPicture.h>
#include <LookProgram.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>

namespace {

// Feeds states as the engine's connection does.
class LookRow : public IHAreaPlayState
{
public:
    using IHAreaPlayState::AreaStateChangedSlot;
    using IHAreaPlayState::SelectedAreaStateChangedSlot;
};

Lumo::IHAreaStateModel DocumentArea()
{
    Lumo::IHAreaStateModel state;
    state.areaId = 3;
    state.name = "Quarterly results presentation for the lobby screens";
    state.aliasName = state.name;
    state.offsetX = 300 + 480;
    state.offsetY = 300 + 120;
    state.width = 960;
    state.height = 540;
    state.angle = 15.0f;
    state.clip = {40, 20, 40, 60};
    state.alpha = 40; // 60 % opacity
    state.luminance = 10;
    state.contrast = -5;
    state.feather = 8;
    state.playMode = 1;
    state.duration = 90000;
    state.position = 34000;
    state.pageSwitchEnabled = true;
    state.pageNumEnabled = true;
    state.pageCount = 12;
    state.showPageNum = true;
    state.selected = true;
    state.currentSelected = true;
    return state;
}

QString Picture(const QString &folder, const QString &name, QColor from, QColor to)
{
    const QString path = folder + "/" + name + ".png";
    DiagonalGradient(QSize(320, 180), from, to).save(path);
    return path;
}

// A playlist entry's resource file with its thumbnail.
QString Entry(const QString &folder, const QString &name, QColor from, QColor to)
{
    Lumo::IHResourceFile record;
    record.name = name;
    record.data.thumbnail = Picture(folder, name, from, to);
    const QString path = folder + "/" + name + ".lmpr";
    record.Save(path);
    return path;
}

// The host's tree with a playlist area and two entries under it.
LookRow *PlaylistTree(QTreeWidget &tree, const QString &folder, Lumo::IHAreaStateModel &state)
{
    tree.setHeaderHidden(true);
    tree.setIndentation(16);
    auto *row = new LookRow;
    row->Init("/library/playlist.lmpr", QSize(0, 56), QSize(64, 36), state.areaId, "uniq-9");
    auto *areaItem = new QTreeWidgetItem(&tree);
    tree.setItemWidget(areaItem, 0, row);
    const QString entries[] = {Entry(folder, "Morning news", QColor("#2A9D8F"), QColor("#264653")),
                               Entry(folder, "Weather map", QColor("#E76F51"), QColor("#F4A261"))};
    int position = 42000;
    for (const QString &file : entries) {
        auto *entry = new IHSubAreaPlayState;
        entry->Init(file, QSize(0, 46), QSize(64, 36), file, 60000);
        entry->SetTreeWidgetItem(areaItem);
        entry->SetTreeWidget(&tree);
        auto *item = new QTreeWidgetItem(areaItem);
        item->setBackground(0, QColor("#08090B"));
        tree.setItemWidget(item, 0, entry);
        entry->setImage(position ? HPlayListSubImageButton::HPLAYLIST_PLAYING : HPlayListSubImageButton::HPLAYLIST_PAUSE);
        entry->setPlayingTime(position);
        position = 0;
    }
    row->SetTreeWidget(&tree);
    row->SetTreeWidgetItem(areaItem);
    return row;
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;
    QTemporaryDir pictures;

    Lumo::IHAreaStateModel document = DocumentArea();
    IHAreaAttribute panel;
    panel.RefreshInfo(document.name, &document, &document);
    panel.resize(400, panel.sizeHint().height());
    panel.move(900, 0); // clear of the menu's window, which is taken from the screen
    panel.show();

    // The host's play-state tree with three area rows and the property container.
    QWidget host;
    auto *layout = new QHBoxLayout(&host);
    auto *tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setIndentation(0);
    tree->setFixedWidth(420);
    layout->addWidget(tree, 0, Qt::AlignTop);
    auto *container = new QWidget;
    layout->addWidget(container, 0, Qt::AlignTop);

    Lumo::IHAreaStateModel states[3];
    states[0] = document;
    states[0].thumbnail = Picture(pictures.path(), "slides", QColor("#1B8AEC"), QColor("#0B2545"));
    states[1].areaId = 4;
    states[1].name = states[1].aliasName = "Opening hours";
    states[1].duration = 15000;
    states[1].position = 11000;
    states[1].playState = 1;
    states[1].thumbnail = Picture(pictures.path(), "hours", QColor("#FFB703"), QColor("#FB8500"));
    states[2].areaId = 5;
    states[2].name = states[2].aliasName = "Archive folder";
    states[2].duration = 600000;
    states[2].position = 125000;
    states[2].thumbnail = ":/images/new/resources_type_folder.svg";
    QList<LookRow *> rows;
    for (Lumo::IHAreaStateModel &state : states) {
        auto *row = new LookRow;
        row->Init("/library/area.lmpr", QSize(0, 56), QSize(64, 36), state.areaId, "uniq");
        auto *item = new QTreeWidgetItem(tree);
        tree->setItemWidget(item, 0, row);
        row->SetTreeWidget(tree);
        row->SetTreeWidgetItem(item);
        if (IHAreaAttribute *rowPanel = row->GetIHAreaAttribute())
            rowPanel->setParent(container);
        rows << row;
    }
    tree->setFixedHeight(3 * 60 + 4);
    host.resize(860, 1040);
    host.move(900, 0);
    host.show();

    // A locked playlist area with its entries, and its menu while an area of
    // this plan is on the clipboard.
    Lumo::IHAreaStateModel playlist;
    playlist.areaId = 9;
    playlist.name = playlist.aliasName = "Lobby playlist";
    playlist.duration = 120000;
    playlist.position = 42000;
    playlist.locked = true;
    playlist.thumbnail = Picture(pictures.path(), "playlist", QColor("#3A0CA3"), QColor("#F72585"));
    QWidget menuHost;
    auto *menuLayout = new QHBoxLayout(&menuHost);
    auto *playlistTree = new QTreeWidget;
    menuLayout->addWidget(playlistTree);
    LookRow *playlistRow = PlaylistTree(*playlistTree, pictures.path(), playlist);
    menuHost.resize(440, 200);
    menuHost.move(0, 0);
    menuHost.show();

    if (!QTest::qWaitForWindowExposed(&panel) || !QTest::qWaitForWindowExposed(&host)
        || !QTest::qWaitForWindowExposed(&menuHost))
        std::printf("a window was not exposed\n");
    playlistRow->AreaStateChangedSlot(playlist.areaId, &playlist, &playlist);
    MouseRightMenuHandleState clipboard;
    clipboard.sourceInCurrentPlan = true;
    clipboard.areaCopied = true;
    QMenu *menu = playlistRow->GetIHAreaMenu(clipboard);
    menu->popup(menuHost.mapToGlobal(QPoint(menuHost.width() + 8, 20)));
    for (LookRow *row : rows)
        row->SelectedAreaStateChangedSlot(document.areaId);
    for (int i = 0; i < 3; ++i)
        rows[i]->AreaStateChangedSlot(states[i].areaId, &states[i], &states[i]);
    tree->topLevelItem(0)->setSelected(true);
    // The menu is taken from the screen: it must be painted there first.
    if (!QTest::qWaitForWindowExposed(menu))
        std::printf("the menu was not exposed\n");
    QCoreApplication::processEvents();
    look.Save(panel, "attribute-panel.png");
    look.Save(host, "area-rows.png");
    look.Save(LookSession::ScreenArea(menuHost, QMargins(0, 0, 260, 380)), "area-menu.png");
    return look.ExitCode();
}
