/*
 * Builds what a soak plays. Make writes a picture, a GIF copy and a PDF under the media folder,
 * has the plug-ins turn them into saved resource files, and SavePlan lays each group out on the
 * controller's canvas and saves it as a plan. The steps before SavePlan hand on paths, with an
 * empty string standing for failure, which Make turns into a message and false.
 */
#include "SoakProject.h"

#include "SoakController.h"

#include "LongRunSetup.h"

#include "HD3DProgram.h"
#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include <HTools.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

bool Fail(const char *what)
{
    std::fprintf(stderr, "soak: %s\n", what);
    return false;
}

} // namespace

SoakProject::SoakProject(const QString &folder, Lumo::HPluginRegistry &plugins)
    : folder(folder)
    , plugins(plugins)
{
}

bool SoakProject::Make(SoakController &controller)
{
    // This creates the project folder as well, and has to come first because QFile::copy makes no
    // missing folders.
    QDir().mkpath(folder + "/media");
    QFile::copy(LUMO_RGB_GIF, folder + "/media/rgb.gif");
    const QString picture = Resource("image", PictureFile(), 0);
    const QString gif = Resource("image", folder + "/media/rgb.gif", 0);
    const QString document = DocumentResource();
    text = LongRunSetup::TextFromDialog(plugins, "Welcome to the lobby", 1);
    if (picture.isEmpty() || gif.isEmpty())
        return Fail("no picture resources");
    if (document.isEmpty())
        return Fail("no document resource");
    if (text.isEmpty())
        return Fail("no text resource");
    // The chain stops at the first failure, and its order is the order of the plan list: pictures,
    // document, text.
    return SavePlan(controller, {picture, gif}, "pictures") && SavePlan(controller, {document}, "document")
        && SavePlan(controller, {text}, "text")
        && LongRunSetup::SaveSecondOutputProject(ProjectFile(), SettingsFile(), QSize(640, 360));
}

// The saved resource file of `source` made by the plug-in of `type`; empty on failure.
QString SoakProject::Resource(const char *type, const QString &source, int subType)
{
    IStagelinkPlugin *plugin = plugins.PluginByType(type);
    if (!plugin)
        return {};
    // The smart pointer owns the record, so it is freed on each return; only the path of the saved
    // file leaves the method.
    std::unique_ptr<Lumo::IHResourceFile> record(plugin->CreateIHResourceFile(nullptr, nullptr, source, subType));
    return record && record->Save(record->fileDes) ? record->fileDes : QString();
}

QString SoakProject::PictureFile()
{
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 200));
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::white, 4));
    // The pen is 4 wide and centred on the rectangle's edge, so an inset of 2 keeps the whole
    // frame inside the picture.
    painter.drawRect(picture.rect().adjusted(2, 2, -2, -2));
    painter.end();
    const QString path = folder + "/media/photo.png";
    picture.save(path);
    return path;
}

// A two-page PDF as the main window makes it a resource: converted, its pages listed.
QString SoakProject::DocumentResource()
{
    const QString pdf = folder + "/media/notice.pdf";
    {
        // The inner scope ends the painter and then the writer, which completes the PDF on disk
        // before it is converted below.
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        // The writer starts with a page in place, so a new one is asked for only before the
        // second.
        for (int page = 0; page < 2; ++page) {
            if (page > 0)
                writer.newPage();
            painter.fillRect(QRect(0, 0, writer.width(), writer.height()), page == 0 ? Qt::red : Qt::darkGreen);
        }
    }
    IStagelinkPlugin *docmod = plugins.PluginByType("WPS");
    if (!docmod)
        return {};
    std::unique_ptr<Lumo::IHResourceFile> record(docmod->CreateIHResourceFile(nullptr, nullptr, pdf, 3));
    if (!record)
        return {};
    Lumo::HTools::parseFileTask(nullptr, pdf, Lumo::HTools::AppConfigLocation() + "/outputpath/Wps/Generate",
                                record->id, QSize(500, 500), -1);
    QStringList pages;
    // Looks for the page images under the record's id for up to two minutes while events keep
    // running. The lambda leaves its latest listing in pages; three images would end the wait but
    // fail the exact count below.
    const bool converted =
        QTest::qWaitFor([&] { return (pages = Lumo::HTools::getImages(nullptr, record->id)).size() >= 2; }, 120000);
    if (!converted || pages.size() != 2)
        return {};
    Lumo::IHResourceFileDetailData *detail = record->Data();
    detail->files = pages;
    detail->file = detail->thumbnail = pages.first();
    const QImage first(pages.first());
    detail->resolutionWidth = first.width();
    detail->resolutionHeight = first.height();
    return record->Save(record->fileDes) ? record->fileDes : QString();
}

bool SoakProject::SavePlan(SoakController &controller, const QStringList &resources, const QString &name)
{
    // Each plan starts from this empty one, saved on first use, so that areas added for the plan
    // before don't end up in the next.
    const QString empty = folder + "/empty.lmp";
    if (!QFile::exists(empty) && !Lumo::HD3DProgram().Save(empty))
        return Fail("no empty plan");
    controller.LoadProgram(empty, QString(), QString());
    // Areas are placed 300 apart, so the picture is at x 20 and the GIF at 320.
    float x = 20;
    for (const QString &resource : resources) {
        if (controller.AddItem(resource, POINTF{x, 20}, true) <= 0)
            return Fail("an area could not be added");
        x += 300;
    }
    const QString plan = folder + "/" + name + ".lmp";
    if (!controller.SaveProgram(plan))
        return Fail("a plan could not be saved");
    plans.append(plan);
    return true;
}
