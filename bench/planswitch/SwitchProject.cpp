#include "SwitchProject.h"

#include "BenchController.h"
#include "LongRunSetup.h"

#include "HD3DMainWindows.h"
#include "HD3DProgram.h"
#include "MediaRun.h"
#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/HPlayingListResourceFile.h"
#include "resources/HWebsiteResourceFile.h"
#include "resources/IHResourceFile.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int kClipSeconds = 4;
constexpr qint64 kEntryMs = 10000;
constexpr int kFileSource = 0;
constexpr int kPdf = 3;
constexpr int kPollMs = 20;
// Real time: the driven clock is not taken yet while the project is made.
constexpr qint64 kLeaveLimitMs = 30000;

bool Fail(const QString &what)
{
    std::fprintf(stderr, "planswitch: %s\n", qPrintable(what));
    return false;
}

} // namespace

SwitchProject::SwitchProject(const QString &folder, Lumo::HPluginRegistry &plugins)
    : folder(folder)
    , plugins(plugins)
{
}

bool SwitchProject::Make(BenchController &controller)
{
    if (!QDir().mkpath(folder + "/media"))
        return Fail("the media folder could not be made in " + folder);
    return MakePlan(controller, "morning", QColor(30, 90, 200)) && MakePlan(controller, "evening", QColor(200, 90, 30))
        && EmptyCanvas(controller)
        && LongRunSetup::SaveSecondOutputProject(ProjectFile(), SettingsFile(), QSize(kScreenWidth, kScreenHeight));
}

// Loads the empty plan and runs the event loop until the areas shown before
// have left the canvas. Left there, they would still be candidates when the
// next plan is loaded: a new area showing the same input shares the producer
// of the old one, which then stays on the canvas, hidden, as long as the new
// area lives.
bool SwitchProject::EmptyCanvas(BenchController &controller)
{
    const QString empty = folder + "/empty.lmp";
    if (!QFile::exists(empty) && !Lumo::HD3DProgram().Save(empty))
        return Fail("the empty plan could not be saved");
    controller.LoadProgram(empty, QString(), QString());
    // Each fades out on the render thread's clock, then leaves through the event loop.
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (controller.GetMainCanvas()->GetUnitItems().empty() || waited.hasExpired(kLeaveLimitMs))
            loop.quit();
    });
    waited.start();
    poll.start(kPollMs);
    loop.exec();
    return controller.GetMainCanvas()->GetUnitItems().empty()
        || Fail(QString("the areas of the plan made before were still on the canvas after %1 s")
                    .arg(kLeaveLimitMs / 1000));
}

bool SwitchProject::MakePlan(BenchController &controller, const QString &name, const QColor &colour)
{
    const QStringList resources = Resources(name, colour);
    if (resources.isEmpty())
        return false;
    if (!EmptyCanvas(controller))
        return false;
    // A drop on an area replaces it, and an area grows right and down from its
    // drop point: each drop lands left of every area already there.
    for (int place = 0; place < resources.size(); ++place) {
        const POINTF at{float(40 + (resources.size() - 1 - place) * 100), float(40 + place % 4 * 150)};
        if (controller.AddItem(resources[place], at, true) <= 0)
            return Fail("no area for " + resources[place]);
    }
    if (controller.GetMainCanvas()->GetUnitItems().size() != size_t(resources.size()))
        return Fail("an area of the plan " + name + " was replaced by the next while it was made");
    const QString plan = folder + "/" + name + ".lmp";
    if (!controller.SaveProgram(plan))
        return Fail("the plan could not be saved: " + plan);
    plans.append(plan);
    return true;
}

// The resources of one plan, every kind once; empty (said) when one fails.
QStringList SwitchProject::Resources(const QString &name, const QColor &colour)
{
    const QString clip = folder + "/media/" + name + ".mp4";
    if (!MediaRun::MakeClip(clip, kClipSeconds)) {
        Fail("the clip could not be made with ffmpeg");
        return {};
    }
    const QString picture = Resource("image", Picture(name, colour, QSize(320, 200)), 0);
    const QString analogClock = Resource("analog clock", "given", 0);
    const QString video = Resource("video", clip, kFileSource);
    const QStringList resources = {picture,
                                   Resource("image", Picture(name + "-wide", colour.darker(), QSize(1920, 1080)), 0),
                                   Document(name, colour),
                                   LongRunSetup::TextFromDialog(plugins, "Good " + name + ", welcome to the lobby", 1),
                                   analogClock,
                                   Resource("digital clock", "given", 0),
                                   Resource("count", "given", 0),
                                   Resource("weather", "given", 0),
                                   video,
                                   Playlist(name, {picture, analogClock}, video),
                                   Website(name, colour)};
    if (resources.contains(QString())) {
        Fail(QString("a resource of the plan %1 could not be made (kind %2 of the list)")
                 .arg(name)
                 .arg(resources.indexOf(QString()) + 1));
        return {};
    }
    return resources;
}

// The saved resource file of `source` made by the plug-in of `type`; empty on failure.
QString SwitchProject::Resource(const char *type, const QString &source, int subType)
{
    IStagelinkPlugin *plugin = plugins.PluginByType(type);
    std::unique_ptr<Lumo::IHResourceFile> record(
        plugin && !source.isEmpty() ? plugin->CreateIHResourceFile(nullptr, nullptr, source, subType) : nullptr);
    return record && record->Save(record->fileDes) ? record->fileDes : QString();
}

QString SwitchProject::Picture(const QString &name, const QColor &colour, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawRect(picture.rect().adjusted(2, 2, -2, -2));
    painter.drawText(picture.rect(), Qt::AlignCenter, name);
    painter.end();
    const QString path = folder + "/media/" + name + ".png";
    return picture.save(path) ? path : QString();
}

// A two-page PDF with its pages as the converter leaves them, 1080p pictures.
QString SwitchProject::Document(const QString &name, const QColor &colour)
{
    const QString pdf = folder + "/media/" + name + ".pdf";
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        if (!painter.isActive())
            return {};
        painter.fillRect(QRect(0, 0, writer.width(), writer.height()), colour);
    }
    IStagelinkPlugin *docmod = plugins.PluginByType("WPS");
    std::unique_ptr<Lumo::IHResourceFile> record(
        docmod ? docmod->CreateIHResourceFile(nullptr, nullptr, pdf, kPdf) : nullptr);
    const QStringList pages = {Picture(name + "-page1", colour.lighter(), QSize(1920, 1080)),
                               Picture(name + "-page2", colour.darker(), QSize(1920, 1080))};
    if (!record || pages.contains(QString()))
        return {};
    Lumo::IHResourceFileDetailData *detail = record->Data();
    detail->files = pages;
    detail->file = detail->thumbnail = pages.first();
    detail->resolutionWidth = 1920;
    detail->resolutionHeight = 1080;
    return record->Save(record->fileDes) ? record->fileDes : QString();
}

// A playlist of the entries and the video, each played kEntryMs.
QString SwitchProject::Playlist(const QString &name, const QStringList &entries, const QString &video)
{
    Lumo::HPlayingListResourceFile record;
    record.pluginType = "composite resource";
    record.name = name + " loop";
    for (const QString &entry : entries + QStringList{video}) {
        if (entry.isEmpty())
            return {};
        Lumo::HPlayingListResourceFileItem item;
        item.file = entry;
        item.id = QStringLiteral("item%1").arg(record.data.fileItems.size());
        item.playDuration = kEntryMs;
        item.playTimes = 1;
        item.opacity = 100;
        item.isVideo = entry == video;
        record.data.fileItems.append(item);
        record.data.duration += kEntryMs;
    }
    record.fileDes = folder + "/" + name + "-loop.lmpr";
    return record.Save(record.fileDes) ? record.fileDes : QString();
}

// A local page, shown by the browser host as the area's size.
QString SwitchProject::Website(const QString &name, const QColor &colour)
{
    const QString page = folder + "/media/" + name + ".html";
    QFile html(page);
    if (!html.open(QIODevice::WriteOnly)
        || html.write(QString("<html><body style='background:%1'><h1>Good %2</h1></body></html>")
                          .arg(colour.name(), name)
                          .toUtf8())
               < 0
        || !html.flush())
        return {};
    IStagelinkPlugin *pagemod = plugins.PluginByType("website");
    std::unique_ptr<Lumo::IHResourceFile> record(
        pagemod ? pagemod->CreateIHResourceFile(nullptr, nullptr, page, 0) : nullptr);
    auto *website = dynamic_cast<Lumo::HWebsiteResourceFile *>(record.get());
    if (!website)
        return {};
    website->data.webSiteUrlStr = QUrl::fromLocalFile(page).toString();
    website->data.resolutionWidth = 640;
    website->data.resolutionHeight = 360;
    return website->Save(website->fileDes) ? website->fileDes : QString();
}
