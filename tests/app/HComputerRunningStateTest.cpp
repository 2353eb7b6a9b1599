/*
 * Checks the monitor that writes system figures into labels, and the two layers below it.
 * HComputerRunningState runs a worker thread that emits texts for its labels, CPerformHelper reads
 * counters through a PDH-like query, and KernelCounterSource works out the figures from files
 * under proc and sys. Scripted sources replace the machine in the upper tests, while the kernel
 * tests write their own files under a temporary root. Label texts reach the widgets through the
 * event loop, so the tests wait with qWaitFor and call Stop before they compare.
 */
#include "HComputerRunningState.h"
#include "HSystemFiles.h"
#include "sysinfo/CPerformHelper.h"
#include "sysinfo/KernelCounterSource.h"
#include "TestPatience.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <map>
#include <set>

namespace {

// Counters whose values the test sets; an absent path is a counter the machine lacks.
class ScriptedCounters : public CounterSource
{
public:
    bool HasCounter(const QString &path) const override { return values.count(path) > 0; }
    bool Sample() override
    {
        ++samples;
        return sampleWorks;
    }
    std::optional<std::vector<double>> Values(const QString &path) const override
    {
        const auto found = values.find(path);
        return found == values.end() ? std::nullopt : std::optional<std::vector<double>>(found->second);
    }

    std::map<QString, std::vector<double>> values;
    std::atomic<int> samples{0};
    bool sampleWorks = true;
};

class ScriptedFigures : public SystemFigures
{
public:
    std::optional<int> MemoryLoadPercent() const override { return 42; }
    std::vector<DiskSpace> FixedDisks() const override { return disks; }

    std::vector<DiskSpace> disks;
};

using CounterValues = std::map<QString, std::vector<double>>;

// A monitor wired to scripted sources and seven labels. The state is declared last and therefore
// destroyed first, while the labels it writes to still exist.
struct Monitor {
    explicit Monitor(CounterValues values, std::vector<SystemFigures::DiskSpace> disks = {})
    {
        counters->values = std::move(values);
        figures->disks = std::move(disks);
        // Built only once the scripted values are in place, so the state never meets half-filled
        // sources.
        state = std::make_unique<HComputerRunningState>(nullptr, counters, figures);
        state->SetCpuLabel(&cpu);
        state->SetMemoryLabel(&memory);
        state->SetDiskLabel(&disk);
        state->SetGpuLabel(&gpu);
        state->SetFrameRateLabel(&frameRate);
        state->SetVideoMemoryLabel(&videoMemory);
        state->SetVersionLabel(&version);
    }
    // Runs until the version label, the last of a pass, is written.
    void OnePass()
    {
        // Cleared so that the wait below ends on this pass's text and not on one left from the
        // pass before.
        version.clear();
        state->Start(100);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !version.text().isEmpty(); }, TestPatience::EffectMs));
        state->Stop();
        // Delivers the texts still queued when the worker ended, so none arrives in the middle of
        // the checks.
        QCoreApplication::processEvents();
    }

    std::shared_ptr<ScriptedCounters> counters = std::make_shared<ScriptedCounters>();
    std::shared_ptr<ScriptedFigures> figures = std::make_shared<ScriptedFigures>();
    QLabel cpu, memory, disk, gpu, frameRate, videoMemory, version;
    std::unique_ptr<HComputerRunningState> state;
};

} // namespace

TEST(HComputerRunningState, TheFrameRateIsTheAverageOfEverySourceUntilAReset)
{
    Monitor m(CounterValues{});
    // The first argument tells the sources apart: 50 and 30 average to 40, and a third source at
    // 10 makes it 90 / 3 = 30. Source -1 drops them all, which leaves 0.
    m.state->SetFrameRate(0, 50);
    m.state->SetFrameRate(2, 30);
    EXPECT_EQ(m.frameRate.text(), "Frame Rate[40]fps");
    m.state->SetFrameRate(1, 10);
    EXPECT_EQ(m.frameRate.text(), "Frame Rate[30]fps");
    m.state->SetFrameRate(-1, 0);
    EXPECT_EQ(m.frameRate.text(), "Frame Rate[0]fps");
}

TEST(HComputerRunningState, APassWritesEveryFigure)
{
    // The CPU's 12.6 is rounded to 13. The GPU instances add up to 300, shown as 100 + 200 / 2 =
    // 200. The disk has 250 of 1000 free, so 75% is in use.
    Monitor m(CounterValues{{HComputerRunningState::CpuCounter, {12.6}}, {HComputerRunningState::GpuCounter, {100, 200}}},
              {{1000, 250}});
    m.OnePass();
    EXPECT_EQ(m.cpu.text(), "CPU: 13%");
    EXPECT_EQ(m.gpu.text(), "GPU: 200%");
    EXPECT_EQ(m.memory.text(), "Memory:42%");
    EXPECT_EQ(m.disk.text(), "HardDisk:75%");
    // No source has reported a frame rate here; 60 is what a pass writes in that case.
    EXPECT_EQ(m.frameRate.text(), "Frame Rate[60]fps");
    EXPECT_EQ(m.version.text(), "Version:V2.1.1.0(22551eb5)");
    EXPECT_TRUE(m.videoMemory.isHidden());
}

TEST(HComputerRunningState, FailuresShowTheirTextsAndInconsistentDisksKeepTheLabel)
{
    // No counter exists, so both percentages fall back to the failure text of 1%. The second disk
    // claims 200 free out of 50, from which no sensible share follows.
    Monitor m(CounterValues{}, {{100, 0}, {50, 200}});
    // A recognisable old text: if a pass wrote to the label after all, it would be gone.
    m.disk.setText("HardDisk:9%");
    m.OnePass();
    m.OnePass();
    EXPECT_EQ(m.cpu.text(), "CPU: 1%");
    EXPECT_EQ(m.gpu.text(), "GPU: 1%");
    EXPECT_EQ(m.disk.text(), "HardDisk:9%");
}

TEST(HComputerRunningState, GpuSumsAboveAHundredAreHalvedBeyondIt)
{
    struct Case {
        double sum;
        double shown;
    };
    // Up to 100 the sum is shown as it is; what lies above counts half, so 250 gives 100 + 150 / 2
    // = 175.
    const Case cases[] = {{300, 200}, {250, 175}, {80.4, 80.4}, {100, 100}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(HComputerRunningState::AdjustedGpuPercent(c.sum), c.shown);
}

TEST(HComputerRunningState, StopDuringThePauseReturnsAfterItAndRestartsLeaveOneWorker)
{
    Monitor m(CounterValues{{HComputerRunningState::CpuCounter, {5}}});
    QSignalSpy texts(m.state.get(), &HComputerRunningState::UpdateLabelTextSignal);
    // The thread of each text, as it is emitted.
    QMutex emittersMutex;
    QList<std::thread::id> emitters;
    // A lambda connected without a context object runs in the emitting thread. That is what makes
    // the thread id the worker's, and why the list needs the mutex.
    QObject::connect(m.state.get(), &HComputerRunningState::UpdateLabelTextSignal, [&] {
        QMutexLocker lock(&emittersMutex);
        emitters << std::this_thread::get_id();
    });
    m.state->Start(300);
    // The second Start meets a running worker and has to end it before its own begins.
    m.state->Start(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m.version.text().isEmpty(); }, TestPatience::EffectMs));
    m.state->Stop();
    QMutexLocker lock(&emittersMutex);
    // Stop joined the worker: the texts it queued before arrive, and no more.
    QCoreApplication::processEvents();
    EXPECT_EQ(texts.count(), emitters.size());
    // The restart ended the first worker before the second began: however the
    // machine scheduled them, their texts never interleave.
    int runs = emitters.isEmpty() ? 0 : 1;
    // Counts unbroken stretches of texts from one thread: A A B B makes 2 runs, A B A makes 3.
    for (int i = 1; i < emitters.size(); ++i)
        runs += emitters[i] != emitters[i - 1] ? 1 : 0;
    EXPECT_LE(runs, 2);
    // As many runs as distinct threads means no thread came back after another had spoken. This
    // also holds if the first worker emitted nothing, or if the second was given the first one's
    // id: one run, one id.
    EXPECT_EQ(size_t(runs), std::set<std::thread::id>(emitters.begin(), emitters.end()).size());
}

TEST(CPerformHelper, IntervalsWildcardSumsAndReads)
{
    auto counters = std::make_shared<ScriptedCounters>();
    counters->values = {{"\\GPU Engine(*)\\Utilization Percentage", {10, 20}}};
    CPerformHelper query(counters);
    // 100 is the shortest interval; 99 is raised to it instead of being refused.
    query.SetInterval(99);
    EXPECT_EQ(query.Interval(), 100u);
    query.SetInterval(1000);
    EXPECT_EQ(query.Interval(), 1000u);
    // A query cannot start before it is opened. Opening it twice, further down, is allowed.
    EXPECT_FALSE(query.Start());

    ASSERT_TRUE(query.Open());
    EXPECT_TRUE(query.Open());
    EXPECT_FALSE(query.AddCounter("\\No Such\\Counter"));
    ASSERT_TRUE(query.AddCounter("\\GPU Engine(*)\\Utilization Percentage"));
    ASSERT_TRUE(query.Start());

    PDH_FMT_COUNTERVALUE sum;
    // The instances 10 and 20 are summed to 30. The format decides which field of the result is
    // filled, doubleValue here and longValue below.
    ASSERT_TRUE(query.GetFormattedArrayValue("\\GPU Engine(*)\\Utilization Percentage", PDH_FMT_DOUBLE, &sum));
    EXPECT_DOUBLE_EQ(sum.doubleValue, 30);
    ASSERT_TRUE(query.GetFormattedArrayValue("\\GPU Engine(*)\\Utilization Percentage", PDH_FMT_LONG, &sum));
    EXPECT_EQ(sum.longValue, 30);

    PDH_FMT_COUNTERVALUE untouched;
    // A marker value: a failed read has to leave the caller's result alone.
    untouched.doubleValue = -7;
    EXPECT_FALSE(query.GetFormattedArrayValue("\\Never\\Added", PDH_FMT_DOUBLE, &untouched));
    EXPECT_FALSE(query.GetFormattedValue("\\Never\\Added", PDH_FMT_DOUBLE, &untouched));
    EXPECT_DOUBLE_EQ(untouched.doubleValue, -7);

    query.Close();
    // Closing a query that is already closed has to be harmless.
    query.Close();
}

namespace {

// Kernel files under a temporary root for as long as it lives.
class KernelFiles
{
public:
    KernelFiles() { Lumo::HSystemFiles::SetRoots(dir.filePath("proc"), dir.filePath("sys")); }
    // The roots are shared by the whole process, so they are set back before the temporary folder
    // is removed; otherwise later tests would read from a folder that is gone.
    ~KernelFiles() { Lumo::HSystemFiles::SetRoots(QString(), QString()); }

    void Write(const QString &path, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(dir.filePath(path)).path());
        // WriteOnly truncates, so each call replaces the file's content, and leaving the scope
        // closes it before the next sample reads it.
        QFile file(dir.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private:
    QTemporaryDir dir;
};

} // namespace

TEST(KernelCounterSource, ProcessorShareBetweenSamplesAndOneGpuInstancePerCard)
{
    KernelFiles files;
    // Declared after the files, so the roots already point to the temporary folder when the source
    // is built.
    KernelCounterSource source;
    // The cpu line holds the totals; the cpu0 line of a single processor must not be taken for it.
    // No card exists yet, so the GPU counter is still missing.
    files.Write("proc/stat", "cpu  100 0 100 700 100 0 0 0 0 0\ncpu0 1 1 1 1\n");
    EXPECT_TRUE(source.HasCounter(KernelCounterSource::ProcessorUtility));
    EXPECT_FALSE(source.HasCounter(KernelCounterSource::GpuEngineUtilization));
    ASSERT_TRUE(source.Sample());

    // 300 more jiffies, 100 of them idle or waiting: two thirds busy.
    files.Write("proc/stat", "cpu  200 0 200 750 150 0 0 0 0 0\n");
    files.Write("sys/class/drm/card0/device/gpu_busy_percent", "35\n");
    files.Write("sys/class/drm/card1/device/gpu_busy_percent", "5\n");
    // A connector's folder also begins with card0 but holds no busy figure, so it must not appear
    // as a third instance.
    files.Write("sys/class/drm/card0-HDMI-A-1/status", "connected\n");
    ASSERT_TRUE(source.Sample());
    EXPECT_TRUE(source.HasCounter(KernelCounterSource::GpuEngineUtilization));
    EXPECT_NEAR(source.Values(KernelCounterSource::ProcessorUtility)->at(0), 200.0 / 3.0, 1e-9);
    EXPECT_EQ(*source.Values(KernelCounterSource::GpuEngineUtilization), (std::vector<double>{35, 5}));
}

// Fields: user nice system idle iowait irq softirq steal guest guest_nice.
TEST(KernelCounterSource, TheProcessorShareStaysASharePassAfterPass)
{
    struct Case {
        const char *name;
        std::vector<QByteArray> stats;
        double share;
    };
    // Worked from the differences between two samples. Guest: user and idle each grow by 100,
    // giving 50%, where adding guest again would give 200 of 300. Iowait: user grows by 100 and
    // idle by 50, while the fall from 100 to 40 counts as 0, hence 100 of 150. With no time passed
    // there is nothing to divide by, so the 30% from before stands.
    const Case cases[] = {
        {"the first sample gives the share since boot", {"cpu 100 0 100 700 100 0 0 0 0 0"}, 20},
        {"guest time is in user time already",
         {"cpu 100 0 0 100 0 0 0 0 100 0", "cpu 200 0 0 200 0 0 0 0 200 0"}, 50},
        {"a falling iowait adds no idle time",
         {"cpu 100 0 0 800 100 0 0 0 0 0", "cpu 200 0 0 850 40 0 0 0 0 0"}, 100.0 * 100 / 150},
        {"irq, softirq and steal are busy", {"cpu 0 0 0 100 0 0 0 0 0 0", "cpu 0 0 0 200 0 20 20 60 0 0"}, 50},
        {"no time passed keeps the last share", {"cpu 30 0 0 70 0 0 0 0 0 0", "cpu 30 0 0 70 0 0 0 0 0 0"}, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KernelFiles files;
        KernelCounterSource source;
        // Each text replaces the one before and is sampled at once, so the share read afterwards
        // belongs to the last step.
        for (const QByteArray &stat : c.stats) {
            files.Write("proc/stat", stat + "\n");
            ASSERT_TRUE(source.Sample());
        }
        const auto values = source.Values(KernelCounterSource::ProcessorUtility);
        ASSERT_TRUE(values);
        EXPECT_NEAR(values->at(0), c.share, 1e-9);
    }
}

// The monitor reads right after the query's first sample: a real figure, not the failure text.
TEST(HComputerRunningState, TheFirstPassShowsTheProcessorShareSinceBoot)
{
    KernelFiles files;
    // 250 of 1000 jiffies were busy since boot, so a single sample is enough for 25%.
    files.Write("proc/stat", "cpu 150 0 100 700 50 0 0 0 0 0\n");
    auto figures = std::make_shared<ScriptedFigures>();
    HComputerRunningState state(nullptr, std::make_shared<KernelCounterSource>(), figures);
    QLabel cpu, version;
    state.SetCpuLabel(&cpu);
    state.SetVersionLabel(&version);
    state.Start(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !version.text().isEmpty(); }, TestPatience::EffectMs));
    // The labels are declared after the state and so are destroyed before it; the worker has to be
    // stopped by then.
    state.Stop();
    EXPECT_EQ(cpu.text(), "CPU: 25%");
}

namespace {

// A wildcard counter that gains instances between the size probe and the fill.
class GrowingCounters : public CounterSource
{
public:
    bool HasCounter(const QString &) const override { return true; }
    bool Sample() override { return true; }
    std::optional<std::vector<double>> Values(const QString &) const override
    {
        // fetch_add returns the count from before the addition, so the first call reports the
        // starting number of instances and the next one that number plus growth.
        return std::vector<double>(std::size_t(instances.fetch_add(growth)), 10.0);
    }

    mutable std::atomic<int> instances{1};
    int growth = 0;
};

} // namespace

TEST(CPerformHelper, InstancesThatChangeBetweenProbeAndFillAreNeverReadPastTheBuffer)
{
    struct Case {
        int first;
        int growth;
        bool read;
        double sum;
    };
    // With 1 instance probed and 8 at the fill, the buffer is too small and the read fails. With 4
    // probed and 2 filled, only the 2 delivered count, 2 * 10 = 20, and the spare room adds
    // nothing.
    const Case cases[] = {{1, 7, false, 0}, {4, -2, true, 20}, {3, 0, true, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " instances, then " << c.growth << " more");
        auto counters = std::make_shared<GrowingCounters>();
        counters->instances = c.first;
        counters->growth = c.growth;
        CPerformHelper query(counters);
        ASSERT_TRUE(query.Open());
        ASSERT_TRUE(query.AddCounter("\\GPU Engine(*)\\Utilization Percentage"));
        PDH_FMT_COUNTERVALUE sum;
        // A marker no sum can reach, which shows that a failed read left the result untouched.
        sum.doubleValue = -1;
        EXPECT_EQ(query.GetFormattedArrayValue("\\GPU Engine(*)\\Utilization Percentage", PDH_FMT_DOUBLE, &sum),
                  c.read);
        EXPECT_DOUBLE_EQ(sum.doubleValue, c.read ? c.sum : -1);
    }
}
