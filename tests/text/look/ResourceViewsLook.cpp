// Shows the resource cards of the image, document and text kinds (one with a long name) and
// a resource tree with their rows and icons, as the plug-ins make them, and saves
// the window to PNG: resource_views_look <output folder>. Run it through
// look-at-resource-views.sh (Xvfb); LUMO_APP_DIR names the application folder,
// whose plugins/ holds the plug-ins and whose pictures the views read.
#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include <LookPicture.h>
#include <LookProgram.h>
#include <LookResourceViews.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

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
    Lumo::HPluginRegistry registry(LookSession::AppDir() + "/plugins/");
    const std::vector<IStagelinkPlugin *> plugins =
        LookResourceViews::LoadPlugins(registry, {"image", "Text", "WPS"});
    if (plugins.empty())
        return 1;
    IStagelinkPlugin *picturemod = plugins[0];
    IStagelinkPlugin *lettermod = plugins[1];
    IStagelinkPlugin *docmod = plugins[2];

    // A file argument makes the text record without its dialog.
    std::vector<LookResourceViews::Entry> entries;
    auto add = [&entries](IStagelinkPlugin *owner, Lumo::IHResourceFile *record) {
        entries.emplace_back(owner, std::unique_ptr<Lumo::IHResourceFile>(record));
        return record;
    };
    add(picturemod, picturemod->CreateIHResourceFile(
        nullptr, nullptr, WritePhoto(work.path(), "Lobby", QColor(30, 90, 200), QColor(240, 170, 60)), 0));
    add(picturemod, picturemod->CreateIHResourceFile(
        nullptr, nullptr, WritePhoto(work.path(), "Entrance hall in the north wing", QColor(20, 120, 80),
                                     QColor(200, 220, 90)), 0));
    if (Lumo::IHResourceFile *text = add(lettermod, lettermod->CreateIHResourceFile(nullptr, nullptr, "given", 0)))
        text->name = "Opening hours";
    // A converted document shows its first page; a PPT still being converted its kind's icon.
    if (Lumo::IHResourceFile *report = add(docmod, docmod->CreateIHResourceFile(
                                                       nullptr, nullptr, WriteFile(work.path(), "report.docx"), 0))) {
        const QString page = WritePage(work.path());
        report->Data()->file = page;
        report->Data()->files = QStringList{page};
        report->Data()->thumbnail = page;
        report->Data()->resolutionWidth = 600;
        report->Data()->resolutionHeight = 800;
    }
    add(docmod, docmod->CreateIHResourceFile(nullptr, nullptr, WriteFile(work.path(), "slides.pptx"), 2));
    LookResourceViews::ShowAndSave(look, entries, "resource-views.png");
    return look.ExitCode();
}
