// An import of pictures by Add Local File into a show of the real program:
// a 10 ms timer ticks beside it, and the longest gap between two ticks while the
// import runs tells how long the window went without answering. Prints the
// pictures, the whole time and the longest gap.
// importgap [pictures]   (on a display: xvfb-run -a bench/importgap 200)
#include "MainWindow.h"
#include "MainWindowMembers.h"
#include "MainWindowSubsystems.h"
#include "ProjectsAndPlans.h"
#include "ResourceLibrary.h"
#include "SettingsAndSystemInfo.h"

#include <HD3DProgram.h>
#include <HD3DProject.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int TimeoutMs = 600 * 1000;

QString WriteShow(const QString &folder)
{
    Lumo::HD3DProject project;
    project.projectBaseInfo.SetId("bench-show");
    project.projectBaseInfo.SetName("Bench");
    Lumo::HPlanList plan;
    plan.SetId("bench-plan");
    plan.SetName("Plan");
    plan.SetFile(folder + "/bench-plan.lmp");
    plan.SetThumbnail(plan.GetFile() + ".png");
    project.planList << plan;
    Lumo::HD3DProgram().Save(plan.GetFile());
    project.projectBaseInfo.SetInUsePlanId(plan.GetId());
    project.projectBaseInfo.SetInUsePlanName(plan.GetName());
    project.projectBaseInfo.SetInUsePlanFile(plan.GetFile());
    const QString file = folder + "/Bench.lmpp";
    return project.Save(file) ? file : QString();
}

QStringList WritePictures(const QString &folder, int count)
{
    QStringList pictures;
    QImage picture(320, 180, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        picture.fill(QColor::fromHsv(i * 7 % 360, 200, 220));
        pictures << folder + QString("/p%1.png").arg(i, 4, 10, QChar('0'));
        picture.save(pictures.last());
    }
    return pictures;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QTemporaryDir work;
    const QString show = WriteShow(work.path());
    const QStringList pictures = WritePictures(work.path(), count);

    ResourceLibrary *library = nullptr;
    MainWindowSubsystems subsystems;
    subsystems.projects = [](MainWindow &owner) { return std::make_unique<ProjectsAndPlans>(owner); };
    subsystems.resources = [&library](MainWindow &owner) {
        auto made = std::make_unique<ResourceLibrary>(owner);
        library = made.get();
        return made;
    };
    subsystems.settings = [](MainWindow &) { return std::make_unique<SettingsAndSystemInfo>(); };
    MainWindow window(false, nullptr, nullptr, subsystems);
    window.show();
    window.InitEditPage();
    // The show's file, without its plan on a canvas: the import's own work and
    // its project saves are what is timed.
    MainWindowMembers &m = window.Members();
    m.projectInfo.projectFile = show;
    m.projectInfo.projectName = "Bench";
    library->RefreshLocalResListSlot();
    QTest::qWait(200);

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    clock.start();
    ticks.start(10);
    library->AddResourceFiles(pictures, nullptr);
    const bool done = QTest::qWaitFor([library] { return !library->IsImporting(); }, TimeoutMs);
    const qint64 total = clock.elapsed();
    ticks.stop();
    std::printf("pictures %d, %s in %lld ms, longest gap between ticks %lld ms\n", count,
                done ? "imported" : "NOT imported", static_cast<long long>(total),
                static_cast<long long>(longestGap));
    return done ? 0 : 1;
}
