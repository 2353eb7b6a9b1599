// Shows the video kind's resource cards and a resource tree with a video file,
// a network stream and a desktop row, as Moviemod makes them; the file's
// thumbnail is cut by the ffmpeg program from a clip made here:
// video_resource_views_look <output folder>. Run it through run-look.sh (Xvfb);
// LUMO_APP_DIR names the application folder, whose plugins/ holds Moviemod.
#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/HVideoResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"
#include "views/IHResourceView.h"
#include "views/IHTreeListResourceView.h"

#include <LookProgram.h>

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QSize CardSize(200, 163);
const QSize ThumbnailSize(196, 136);
const QSize ThirdSize(196, 113);

QString MadeClip(const QString &folder)
{
    const QString clip = folder + "/Lobby loop.mp4";
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                            "testsrc=duration=4:size=640x360:rate=10", "-pix_fmt", "yuv420p", "-y", clip});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0 ? clip : QString();
}

std::unique_ptr<Lumo::HVideoResourceFile> Record(const QString &name, int subType, const QString &file,
                                                 const QString &thumbnail, qint64 duration)
{
    auto record = std::make_unique<Lumo::HVideoResourceFile>();
    record->name = name;
    record->pluginType = "video";
    record->fileDes = QDir::tempPath() + "/" + record->id + ".lmpr";
    record->data.SetPluginSubType(subType);
    record->data.file = file;
    record->data.url = file;
    record->data.thumbnail = thumbnail;
    record->data.duration = duration;
    record->data.resolutionWidth = subType == 0 ? 640 : 1920;
    record->data.resolutionHeight = subType == 0 ? 360 : 1080;
    return record;
}

} // namespace

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    QTemporaryDir work;
    QDir::setCurrent(LookSession::AppDir()); // the program runs from its folder
    Lumo::HPluginRegistry registry(LookSession::AppDir() + "/plugins/");
    registry.Load();
    IStagelinkPlugin *moviemod = registry.PluginByType("video");
    const QString clip = MadeClip(work.path());
    if (!moviemod || clip.isEmpty()) {
        std::printf("no Moviemod or no clip\n");
        return 1;
    }
    std::vector<std::unique_ptr<Lumo::HVideoResourceFile>> records;
    records.push_back(Record("Lobby loop", 0, clip, work.path() + "/lobby.png", 4000));
    records.push_back(Record("Gate camera", 1, "rtsp://viewer:secret@cam.local/live",
                             "./images/new/resources_type_network_media.svg", 0));
    records.push_back(Record("Desktop", 2, "-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto",
                             "./images/new/resources_type_desktopCut.svg", 0));

    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *cards = new QHBoxLayout;
    column->addLayout(cards);
    auto *tree = new Lumo::HResourcesTreeWidget(&window);
    tree->setColumnCount(4);
    tree->setHeaderLabels({"", "Name", "Resolution", "Type"});
    tree->header()->resizeSection(0, 70);
    tree->header()->resizeSection(1, 240);
    tree->setMinimumSize(640, 200);
    column->addWidget(tree);
    std::vector<std::unique_ptr<Lumo::IHTreeListResourceView>> rows;
    for (const auto &record : records) {
        IHResourceView *card = moviemod->CreateIHResourceView(&window);
        card->Init(record.get(), CardSize, ThumbnailSize, ThirdSize, true);
        cards->addWidget(card);
        auto *item = new Lumo::HTreeWidgetItem;
        tree->addTopLevelItem(item);
        rows.emplace_back(moviemod->CreateIHTreeListResourceView(nullptr));
        Lumo::IHTreeListResourceView *row = rows.back().get();
        QObject::connect(row, &Lumo::IHTreeListResourceView::setThumbnailSignal, tree,
                         [tree, item](const QString &thumbnail) { tree->setResourceItemIcon(item, thumbnail, QSize(50, 28)); });
        row->Init(record.get(), tree, item, CardSize, ThumbnailSize, ThirdSize, true);
        tree->setResourceItemIcon(item, row->GetThumbnail(), QSize(50, 28));
    }
    cards->addStretch();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::printf("the window was not exposed\n");
    // The cut runs on its own; the views stop polling once its picture is there.
    if (!QTest::qWaitFor([&window] { return window.findChildren<QTimer *>().isEmpty(); }, 20000))
        std::printf("the thumbnail cut did not end in time\n");
    QCoreApplication::processEvents();
    look.Save(window, "video-resource-views.png");
    return look.ExitCode();
}
