#pragma once

#include "area/IHD3DAreaUnitBase.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>

// A software device, a settable clock and resource files for the area unit tests.
namespace AreaUnitFixtures {

// A device and its immediate context; released with the object.
struct Device {
    explicit Device(D3D_FEATURE_LEVEL cap = D3D_FEATURE_LEVEL(0));
    ~Device();
    ID3D11Device *device = nullptr;
    ID3D11DeviceContext *context = nullptr;
};

// Every time the units read comes from here while the object lives.
class FakeClock {
public:
    explicit FakeClock(qint64 startNs);
    ~FakeClock();
    void Set(qint64 ns);
    void AdvanceMs(qint64 ms);

private:
    static qint64 Read();
    static std::atomic<qint64> now;
};

// The local date and time that the painters and units read while the object lives.
class FakeLocalTime {
public:
    explicit FakeLocalTime(const QDateTime &start);
    ~FakeLocalTime();
    void Set(const QDateTime &now);
    void AdvanceMs(qint64 ms);

private:
    static QDateTime Read();
};

struct Resource {
    QString id = QStringLiteral("5c0f1e2a9b7d4c3e8f6a1b2c3d4e5f60");
    QString name = QStringLiteral("Lobby welcome");
    QString pluginType = QStringLiteral("image");
    int effect = 0;
    int moveSpeed = 5;
    float moveSpeedMultiple = 1.0f;
    int resolutionWidth = 1920;
    int resolutionHeight = 1080;
    QStringList files;
};
// Writes the resource as a ".lmpr" file under the test's temporary root; returns its path.
QString WriteResource(const Resource &resource);

// Init on the given device with a 1920 x 1080 canvas and a fresh device lock.
bool InitOn(Lumo::IHD3DAreaUnitBase &unit, const Device &device, int fadeMs = 500);

// Today's operation log of Zonekit.
QString OperationLog();
// Today's general log of Zonekit.
QString GeneralLog();

// A unit that shows its protected parts and counts what the base calls of it.
class ProbeUnit : public Lumo::IHD3DAreaUnitBase {
public:
    using IHD3DAreaUnitBase::IHD3DAreaUnitBase;
    using IHD3DAreaUnitBase::ImageListLoadGoesOn;
    using IHD3DAreaUnitBase::SignalNewFrame;
    using IHD3DAreaUnitBase::StartImageListThread;

    int MaxTextureDimension() const { return maxTextureDimension; }
    int MaxTextureArraySize() const { return maxTextureArraySize; }
    int PassCount() const { return passCount; }
    void SetPassCount(int count) { passCount = count; }
    void SetTextureSize(int width, int height) { textureWidth = width, textureHeight = height; }
    bool Mirrored() const { return mirrored; }
    int ViewCount() const { return viewCount; }
    int FormatCode() const { return formatCode; }
    ID3D11Texture2D *Texture(int i) const { return textures[i]; }
    ID3D11ShaderResourceView *PendingView(int i) const { return pendingViews[i]; }
    ID3D11Buffer *TitleQuad() const { return titleVertexBuffer; }
    ID3D11Texture2D *TitleTexture() const { return titleTexture; }
    ID3D11Buffer *PageNumberQuad() const { return pageNumVertexBuffer; }
    ID3D11Buffer *PageNumberBlock() const { return pageNumConstantBuffer; }
    QSize TitleSize() const { return QSize(titleWidth, titleHeight); }
    // Waits for a running image-list load to end.
    void FinishImageList();
    // Starts an image-list load that holds the texture lock, as a real load
    // does, from when it sets `holding` until `release` is set.
    bool HoldTexturesInImageList(std::atomic<bool> &holding, const std::atomic<bool> &release);
    // Waits until the sync thread has taken the last signalled frame and ended
    // its pass over the callbacks; false when it does not within the test's patience.
    bool WaitForSyncPass();

    bool SharedHandled() override { return shared; }
    bool Initializing() override { return initializing; }
    bool UpdateAreaPageNum(QString text) override;

    bool shared = false;
    bool initializing = true;
    // The loader body loops until told to stop, signalling a frame on each pass.
    bool loopInLoader = false;
    // The loader body keeps replacing an image-list load until told to stop.
    bool imageListsInLoader = false;
    std::atomic<int> imageListLoads{0};
    std::atomic<int> runningImageLists{0};
    std::atomic<int> loaderRuns{0};
    std::atomic<int> closing{0};
    std::atomic<int> closed{0};
    std::atomic<int> played{0};
    QString pageText;

protected:
    void UpdateTextrueThreadRunning() override;
    void UpdateTextrueThreadClosing() override { ++closing; }
    void UpdateTextrueThreadClosed() override { ++closed; }
    void Played() override { ++played; }
};

} // namespace AreaUnitFixtures
