// Durability of the files the system writes: a helper process saves a project
// and a plan in a loop, each time with a new generation in them, and is killed
// with SIGKILL at a random moment, again and again. After every kill both
// files must still read as a whole record of one generation.
//   soak_durability [kills] (default 100)
//   soak_durability --save-loop <folder>   (the helper)
#include "HD3DProgram.h"

#include <HD3DProject.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kScreens = 40;
constexpr int kAreas = 200;

QString ProjectFile(const QString &folder)
{
    return folder + "/durable.lmpp";
}

QString PlanFile(const QString &folder)
{
    return folder + "/durable.lmp";
}

// Large enough that a save takes a while, so that kills land inside writes.
[[noreturn]] void SaveLoop(const QString &folder)
{
    Lumo::HD3DProject project;
    for (int i = 0; i < kScreens; ++i) {
        Lumo::HSimulativeScreen screen;
        screen.name = QString("screen %1").arg(i);
        project.screens.append(screen);
    }
    Lumo::HD3DProgram plan;
    plan.SetAreas(QList<Lumo::HArea>() << QVector<Lumo::HArea>(kAreas).toList());
    for (qint64 generation = 1;; ++generation) {
        const QString name = QString("generation %1").arg(generation);
        project.projectBaseInfo.SetName(name);
        plan.SetScreenshotFile(name);
        if (!project.Save(ProjectFile(folder)) || !plan.Save(PlanFile(folder)))
            std::_Exit(3);
    }
}

// Whether the file reads as a whole record of some generation.
template <class Record, class NameOf>
bool Whole(const QString &path, NameOf nameOf)
{
    Record record;
    return record.Load(path) && nameOf(record).startsWith("generation ");
}

pid_t StartHelper(const char *self, const QString &folder)
{
    const pid_t child = fork();
    if (child == 0) {
        const QByteArray path = QFile::encodeName(folder);
        execl(self, self, "--save-loop", path.constData(), static_cast<char *>(nullptr));
        std::_Exit(4);
    }
    return child;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--save-loop") {
        QCoreApplication app(argc, argv);
        SaveLoop(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    const int kills = argc > 1 ? std::atoi(argv[1]) : 100;
    QTemporaryDir folder;
    int broken = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        const pid_t helper = StartHelper(argv[0], folder.path());
        // First both files exist, then the helper dies at a random moment of its loop.
        QElapsedTimer waited;
        waited.start();
        while (!(QFile::exists(ProjectFile(folder.path())) && QFile::exists(PlanFile(folder.path())))
               && waited.elapsed() < 20000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(1000, 150000)));
        ::kill(helper, SIGKILL);
        int status = 0;
        waitpid(helper, &status, 0);
        const bool projectWhole = Whole<Lumo::HD3DProject>(
            ProjectFile(folder.path()), [](Lumo::HD3DProject &p) { return p.projectBaseInfo.GetName(); });
        const bool planWhole = Whole<Lumo::HD3DProgram>(
            PlanFile(folder.path()), [](Lumo::HD3DProgram &p) { return p.GetScreenshotFile(); });
        if (!projectWhole || !planWhole) {
            ++broken;
            std::printf("kill %d: project %s, plan %s\n", kill, projectWhole ? "whole" : "BROKEN",
                        planWhole ? "whole" : "BROKEN");
        }
    }
    std::printf("soak_durability: %d kills, %d left a broken file\n", kills, broken);
    return broken == 0 ? 0 : 1;
}
