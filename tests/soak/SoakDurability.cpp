// Durability of the files the system writes: a helper process saves a project
// and a plan in a loop, each time with a new generation in them, and is killed
// with SIGKILL at a random moment, again and again. After every kill both
// files must still read as a whole record of one generation. The moment is
// measured in the helper's own progress, not in wall time: the helper reports
// each save it completed on a pipe, and the killer lets a random number of
// saves pass and then a random part of one save cycle.
//   soak_durability [kills] (default 100)
//   soak_durability --save-loop <folder> <report fd>   (the helper)
#include "HD3DProgram.h"

#include <HD3DProject.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kScreens = 40;
constexpr int kAreas = 200;
// Completed saves let pass before the last cycle, at most (a save is one file).
constexpr int kMostSavesPassed = 8;
// The longest a helper may take for one save before the run counts as stuck.
constexpr int kSaveDeadlineMs = 20000;

QString ProjectFile(const QString &folder)
{
    return folder + "/durable.lmpp";
}

QString PlanFile(const QString &folder)
{
    return folder + "/durable.lmp";
}

bool Report(int fd)
{
    const char saved = 's';
    return write(fd, &saved, 1) == 1;
}

// Large enough that a save takes a while, so that kills land inside writes.
// Writes one byte to `report` after each file it saved.
[[noreturn]] void SaveLoop(const QString &folder, int report)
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
        if (!project.Save(ProjectFile(folder)) || !Report(report) || !plan.Save(PlanFile(folder)) || !Report(report))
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

// The helper saving into the folder; *reports gets the read end of its pipe (non-blocking).
pid_t StartHelper(const char *self, const QString &folder, int *reports)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        const int report = dup(ends[1]); // without close-on-exec, so the helper keeps it
        const QByteArray path = QFile::encodeName(folder);
        const QByteArray fd = QByteArray::number(report);
        execl(self, self, "--save-loop", path.constData(), fd.constData(), static_cast<char *>(nullptr));
        std::_Exit(4);
    }
    close(ends[1]);
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    *reports = ends[0];
    return child;
}

// One look at the pipe: 1 when a save was reported, 0 when none yet, -1 when
// the helper is gone.
int TakeReport(int reports)
{
    char saved;
    const ssize_t got = read(reports, &saved, 1);
    if (got == 1)
        return 1;
    return got < 0 && (errno == EAGAIN || errno == EINTR) ? 0 : -1;
}

// Blocks until the helper reports `count` more saves; false when it ends or stalls first.
bool WaitForSaves(int reports, int count)
{
    while (count > 0) {
        pollfd ready{reports, POLLIN, 0};
        if (poll(&ready, 1, kSaveDeadlineMs) <= 0)
            return false;
        const int taken = TakeReport(reports);
        if (taken < 0)
            return false;
        count -= taken;
    }
    return true;
}

// The killer's measure of time is a look at the pipe. Returns the looks it
// took until the helper reported `count` more saves, or -1 when it ended or
// stalled first. The clock is read only now and then, so that a look here
// costs what a look of the kill's countdown costs.
long LooksUntilSaves(int reports, int count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSaveDeadlineMs);
    long looks = 0;
    for (; count > 0; ++looks) {
        const int taken = TakeReport(reports);
        if (taken < 0 || (looks % 4096 == 0 && std::chrono::steady_clock::now() > deadline))
            return -1;
        count -= taken;
    }
    return looks;
}

// Kills the helper at a random moment of its loop, once both files exist;
// false when the helper stopped saving before.
bool KillAtRandomMoment(pid_t helper, int reports)
{
    QRandomGenerator *random = QRandomGenerator::global();
    // A save cycle (project and plan) measured in looks, so that the kill can
    // land anywhere in one after a random number of saves.
    long cycle = -1;
    if (WaitForSaves(reports, 2))
        cycle = LooksUntilSaves(reports, 2);
    const bool saving = cycle >= 0 && WaitForSaves(reports, random->bounded(kMostSavesPassed + 1));
    for (long looks = saving ? long(random->bounded(double(cycle) + 1.0)) : 0; looks > 0; --looks)
        TakeReport(reports);
    ::kill(helper, SIGKILL);
    int status = 0;
    waitpid(helper, &status, 0);
    close(reports);
    return saving;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && QByteArray(argv[1]) == "--save-loop") {
        QCoreApplication app(argc, argv);
        SaveLoop(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    }
    QCoreApplication app(argc, argv);
    const int kills = argc > 1 ? std::atoi(argv[1]) : 100;
    QTemporaryDir folder;
    int broken = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        int reports = -1;
        const pid_t helper = StartHelper(argv[0], folder.path(), &reports);
        if (helper < 0 || !KillAtRandomMoment(helper, reports)) {
            std::printf("kill %d: the helper did not save\n", kill);
            return 1;
        }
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
