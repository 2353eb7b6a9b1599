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

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace ResourceTreeFixtures;

namespace {

bool ApplyDarkStyle(QApplication &app)
{
    QFile file(qEnvironmentVariable("LUMO_APP_DIR", QCoreApplication::applicationDirPath() + "/../bin")
               + "/assets/darkstyle.css");
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString sheet = QString::fromLatin1(file.readAll());
    app.setPalette(QPalette(QColor(sheet.mid(20, 7))));
    app.setStyleSheet(sheet);
    return true;
}

// A thumbnail that looks like a picture: a diagonal gradient with a bright band.
QString Picture(const QString &folder, const QString &name, QColor from, QColor to, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(0, size.height() * 2 / 3, size.width(), size.height() / 8), QColor(255, 255, 255, 90));
    painter.end();
    const QString path = folder + "/" + name + ".png";
    image.save(path);
    return path;
}

Lumo::HResourceItem *Resource(const QString &folder, const QString &name, const QString &type, QColor from,
                              QColor to)
{
    const QSize size = type == "VIDEO" ? QSize(320, 180) : QSize(240, 180);
    return new Lumo::HResourceFile(WriteResource(folder, name, type, Picture(folder, name, from, to, size)));
}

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

bool Save(QWidget *widget, const QString &path)
{
    const bool saved = widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    if (!ApplyDarkStyle(app)) {
        std::fprintf(stderr, "darkstyle.css not found\n");
        return 1;
    }
    QTemporaryDir library;

    Lumo::HResourcesTreeWidget tree;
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

    int failures = 0;
    QTimer::singleShot(400, [&] {
        failures += !Save(&tree, out + "/resource-tree.png");
        failures += !Save(&table, out + "/resource-table.png");
        app.quit();
    });
    app.exec();
    return failures;
}
