/*
 * Loads the plug-ins and builds a window that shows each record twice, as a card and as a tree
 * row, both made by the record's own plug-in. After building, the window is shown, the optional
 * condition is waited for and the result is saved through the session.
 */
#include "LookResourceViews.h"

#include "LookSession.h"

#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"
#include "views/IHResourceView.h"
#include "views/IHTreeListResourceView.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

namespace LookResourceViews {

namespace {
const QSize CardSize(200, 163);
const QSize ThumbnailSize(196, 136);
const QSize ThirdSize(196, 113);
const QSize IconSize(50, 28);
} // namespace

std::vector<IStagelinkPlugin *> LoadPlugins(Lumo::HPluginRegistry &registry, const QStringList &types)
{
    // This holds for the whole process, so relative paths resolve there from now on. The session's
    // output folder is absolute and does not move.
    QDir::setCurrent(LookSession::AppDir()); // the program runs from its folder
    registry.Load();
    std::vector<IStagelinkPlugin *> plugins;
    for (const QString &type : types) {
        IStagelinkPlugin *plugin = registry.PluginByType(type);
        if (!plugin) {
            std::printf("no plug-in of the type %s\n", qPrintable(type));
            // Nothing partial is returned: a filled result matches `types` index by index.
            return {};
        }
        plugins.push_back(plugin);
    }
    return plugins;
}

bool ShowAndSave(LookSession &look, std::vector<Entry> &entries, const QString &fileName,
                 const std::function<bool(QWidget &window)> &ready)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *cards = new QHBoxLayout;
    column->addLayout(cards);
    auto *tree = new Lumo::HResourcesTreeWidget(&window);
    tree->setColumnCount(4);
    tree->setHeaderLabels({"", "Name", "Resolution", "Type"});
    tree->header()->resizeSection(0, 70);
    tree->header()->resizeSection(1, 240);
    tree->setMinimumSize(640, 240);
    column->addWidget(tree);
    // The row views get no parent and are owned here. Declared after `window`, they are destroyed
    // before it and the tree they were given.
    std::vector<std::unique_ptr<Lumo::IHTreeListResourceView>> rows;
    for (size_t i = 0; i < entries.size(); ++i) {
        IStagelinkPlugin *owner = entries[i].first;
        // The entry keeps ownership and the views get a bare pointer, which stays valid because
        // they end with this function while `entries` belongs to the caller.
        Lumo::IHResourceFile *record = entries[i].second.get();
        if (!owner || !record) {
            std::printf("no record %zu\n", i);
            return false;
        }
        IHResourceView *card = owner->CreateIHResourceView(&window);
        card->Init(record, CardSize, ThumbnailSize, ThirdSize, true);
        cards->addWidget(card);

        auto *item = new Lumo::HTreeWidgetItem;
        tree->addTopLevelItem(item);
        rows.emplace_back(owner->CreateIHTreeListResourceView(nullptr));
        Lumo::IHTreeListResourceView *row = rows.back().get();
        // A picture made later replaces the row's icon, as in the main window.
        QObject::connect(row, &Lumo::IHTreeListResourceView::setThumbnailSignal, tree,
                         [tree, item](const QString &thumbnail) { tree->setResourceItemIcon(item, thumbnail, IconSize); });
        // Runs after the connection above, so that a thumbnail signalled during Init is not
        // missed.
        row->Init(record, tree, item, CardSize, ThumbnailSize, ThirdSize, true);
        // Shows the picture the row has by now; a later one arrives through the signal.
        tree->setResourceItemIcon(item, row->GetThumbnail(), IconSize);
    }
    cards->addStretch();
    window.show();
    // From here on a timeout is only printed: the capture still follows, and the return value
    // tells just whether the file was written.
    if (!QTest::qWaitForWindowExposed(&window))
        std::printf("the window was not exposed\n");
    if (ready && !QTest::qWaitFor([&] { return ready(window); }, 20000))
        std::printf("the views did not make their pictures in time\n");
    // The capture renders the widgets itself: pending layouts are all it needs.
    QCoreApplication::processEvents();
    return look.Save(window, fileName);
}

} // namespace LookResourceViews
