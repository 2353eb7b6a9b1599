/*
 * Gives area unit tests a software device, clocks they can set, resource files on disk and a probe
 * unit. Each fake clock installs a static reader in HMonotonicClock and clears it on destruction,
 * so only one of a kind should live at a time. ProbeUnit replaces the loader body with loops that
 * the test switches on through its flags, and counts the base's calls in atomics that can be read
 * from another thread.
 */
#include "AreaUnitFixtures.h"

#include "TestEnvironment.h"
#include "TestPatience.h"

#include "HMonotonicClock.h"
#include "resources/IHResourceFile.h"

#include <D3D11TestHooks.h>
#include <HSysConfigInfo.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>
#include <wrl/client.h>

#include <mutex>
#include <thread>

namespace AreaUnitFixtures {

Device::Device(D3D_FEATURE_LEVEL cap)
{
    // The cap is in force just for the one creation below.
    D3D11Test::CapFeatureLevel(cap);
    D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &device, nullptr,
                      &context);
    D3D11Test::Reset();
}

Device::~Device()
{
    SafeRelease(context);
    SafeRelease(device);
}

std::atomic<qint64> FakeClock::now{0};

FakeClock::FakeClock(qint64 startNs)
{
    // The time is set before the source is installed, so the first reader already gets the start
    // time.
    now = startNs;
    Lumo::HMonotonicClock::SetSource(&FakeClock::Read);
}

FakeClock::~FakeClock()
{
    Lumo::HMonotonicClock::SetSource(nullptr);
}

void FakeClock::Set(qint64 ns) { now = ns; }
// Milliseconds to nanoseconds: 1500 ms adds 1,500,000,000.
void FakeClock::AdvanceMs(qint64 ms) { now += ms * 1'000'000; }
qint64 FakeClock::Read() { return now.load(); }

namespace {

// A QDateTime cannot be swapped atomically like the counter above, so a mutex guards each access.
std::mutex localTimeMutex;
QDateTime localNow;

} // namespace

FakeLocalTime::FakeLocalTime(const QDateTime &start)
{
    Set(start);
    Lumo::HMonotonicClock::SetLocalSource(&FakeLocalTime::Read);
}

FakeLocalTime::~FakeLocalTime()
{
    Lumo::HMonotonicClock::SetLocalSource(nullptr);
}

void FakeLocalTime::Set(const QDateTime &now)
{
    std::lock_guard<std::mutex> guard(localTimeMutex);
    localNow = now;
}

void FakeLocalTime::AdvanceMs(qint64 ms)
{
    std::lock_guard<std::mutex> guard(localTimeMutex);
    localNow = localNow.addMSecs(ms);
}

QDateTime FakeLocalTime::Read()
{
    std::lock_guard<std::mutex> guard(localTimeMutex);
    return localNow;
}

QString WriteResource(const Resource &resource)
{
    Lumo::IHResourceFile record;
    record.id = resource.id;
    record.name = resource.name;
    record.pluginType = resource.pluginType;
    record.data.effectInt = resource.effect;
    record.data.moveSpeed = resource.moveSpeed;
    record.data.moveSpeedMultiple = resource.moveSpeedMultiple;
    record.data.resolutionWidth = resource.resolutionWidth;
    record.data.resolutionHeight = resource.resolutionHeight;
    record.data.files = resource.files;
    // The file is named by a fresh UUID and not by the record's id, so writing the same resource
    // twice gives two files.
    const QString path = TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128) + ".lmpr";
    record.Save(path);
    return path;
}

bool InitOn(Lumo::IHD3DAreaUnitBase &unit, const Device &device, int fadeMs)
{
    return unit.Init(std::make_shared<Lumo::HSysConfigInfo>(), 1920, 1080, device.device, device.context,
                     std::make_shared<Lumo::HRWLock>(), fadeMs);
}

bool ProbeUnit::UpdateAreaPageNum(QString text)
{
    pageText = text;
    return IHD3DAreaUnitBase::UpdateAreaPageNum(text);
}

void ProbeUnit::FinishImageList()
{
    // Only waits and does not tell the load to stop, so a load held by HoldTexturesInImageList
    // needs its `release` set first.
    if (imageListThread && imageListThread->joinable())
        imageListThread->join();
}

bool ProbeUnit::HoldTexturesInImageList(std::atomic<bool> &holding, const std::atomic<bool> &release)
{
    // Both atomics are captured by reference and must outlive the load. It also ends when the base
    // calls the load off, even if `release` is never set.
    return StartImageListThread([this, &holding, &release] {
        textureLock.LockRun([&] {
            holding = true;
            while (!release && ImageListLoadGoesOn())
                std::this_thread::yield();
        });
    });
}

bool ProbeUnit::WaitForSyncPass()
{
    // The sync thread clears newFrame as it takes a frame and holds frameMutex
    // through the callbacks, so the mutex is free again only after the pass.
    if (!TestPatience::Eventually([this] { return !newFrame; }))
        return false;
    std::lock_guard<std::mutex> guard(frameMutex);
    return true;
}

void ProbeUnit::UpdateTextrueThreadRunning()
{
    ++loaderRuns;
    // With both flags off the loader returns at once. With both on, image lists start only after
    // loopInLoader is cleared.
    while (loopInLoader && UpdateSubTextureThreadState()) {
        SignalNewFrame();
        std::this_thread::yield();
    }
    while (imageListsInLoader && UpdateSubTextureThreadState()) {
        StartImageListThread([this] {
            ++imageListLoads;
            // Raised on entry and lowered on exit, so a value above 1 would show two loads
            // overlapping.
            ++runningImageLists;
            while (ImageListLoadGoesOn())
                std::this_thread::yield();
            --runningImageLists;
        });
    }
}

namespace {

QString ReadLog(const QString &folderAndName)
{
    // The name uses the real current date, not FakeLocalTime, and a file that cannot be opened
    // reads as an empty log.
    QFile file(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + folderAndName
               + QDate::currentDate().toString("yyyy-MM-dd") + ".txt");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QString OperationLog()
{
    return ReadLog("/operationLogs/Lumo_");
}

QString GeneralLog()
{
    return ReadLog("/logs/Zonekit_log_");
}

} // namespace AreaUnitFixtures
