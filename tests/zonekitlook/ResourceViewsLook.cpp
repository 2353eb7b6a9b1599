// Renders a resource tree with folders and resources of two kinds, and a resource
// table, with the dark style into PNG files, to be looked at:
// zonekit_look <output folder>. LUMO_APP_DIR names the application folder.
#include "ResourceTreeFixtures.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTable.h"
#include "views/HResourcesTreeWidget.h"

#include "HResourceFile.h"
#include "HResourceFolder.h"
#include "HResourceManager.h"

#include <LookPicture.h>
#include <LookProgram.h>

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace ResourceTreeFixtures;

namespace {

// A thumbnail that looks like a picture: a diagonal gradient with a bright band.
QString Picture(const QString &folder, const QString &name, QColor from, QColor to, QSize size)
{
    QImage image = DiagonalGradient(size, from, to);
    QPainter painter(&image);
    // For an image 180 pixels high the band starts at row 120 and is 22 rows deep, since 180 / 8
    // is cut to a whole number.
    painter.fillRect(QRect(0, size.height() * 2 / 3, size.width(), size.height() / 8), QColor(255, 255, 255, 90));
    // Ending the painter here completes the drawing and releases the image before it is saved.
    painter.end();
    const QString path = folder + "/" + name + ".png";
    image.save(path);
    return path;
}

Lumo::HResourceItem *Resource(const QString &folder, const QString &name, const QString &type, QColor from,
                              QColor to)
{
    // The two kinds get different shapes, 16:9 for videos and 4:3 for everything else, so the tree
    // has to fit both into its rows.
    const QSize size = type == "VIDEO" ? QSize(320, 180) : QSize(240, 180);
    return new Lumo::HResourceFile(WriteResource(folder, name, type, Picture(folder, name, from, to, size)));
}

// Builds the tree from the leaves up, writing each picture into the given folder on the way. The
// order of the items matters: main reaches them by position, with Lobby as top-level item 0 and
// Evening as its child 2, after the two resources.
QSharedPointer<Lumo::HResourceManager> SampleLibrary(const QString &folder)
{
    auto *lobby = new Lumo::HResourceFolder("Lobby", "1001");
    lobby->addItem(Resource(folder, "Welcome banner", "IMAGE", QColor("#1B8AEC"), QColor("#0B2545")));
    lobby->addItem(Resource(folder, "Product teaser", "VIDEO", QColor("#E4572E"), QColor("#29335C")));
    auto *evening = new Lumo::HResourceFolder("Evening", "1002");
    evening->addItem(Resource(folder, "Night skyline", "VIDEO", QColor("#3A0CA3"), QColor("#F72585")));
    lobby->addItem(evening);

    auto *archive = new Lumo::HResourceFolder("Archive", "1003");
    archive->addItem(Resource(folder, "Old menu", "IMAGE", QColor("#606C38"), QColor("#283618")));

    auto manager = QSharedPointer<Lumo::HResourceManager>::create();
    manager->copyResourceList({lobby, archive,
                               Resource(folder, "Opening hours", "IMAGE", QColor("#FFB703"), QColor("#FB8500")),
                               Resource(folder, "Spring promo 2", "VIDEO", QColor("#2A9D8F"), QColor("#264653"))});
    return manager;
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;
    // Declared before the widgets and so destroyed after them: the directory is deleted with this
    // object, and the pictures have to stay on disk while the views may still read them.
    QTemporaryDir library;

    Lumo::HResourcesTreeWidget tree;
    // Set before the tree is loaded, so that the callback is in place when rows are created.
    tree.setLoadResFileCallback(&LoadRow);
    tree.loadResourcesToTreeWidget(SampleLibrary(library.path()), QString(), false);
    tree.topLevelItem(0)->setExpanded(true);
    tree.topLevelItem(0)->child(2)->setExpanded(true);
    tree.topLevelItem(0)->child(1)->setSelected(true);
    tree.resize(560, 420);
    tree.show();

    HResourcesTable table;
    Lumo::IHResourceFile record;
    table.AddNewRow(Picture(library.path(), "row1", QColor("#1B8AEC"), QColor("#0B2545"), QSize(320, 180)),
                    "Welcome banner", "Image", "1920*1080", "00:00:10", "", &record);
    table.AddNewRow(Picture(library.path(), "row2", QColor("#E4572E"), QColor("#29335C"), QSize(320, 180)),
                    "Product teaser", "Video", "3840*2160", "00:01:30", "", &record);
    table.resize(800, 240);
    table.show();

    // A timeout only prints a message and the pictures are still taken. If the tree is not exposed
    // in time, the table is not waited for at all.
    if (!QTest::qWaitForWindowExposed(&tree) || !QTest::qWaitForWindowExposed(&table))
        std::printf("a window was not exposed\n");
    // The captures render the widgets themselves: pending layouts are all they need.
    QCoreApplication::processEvents();
    look.Save(tree, "resource-tree.png");
    look.Save(table, "resource-table.png");
    return look.ExitCode();
}
