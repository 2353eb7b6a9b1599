// Shows the resource cards of the image, document and text kinds (one with a long name) and
// a resource tree with their rows and icons, as the plug-ins make them, and saves
// the window to PNG: resource_views_look <output folder>. Run it through
// look-at-resource-views.sh (Xvfb); LUMO_APP_DIR names the application folder,
// whose plugins/ holds the plug-ins and whose pictures the views read.
#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"
#include "views/IHResourceView.h"
#include "views/IHTreeListResourceView.h"

#include <LookPicture.h>
#include <LookProgram.h>

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QSize CardSize(200, 163);
const QSize ThumbnailSize(196, 136);
const QSize ThirdSize(196, 113);

QString WritePhoto(const QString &folder, const QString &name, const QColor &from, const QColor &to)
{
    QImage picture = DiagonalGradient(QSize(800, 450), from, to);
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setFont(QFont("DejaVu Sans", 72, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, name);
    const QString path = folder + "/" + name + ".png";
    picture.save(path);
    return path;
}

// The first page of a converted document, as the conversion writes it.
QString WritePage(const QString &folder)
{
    QImage page(600, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.fillRect(QRect(0, 0, 600, 120), QColor(40, 80, 160));
    painter.setPen(Qt::white);
    painter.setFont(QFont("DejaVu Sans", 40, QFont::Bold));
    painter.drawText(QRect(0, 0, 600, 120), Qt::AlignCenter, "Report 2026");
    painter.setPen(Qt::darkGray);
    for (int y = 180; y < 760; y += 40)
        painter.drawLine(60, y, 540, y);
    const QString path = folder + "/page-1.png";
    page.save(path);
    return path;
}

QString WriteFile(const QString &folder, const QString &name)
{
    const QString path = folder + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("office document");
    return path;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + "/config"));
    LookProgram look(argc, argv);
    QDir::setCurrent(LookSession::AppDir()); // the program runs from its folder

    Lumo::HPluginRegistry registry(LookSession::AppDir() + "/plugins/");
    registry.Load();
    IStagelinkPlugin *picturemod = registry.PluginByType("image");
    IStagelinkPlugin *lettermod = registry.PluginByType("Text");
    IStagelinkPlugin *docmod = registry.PluginByType("WPS");
    if (!picturemod || !lettermod || !docmod) {
        std::printf("no Picturemod, Lettermod or Docmod\n");
        return 1;
    }

    // A file argument makes the text record without its dialog.
    std::vector<std::unique_ptr<Lumo::IHResourceFile>> records;
    records.emplace_back(picturemod->CreateIHResourceFile(
        nullptr, nullptr, WritePhoto(work.path(), "Lobby", QColor(30, 90, 200), QColor(240, 170, 60)), 0));
    records.emplace_back(picturemod->CreateIHResourceFile(
        nullptr, nullptr, WritePhoto(work.path(), "Entrance hall in the north wing", QColor(20, 120, 80),
                                     QColor(200, 220, 90)), 0));
    records.emplace_back(lettermod->CreateIHResourceFile(nullptr, nullptr, "given", 0));
    records.back()->name = "Opening hours";
    // A converted document shows its first page; a PPT still being converted its kind's icon.
    records.emplace_back(docmod->CreateIHResourceFile(nullptr, nullptr, WriteFile(work.path(), "report.docx"), 0));
    if (Lumo::IHResourceFile *report = records.back().get()) {
        const QString page = WritePage(work.path());
        report->Data()->file = page;
        report->Data()->files = QStringList{page};
        report->Data()->thumbnail = page;
        report->Data()->resolutionWidth = 600;
        report->Data()->resolutionHeight = 800;
    }
    records.emplace_back(docmod->CreateIHResourceFile(nullptr, nullptr, WriteFile(work.path(), "slides.pptx"), 2));
    IStagelinkPlugin *owners[] = {picturemod, picturemod, lettermod, docmod, docmod};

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
    std::vector<std::unique_ptr<Lumo::IHTreeListResourceView>> rows;
    for (size_t i = 0; i < records.size(); ++i) {
        Lumo::IHResourceFile *record = records[i].get();
        if (!record) {
            std::printf("no record %zu\n", i);
            return 1;
        }
        IHResourceView *card = owners[i]->CreateIHResourceView(&window);
        card->Init(record, CardSize, ThumbnailSize, ThirdSize, true);
        cards->addWidget(card);

        auto *item = new Lumo::HTreeWidgetItem;
        tree->addTopLevelItem(item);
        rows.emplace_back(owners[i]->CreateIHTreeListResourceView(nullptr));
        rows.back()->Init(record, tree, item, CardSize, ThumbnailSize, ThirdSize, true);
        tree->setResourceItemIcon(item, rows.back()->GetThumbnail(), QSize(50, 28));
    }
    cards->addStretch();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::printf("the window was not exposed\n");
    // The capture renders the widgets itself: pending layouts are all it needs.
    QCoreApplication::processEvents();
    look.Save(window, "resource-views.png");
    return look.ExitCode();
}
