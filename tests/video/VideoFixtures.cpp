#include "VideoFixtures.h"

#include "AreaUnitFixtures.h"
#include "HD3DVideoAreaUnit.h"
#include "TestEnvironment.h"
#include "resources/HVideoResourceFile.h"
#include "TestPatience.h"

#include <HLogger.h>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

#include <algorithm>

namespace VideoFixtures {

FakePlayer::FakePlayer(const Options &options, std::shared_ptr<FakePlayerList> list, int serial)
    : options(options)
    , serial(serial)
    , list(std::move(list))
{
}

FakePlayer::~FakePlayer()
{
    if (list)
        list->Remove(this);
}

std::vector<int> FakePlayer::Plays() const
{
    std::lock_guard<std::mutex> guard(playsLock);
    return plays;
}

void FakePlayer::FrameCallback(FrameCallbackProc newCallback, void *newUser)
{
    std::lock_guard<std::recursive_mutex> guard(delivery);
    callback = newCallback;
    user = newUser;
}

void FakePlayer::EventLoop()
{
    std::unique_lock<std::mutex> guard(loopMutex);
    inLoop = true;
    loopWake.wait(guard, [this] { return exiting; });
    inLoop = false;
}

void FakePlayer::ExitLoop()
{
    {
        std::lock_guard<std::mutex> guard(loopMutex);
        exiting = true;
    }
    loopWake.notify_all();
}

void FakePlayer::Play(int playState)
{
    std::lock_guard<std::mutex> guard(playsLock);
    plays.push_back(playState);
    lastPlay = playState;
}
void FakePlayer::SetVolume(int volume) { lastVolume = volume; }

void FakePlayer::SetPlayProgress(double ms)
{
    lastSeek = ms;
    ++seeks;
}

void FakePlayer::Deliver(Lumo::HUpdateTextureHandle *frame, bool hardwareDecoded)
{
    std::lock_guard<std::recursive_mutex> guard(delivery);
    if (callback)
        callback(user, frame, false, hardwareDecoded);
}

std::unique_ptr<FakePlayer> FakePlayerList::Make(const Lumo::IHVideoPlayer::Options &options)
{
    std::lock_guard<std::mutex> guard(lock);
    auto player = std::make_unique<FakePlayer>(options, shared_from_this(), ++made);
    alive.push_back(player.get());
    return player;
}

void FakePlayerList::Remove(FakePlayer *player)
{
    std::lock_guard<std::mutex> guard(lock);
    alive.erase(std::remove(alive.begin(), alive.end(), player), alive.end());
}

int FakePlayerList::Made() const
{
    std::lock_guard<std::mutex> guard(lock);
    return made;
}

void FakePlayerList::WithAlive(const std::function<void(const std::vector<FakePlayer *> &)> &fn) const
{
    std::lock_guard<std::mutex> guard(lock);
    fn(alive);
}

FakePlayers::FakePlayers()
{
    Lumo::HD3DVideoAreaUnit::SetFactories(
        {[list = list](const Lumo::IHVideoPlayer::Options &options) -> std::unique_ptr<Lumo::IHVideoPlayer> {
             return list->Make(options);
         },
         {}});
}

FakePlayers::~FakePlayers()
{
    Lumo::HD3DVideoAreaUnit::SetFactories({});
}

int FakePlayers::Count() const
{
    return list->Made();
}

FakePlayer *FakePlayers::WaitForRunning() const
{
    return WaitForRunningAfter(0);
}

FakePlayer *FakePlayers::WaitForRunningAfter(int after) const
{
    FakePlayer *last = nullptr;
    const bool running = QTest::qWaitFor(
        [&] {
            bool inLoop = false;
            list->WithAlive([&](const std::vector<FakePlayer *> &alive) {
                last = alive.empty() || alive.back()->serial <= after ? nullptr : alive.back();
                inLoop = last && last->InLoop();
            });
            return inLoop;
        },
        TestPatience::EffectMs);
    return running ? last : nullptr;
}

void FakePlayers::WithAlive(const std::function<void(const std::vector<FakePlayer *> &)> &fn) const
{
    list->WithAlive(fn);
}

SharedFrame::SharedFrame(const AreaUnitFixtures::Device &device)
{
    D3D11_TEXTURE2D_DESC desc{64, 36, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                              D3D11_BIND_SHADER_RESOURCE, 0, D3D11_RESOURCE_MISC_SHARED};
    device.device->CreateTexture2D(&desc, nullptr, texture.GetAddressOf());
    Microsoft::WRL::ComPtr<IDXGIResource> resource;
    texture->QueryInterface(IID_IDXGIResource, reinterpret_cast<void **>(resource.GetAddressOf()));
    handle.format = Lumo::TextureRgba8888;
    handle.flag = 0;
    handle.handles[0] = nullptr;
    resource->GetSharedHandle(&handle.handles[0]);
    handle.handles[1] = handle.handles[2] = handle.handles[3] = nullptr;
}

QString WriteVideoResource(int subType, const QString &url, qint64 duration)
{
    Lumo::HVideoResourceFile record;
    record.name = QStringLiteral("Lobby clip");
    record.pluginType = QStringLiteral("video");
    record.data.SetPluginSubType(subType);
    record.data.url = url;
    record.data.duration = duration;
    record.data.playDuration = duration;
    const QString path = TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128) + ".lmpr";
    record.fileDes = path;
    record.Save(path);
    return path;
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ProgramLog()
{
    if (HLogger *logger = HLogger::Existing())
        logger->flush();
    QFile file(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/logs/"
               + QString::fromStdString(HLogger::ModuleName()) + "_log_" + QDate::currentDate().toString("yyyy-MM-dd")
               + ".txt");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::function<void(QDialog *)> TypeAddress(const QString &address)
{
    return [address](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>("lineEdit");
        edit->setText(address);
        emit edit->editingFinished();
        dialog->findChild<QPushButton *>("pushButtonOk")->click();
    };
}

} // namespace VideoFixtures
