/*
 * Builds, loads and tears down the common part of a content area. The constructor only fills in
 * start values; Init then parses the resource file, takes references to the device and context,
 * creates the basic GPU objects and resets the placement fields of the state record. ParseFile
 * turns the file's record into a size, a pass length and playing times, writing the fields shared
 * with the render thread together under timingLock. The destructor joins the texture threads
 * before it releases what they may use. The remaining methods are plain accessors and default
 * hooks for derived classes.
 */
#include "IHD3DAreaUnitBase.h"

#include "HDeviceCallLog.h"
#include "HLogger.h"
#include "IHAreaAttributeModel.h"
#include "IHAreaStateModel.h"
#include "resources/HPictureRecordSize.h"
#include "resources/IHResourceFile.h"

#include <HNumberRange.h>
#include <HSysConfigInfo.h>
#include <HUpdateTextureHandle.h>
#include <QFile>
#include <wrl/client.h>

#include <algorithm>

using namespace DirectX;

namespace Lumo {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
// Seven days: 7 * 24 * 3600 * 1000 ms.
constexpr qint64 kWeekMs = 604'800'000;
constexpr int kMaxResolution = 32767;
constexpr quint64 kDefaultTotalMs = 60'000;

// One corner per row, in the order of the quad's texture coordinates in Init: top-left, top-right,
// bottom-right, bottom-left. The result is a square with sides of 0.5.
XMFLOAT4X4 InitialCorners()
{
    return XMFLOAT4X4(-2.0f, 2.0f, 0.0f, 0.0f,
                      -1.5f, 2.0f, 0.0f, 0.0f,
                      -1.5f, 1.5f, 0.0f, 0.0f,
                      -2.0f, 1.5f, 0.0f, 0.0f);
}

// Takes milliseconds and gives nanoseconds, held between the base class's shortest and longest
// period. A pass of 8000 ms gives 8,000,000,000.
qint64 EffectPeriodOf(double passMs)
{
    return HNumberRange::Clamped<qint64>(passMs * kNsPerMs, HD3DAreaBase::kMinPeriodMs * kNsPerMs,
                                         HD3DAreaBase::kMaxPeriodMs * kNsPerMs);
}

// Zero or less counts as not given and yields the fallback; the upper limit applies only to a
// given value. With a fallback of 640, 0 gives 640, 1920 stays and 40000 gives 32767.
int ClampedResolution(int value, int fallback)
{
    if (value <= 0)
        return fallback;
    return std::min(value, kMaxResolution);
}

} // namespace

// Takes ownership of resourceFile, or makes an empty one when it is null. A null path becomes an
// empty one, which ParseFile ignores. The file is not read and no device is needed before Init.
IHD3DAreaUnitBase::IHD3DAreaUnitBase(int id, const char *lmprPath, IHResourceFile *resourceFile)
    : HD3DAreaBase(id)
    , vertex(InitialCorners())
    , state(std::make_unique<IHAreaStateModel>())
    , restoreState(std::make_unique<IHAreaStateModel>())
    , orgVertex(InitialCorners())
    , sharedTextureHandleds(std::make_unique<HUpdateTextureHandle>())
    , effectName(QStringLiteral("default"))
    , lmprFile(QFile::decodeName(lmprPath ? lmprPath : ""))
    , resourceFile(resourceFile ? resourceFile : new IHResourceFile)
    , areaAttribute(std::make_unique<IHAreaAttributeModel>())
    , uuid(QStringLiteral(""))
    , relateUuid(QStringLiteral(""))
{
    // One reading serves all the time members, so they start from the same instant;
    // fixedPlayingBeginTime alone is kept in milliseconds.
    const qint64 now = HD3DAreaBase::GetSysTimeNano();
    beginTime = now;
    frameTime = now;
    restartTime = now;
    fixedPlayingBeginTime = now / kNsPerMs;
    // A virtual call inside a constructor reaches this class's version, not a plug-in's override.
    // The restore record is copied afterwards so that both records start out equal.
    SyncAreaState(state.get());
    *restoreState = *state;
}

IHD3DAreaUnitBase::~IHD3DAreaUnitBase()
{
    // Set before the join, so that the unit already counts as going away while its threads wind
    // down.
    destroying = true;
    // A joinable thread left behind would end the process; only the stop
    // flags are safe to use here, the hooks belong to a derived part already gone.
    JoinTextureThreads();
    ReleaseDeviceObjects();
    textureLock.LockRun([this] { ReleaseTextureSlots(); });
}

// Whole milliseconds, wrapped at one week: 604,805,000 ms gives 5000. The largest result,
// 604,799,999, fits an int, which an unwrapped monotonic time would outgrow.
int IHD3DAreaUnitBase::WeekMilliseconds(qint64 nanoseconds)
{
    return int((nanoseconds / kNsPerMs) % kWeekMs);
}

// Gives back the references to the device and context that Init added, after the objects created
// from them.
void IHD3DAreaUnitBase::ReleaseDeviceObjects()
{
    SafeRelease(lineConstantBuffer);
    SafeRelease(backgroundConstantBuffer);
    SafeRelease(frameConstantBuffer);
    SafeRelease(vertexBuffer);
    SafeRelease(titleTexture);
    SafeRelease(titleView);
    SafeRelease(titleConstantBuffer);
    SafeRelease(titleVertexBuffer);
    SafeRelease(pageNumTexture);
    SafeRelease(pageNumView);
    SafeRelease(pageNumConstantBuffer);
    SafeRelease(pageNumVertexBuffer);
    SafeRelease(lineRasterizer);
    SafeRelease(d3dContext);
    SafeRelease(d3dDevice);
}

// The caller holds textureLock, which guards these arrays, unless no other thread can reach them.
void IHD3DAreaUnitBase::ReleaseTextureSlots()
{
    SafeRelease(textures);
    SafeRelease(currentViews);
    SafeRelease(pendingViews);
}

// Without a device, context or lock it fails before changing anything. A later failure leaves the
// references already taken in place, and the destructor releases them. A resource file that does
// not load is no failure here.
bool IHD3DAreaUnitBase::Init(std::shared_ptr<HSysConfigInfo> config, int canvasWidth, int canvasHeight,
                             ID3D11Device *device, ID3D11DeviceContext *context, std::shared_ptr<HRWLock> lock,
                             int fadeMilliseconds)
{
    if (!device || !context || !lock)
        return false;
    sysConfig = std::move(config);
    ParseFile(lmprFile);
    // A fade lasts at least 200 ms: an argument of 0 is stored as 200,000,000 ns.
    state->fadeTime = qint64(std::max(fadeMilliseconds, 200)) * kNsPerMs;
    restartTime = GetSysTimeNano();

    // The new references are added before the old ones are dropped, so passing the same device
    // again cannot destroy it in between.
    device->AddRef();
    context->AddRef();
    SafeRelease(d3dContext);
    SafeRelease(d3dDevice);
    d3dDevice = device;
    d3dContext = context;
    rwLock = std::move(lock);
    // The members start with the Direct3D 11 limits of 16384 and 2048; lower feature levels get
    // the smaller Direct3D 10 ones.
    if (device->GetFeatureLevel() < D3D_FEATURE_LEVEL_11_0) {
        maxTextureDimension = 8192;
        maxTextureArraySize = 512;
    }
    this->canvasWidth = canvasWidth;
    this->canvasHeight = canvasHeight;

    if (!vertexBuffer) {
        // Only the texture coordinates matter at this point; the positions are placeholders.
        const SimpleVertex quad[4] = {
            {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}},
            {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f}},
            {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}},
            {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f}},
        };
        const D3D11_BUFFER_DESC desc{sizeof(quad), D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
        const D3D11_SUBRESOURCE_DATA data{quad, 0, 0};
        if (FAILED(d3dDevice->CreateBuffer(&desc, &data, &vertexBuffer)))
            return false;
    }
    // BlockCopy hands over a copy, so timingLock is not held during the device call, as the lock
    // order in the header asks.
    if (!frameConstantBuffer && !CreateConstantBlockBuffer(BlockCopy(), &frameConstantBuffer))
        return false;

    D3D11_RASTERIZER_DESC lineDesc{};
    lineDesc.FillMode = D3D11_FILL_WIREFRAME;
    lineDesc.CullMode = D3D11_CULL_NONE;
    lineDesc.DepthClipEnable = TRUE;
    lineDesc.AntialiasedLineEnable = TRUE;
    SafeRelease(lineRasterizer);
    d3dDevice->CreateRasterizerState(&lineDesc, &lineRasterizer); // lines fall back to the bound state

    UpdateAreaSize(&vertex, true, false);

    state->angle = 0.0f;
    state->clip = RECT{0, 0, 0, 0};
    state->currentSelected = false;
    // The atomic twin of the record's flag, for the render threads; the two must change together.
    currentSelectedFlag = false;
    state->selected = false;
    state->width = textureWidth;
    state->height = textureHeight;
    state->areaId = GetId();
    state->index = 0;
    state->offsetX = 0;
    state->offsetY = 0;
    state->position = 0.0;
    state->duration = 0.0;
    return true;
}

// On success the caller owns the new buffer. Direct3D requires a constant buffer's size to be a
// multiple of 16 bytes, so a field added to CBItemFrame must keep to that or creation fails.
bool IHD3DAreaUnitBase::CreateConstantBlockBuffer(const CBItemFrame &block, ID3D11Buffer **buffer)
{
    const D3D11_BUFFER_DESC desc{sizeof(CBItemFrame), D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    const D3D11_SUBRESOURCE_DATA data{&block, 0, 0};
    const HRESULT hr = d3dDevice->CreateBuffer(&desc, &data, buffer);
    if (FAILED(hr)) {
        LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateBuffer", hr);
        return false;
    }
    return true;
}

// An empty path or a failed load returns early and leaves the values of the previous parse in the
// unit.
void IHD3DAreaUnitBase::ParseFile(QString lmprPath)
{
    if (!resourceFile || lmprPath.isEmpty() || !resourceFile->Load(lmprPath))
        return;
    // Both calls come before the record is read, so everything below uses the values they leave
    // behind.
    resourceFile->SyncBaseData();
    HPictureRecordSize::Correct(*resourceFile);
    const IHResourceFileDetailData &detail = *resourceFile->Data();
    resourceId = resourceFile->id;
    // Upper case makes urls that differ only in case give the same id.
    sourceId = detail.url.toUpper();

    const int width = ClampedResolution(detail.resolutionWidth, 640);
    const int height = ClampedResolution(detail.resolutionHeight, 480);
    const MoveInputs move{detail.effectInt, detail.moveSpeed, detail.moveSpeedMultiple, width, height};
    const float passMs = float(PeriodTime(move.effect, move.speed, move.speedMultiple, move.width, move.height,
                                          detail.files.size()));
    const qint64 passWholeMs = HNumberRange::Clamped<qint64>(passMs, kMinPeriodMs, kMaxPeriodMs);
    {
        // The effect, page count, period and sizes change under one hold, so a reader that takes
        // the lock cannot see a new size with an old period. The pass was computed beforehand to
        // keep the hold short.
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        cbItemFrame.effect = detail.effectInt;
        sourceFileCount = detail.files.size();
        moveInputs = move;
        effectPeriod = EffectPeriodOf(passMs);
        // The same pass in the milliseconds of the block: 8,000,000,000 ns becomes 8000.
        cbItemFrame.period = WeekMilliseconds(effectPeriod);
        cbItemFrame.textureWidth = width;
        cbItemFrame.textureHeight = height;
        cbItemFrame.tileWidth = width;
        cbItemFrame.tileHeight = height;
    }

    // Zero means no total has been set yet, so a later parse keeps the earlier total and does not
    // set the move period again.
    if (totalMilliseconds == 0) {
        const bool timedVideo = resourceFile->pluginType == QLatin1String("video") && detail.playDuration != 0;
        totalMilliseconds = timedVideo ? quint64(passWholeMs) : kDefaultTotalMs;
        SetMovePeriod(int(totalMilliseconds));
    }
    // The play duration wins, then the duration, then the computed pass. With a play duration of
    // 0, a duration of 5000 and a pass of 8000, the result is 5000.
    qint64 playingTime = passWholeMs;
    if (detail.playDuration != 0)
        playingTime = detail.playDuration;
    else if (detail.duration != 0)
        playingTime = detail.duration;

    HLogger::Instance()->log(HLogLevel::Debug, "[ParseFile:] {} {} {} {} {}", lmprPath.toStdString(),
                             resourceId.toStdString(), detail.duration, detail.playDuration, totalMilliseconds);

    if (state) {
        state->playingTime = qint32(playingTime);
        state->name = resourceFile->name;
        state->thumbnail = detail.thumbnail;
        // Runs once the name and thumbnail are in the record, so an override can rely on them.
        SetPluginType();
        if (resourceFile->pluginType == QLatin1String("WPS"))
            state->pageCount = detail.files.size();
    }
}

// Updates both forms of the pass, nanoseconds for the timing and milliseconds for the block, which
// must stay in step. The page count itself is left for the caller to store.
void IHD3DAreaUnitBase::RetimeMove(int pages)
{
    const MoveInputs &move = moveInputs;
    effectPeriod = EffectPeriodOf(
        double(PeriodTime(move.effect, move.speed, move.speedMultiple, move.width, move.height, pages)));
    cbItemFrame.period = WeekMilliseconds(effectPeriod);
}

int IHD3DAreaUnitBase::GetSourceFileSize() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    return sourceFileCount;
}

// The unit keeps ownership; the pointer is valid only as long as the unit.
IHResourceFile *IHD3DAreaUnitBase::getIHResourceFile()
{
    return resourceFile.get();
}

// An empty name and "static" both select the default effect; a name such as "wave" gives
// "Effects/wave.fx".
QString IHD3DAreaUnitBase::GetEffectsPath() const
{
    if (effectName.isEmpty() || effectName == QLatin1String("static"))
        return QStringLiteral("Effects/default.fx");
    return QStringLiteral("Effects/") + effectName + QStringLiteral(".fx");
}

// Init reads restartTime through this virtual call, so an override affects it, while the
// constructor names the base clock directly.
qint64 IHD3DAreaUnitBase::GetSysTimeNano()
{
    return HD3DAreaBase::GetSysTimeNano();
}

qint64 IHD3DAreaUnitBase::GetSysTimeMicros()
{
    return HD3DAreaBase::GetSysTimeMicros();
}

QString IHD3DAreaUnitBase::GetUuid() const { return uuid; }
void IHD3DAreaUnitBase::SetUuid(QString value) { uuid = value; }
QString IHD3DAreaUnitBase::GetRelateUuid() const { return relateUuid; }
void IHD3DAreaUnitBase::SetRelateUuid(QString value) { relateUuid = value; }
QString IHD3DAreaUnitBase::GetUniqUuid() const { return uniqUuid; }
void IHD3DAreaUnitBase::SetUniqUuid(QString value) { uniqUuid = value; }
int IHD3DAreaUnitBase::GetRelateId() const { return relateId; }
void IHD3DAreaUnitBase::SetRelateId(int id) { relateId = id; }
// Holds until the next successful ParseFile, which replaces it with the id from the file.
void IHD3DAreaUnitBase::ResourceId(QString id) { resourceId = id; }
QString IHD3DAreaUnitBase::ResourceId() const { return resourceId; }
QString IHD3DAreaUnitBase::SourceId() const { return sourceId; }
QString IHD3DAreaUnitBase::GetLmprFile() const { return lmprFile; }
// Only stores the path; the file is read when Init next runs or ParseFile is called with it.
void IHD3DAreaUnitBase::SetLmprFile(QString path) { lmprFile = path; }

// The alias is kept here and in the state record; setting it through this method keeps the two
// equal.
void IHD3DAreaUnitBase::SetAliasName(QString value)
{
    aliasName = value;
    state->aliasName = value;
}

QString IHD3DAreaUnitBase::GetAliasName() const { return aliasName; }

void IHD3DAreaUnitBase::FollowResourceRename(const QString &oldName, const QString &newName)
{
    // The match is exact, including case. Going through the setter updates both copies of the
    // alias.
    if (aliasName == oldName)
        SetAliasName(newName);
    if (state)
        state->name = newName;
}

// Hooks the content plug-ins override.
void IHD3DAreaUnitBase::SetOpt(const char *, void *) {}
bool IHD3DAreaUnitBase::SingleResource() { return false; }
bool IHD3DAreaUnitBase::SingleSource() { return false; }
// The yes-or-no hook here that defaults to true; the others default to false.
bool IHD3DAreaUnitBase::Initializing() { return true; }
int IHD3DAreaUnitBase::Edit() { return 0; }
void IHD3DAreaUnitBase::TimerSecondChanging() {}
void IHD3DAreaUnitBase::TimerSecondChanged() {}
bool IHD3DAreaUnitBase::ContainSwitchProgram() { return false; }
QString IHD3DAreaUnitBase::ContainSwitchProgramId() { return QString(); }
void IHD3DAreaUnitBase::ShownAgain() {}
// ParseFile calls this on each successful load; the default leaves the state record as it is.
void IHD3DAreaUnitBase::SetPluginType() {}
QString IHD3DAreaUnitBase::GetPluginType() { return QString(); }
QString IHD3DAreaUnitBase::GetExtraDataJson() { return QString(); }
void IHD3DAreaUnitBase::SetExtraDataJson(QString) {}

} // namespace Lumo
