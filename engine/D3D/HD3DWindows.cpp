#include "HD3DWindows.h"

#include "HD3DFailureLog.h"
#include "HShaderCompiler.h"
#include "area/IHD3DAreaUnit.h"
#include "plugin/IStagelinkPlugin.h"

#include <d3dx11.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <wrl/client.h>

#include <algorithm>

#include <iterator>
#include <utility>

using Microsoft::WRL::ComPtr;

namespace Lumo {

namespace {

const D3D_FEATURE_LEVEL kFeatureLevels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
                                            D3D_FEATURE_LEVEL_9_3,  D3D_FEATURE_LEVEL_9_2,  D3D_FEATURE_LEVEL_9_1};

// After a failed first try on the hardware, every driver type in turn.
const D3D_DRIVER_TYPE kFallbackDriverTypes[] = {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP,
                                                D3D_DRIVER_TYPE_REFERENCE, D3D_DRIVER_TYPE_SOFTWARE,
                                                D3D_DRIVER_TYPE_UNKNOWN};

const char kEffectFile[] = "/Effects/default.fx";

// Corners top-left 0, top-right 1, bottom-right 2, bottom-left 3.
const UINT kQuadStrip[] = {3, 0, 2, 1};
const UINT kQuadStripOtherDiagonal[] = {2, 1, 3, 0};
const UINT kOutline[] = {0, 1, 2, 3, 0};

DXGI_SWAP_CHAIN_DESC SwapChainDesc(int width, int height, HWND window, bool fullScreen)
{
    DXGI_SWAP_CHAIN_DESC desc = {};
    desc.BufferDesc.Width = UINT(width);
    desc.BufferDesc.Height = UINT(height);
    desc.BufferDesc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 2;
    desc.OutputWindow = window;
    desc.Windowed = !fullScreen;
    desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    desc.Flags = DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;
    return desc;
}

D3D11_BUFFER_DESC BufferDesc(UINT size, UINT bindFlags)
{
    D3D11_BUFFER_DESC desc = {};
    desc.ByteWidth = size;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = bindFlags;
    return desc;
}

D3D11_SAMPLER_DESC SamplerDesc()
{
    D3D11_SAMPLER_DESC desc = {};
    desc.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    desc.AddressU = D3D11_TEXTURE_ADDRESS_WRAP;
    desc.AddressV = D3D11_TEXTURE_ADDRESS_WRAP;
    desc.AddressW = D3D11_TEXTURE_ADDRESS_WRAP;
    desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    desc.MaxLOD = 1.0f;
    return desc;
}

// Colour: source alpha over the destination; alpha: the sum of both.
D3D11_BLEND_DESC BlendDesc()
{
    D3D11_BLEND_DESC desc = {};
    D3D11_RENDER_TARGET_BLEND_DESC &target = desc.RenderTarget[0];
    target.BlendEnable = TRUE;
    target.SrcBlend = D3D11_BLEND_SRC_ALPHA;
    target.DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
    target.BlendOp = D3D11_BLEND_OP_ADD;
    target.SrcBlendAlpha = D3D11_BLEND_ONE;
    target.DestBlendAlpha = D3D11_BLEND_ONE;
    target.BlendOpAlpha = D3D11_BLEND_OP_ADD;
    target.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    return desc;
}

// The "pluginPath" of a resource file; empty when the file cannot be read, is no
// JSON object or names no plug-in.
QString PluginPathOf(const QString &lmprPath)
{
    QFile file(lmprPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? document.object().value("pluginPath").toString() : QString();
}

} // namespace

HD3DWindows::HD3DWindows(QObject *parent, float scale)
    : HD3DWindows(parent, scale, QCoreApplication::applicationDirPath())
{
}

HD3DWindows::HD3DWindows(QObject *parent, float scale, const QString &applicationFolder)
    : QObject(parent)
    , applicationFolder(applicationFolder)
    , scale(scale)
    , pluginRegistry(applicationFolder + "/plugins/")
{
}

HD3DWindows::~HD3DWindows()
{
    ReleaseUnits();
    nativeWindow = nullptr;
    delete hostWindow;
    DeviceObjects released; // the pipeline, then the context, swap chain and device
    released.Swap(d3d);
}

void HD3DWindows::UpdateFrame(qint64 now, bool waitForVerticalBlank)
{
    UnitList frameUnits;
    UnitList removed;
    unitLock.LockRun([&] {
        frameUnits = units;
        removed.swap(pendingDeletion);
    });
    for (IHD3DAreaUnitBase *unit : frameUnits) {
        unit->UpdateFrameTime(now);
        unit->CheckDelayDeleteState(now);
    }
    if (deviceLock)
        deviceLock->LockRun([&] { RenderFrame(frameUnits, waitForVerticalBlank); });
    if (!removed.empty())
        delayedDeletion.Delete(std::move(removed));
}

void HD3DWindows::RenderFrame(const UnitList &frameUnits, bool waitForVerticalBlank)
{
    if (frameConstantsDirty) {
        frameConstantsDirty = false;
        d3d.context->UpdateSubresource(d3d.frameConstantBuffer, 0, nullptr, &frameConstants, 0, 0);
    }
    d3d.context->VSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    d3d.context->PSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    timeConstants.time = IHD3DAreaUnitBase::WeekMilliseconds(HD3DAreaBase::GetSysTimeNano());
    d3d.context->UpdateSubresource(d3d.timeConstantBuffer, 0, nullptr, &timeConstants, 0, 0);
    const FLOAT transparent[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    d3d.context->ClearRenderTargetView(d3d.renderTargetView, transparent);
    if (!screenOff) {
        const FLOAT blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (d3d.blendState)
            d3d.context->OMSetBlendState(d3d.blendState, blendFactor, 0xFFFFFFFF);
        for (IHD3DAreaUnitBase *unit : frameUnits) {
            if (unit->Visible())
                unit->Render(d3d.indexBuffers, false);
        }
        d3d.context->OMSetBlendState(nullptr, blendFactor, 0xFFFFFFFF);
    }
    d3d.swapChain->Present(waitForVerticalBlank ? 1 : 0, 0);
}

QSize HD3DWindows::GetWindowSize()
{
    return QSize(width, height);
}

DXGI_OUTPUT_DESC HD3DWindows::GetOutputDesc()
{
    return outputDesc;
}

IHD3DAreaUnitBase *HD3DWindows::CreateAreaUnit(std::shared_ptr<HSysConfigInfo> sysConfig, int id, QString lmprPath,
                                               int initArgument)
{
    const QString pluginPath = PluginPathOf(lmprPath);
    if (pluginPath.isEmpty())
        return nullptr;
    // Only the file name counts, and only inside the plug-in folder: a resource file
    // must not make the engine load a library from a path it names.
    IStagelinkPlugin *plugin = pluginRegistry.LoadPluginByFileName(pluginPath);
    if (!plugin)
        return nullptr;
    IHD3DAreaUnit *unit = plugin->CreateIHD3DAreaUnit(id, QFile::encodeName(lmprPath).constData());
    if (unit && !unit->Init(sysConfig, width, height, d3d.device, d3d.context, deviceLock, initArgument)) {
        delete unit;
        return nullptr;
    }
    return unit;
}

bool HD3DWindows::MoveUnitOrder(int id, int delta)
{
    if (delta == 0)
        return false;
    unitLock.LockRun([&] {
        const auto found = std::find_if(units.rbegin(), units.rend(),
                                        [id](IHD3DAreaUnitBase *unit) { return unit->GetId() == id; });
        if (found == units.rend())
            return;
        const int from = int(units.rend() - found) - 1;
        const int last = int(units.size()) - 1;
        const int to = std::clamp(from + delta, 0, last);
        if (to == from)
            return;
        if (to > from)
            std::rotate(units.begin() + from, units.begin() + from + 1, units.begin() + to + 1);
        else
            std::rotate(units.begin() + to, units.begin() + from, units.begin() + from + 1);
        for (int k = std::min(from, to); k <= std::max(from, to); ++k)
            units[std::size_t(k)]->UpdateIndexOrder(k);
    });
    return true;
}

void HD3DWindows::SetUnitItems(UnitList items)
{
    unitLock.LockRun([&] { units = std::move(items); });
}

IHD3DAreaUnitBase *HD3DWindows::GetUnitItem(int id)
{
    return unitLock.LockRun([&]() -> IHD3DAreaUnitBase * {
        const auto found = std::find_if(units.rbegin(), units.rend(),
                                        [id](IHD3DAreaUnitBase *unit) { return unit->GetId() == id; });
        return found == units.rend() ? nullptr : *found;
    });
}

HD3DWindows::UnitList HD3DWindows::GetUnitItems()
{
    return unitLock.LockRun([&] { return units; });
}

bool HD3DWindows::IsScreenOff()
{
    return screenOff;
}

void HD3DWindows::SetScreenOff(bool off)
{
    screenOff = off;
}

template<typename Fn>
void HD3DWindows::ForTargets(int id, bool allAllowed, Fn &&fn)
{
    for (IHD3DAreaUnitBase *unit : GetUnitItems()) {
        if (allAllowed && id == -1) {
            fn(unit);
        } else if (unit->GetId() == id) {
            fn(unit);
            return;
        }
    }
}

void HD3DWindows::Play(int id, int state)
{
    ForTargets(id, true, [state](IHD3DAreaUnitBase *unit) { unit->Play(state); });
}

void HD3DWindows::SetPaused(bool on)
{
    paused = on;
}

void HD3DWindows::SwitchPausePlay(int id)
{
    ForTargets(id, false, [](IHD3DAreaUnitBase *unit) {
        unit->SwitchPausePlay();
        unit->ResetFixedPlayingBeginTime();
    });
}

void HD3DWindows::UpdateVolume(int id, int volume)
{
    ForTargets(id, true, [volume](IHD3DAreaUnitBase *unit) { unit->UpdateVolume(volume); });
}

void HD3DWindows::UpdateAreaState(int id, IHAreaStateModel *newState, IHAreaStateModel *oldState)
{
    ForTargets(id, true, [&](IHD3DAreaUnitBase *unit) { unit->UpdateAreaState(newState, oldState); });
}

bool HD3DWindows::SaveScreenshot(QString path)
{
    if (!deviceLock)
        return false;
    return deviceLock->LockRun([&] {
        ComPtr<ID3D11Texture2D> backBuffer;
        if (FAILED(d3d.swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D),
                                        reinterpret_cast<void **>(backBuffer.GetAddressOf()))))
            return false;
        return SUCCEEDED(
            D3DX11SaveTextureToFileW(d3d.context, backBuffer.Get(), D3DX11_IFF_PNG, path.toStdWString().c_str()));
    });
}

void HD3DWindows::SyncShader(QString resourceId)
{
    for (IHD3DAreaUnitBase *unit : GetUnitItems()) {
        if (unit->ResourceId() == resourceId)
            unit->SyncShader();
    }
}

// No canvas has a host window of its own yet; there is no lock to set.
void HD3DWindows::SetWindowLocked(bool) {}

void HD3DWindows::PreviousPage(int id)
{
    ForTargets(id, false, [](IHD3DAreaUnitBase *unit) { unit->SwitchPage(2); });
}

void HD3DWindows::NextPage(int id)
{
    ForTargets(id, false, [](IHD3DAreaUnitBase *unit) { unit->SwitchPage(1); });
}

void HD3DWindows::SetLocked(int id, bool locked)
{
    ForTargets(id, true, [locked](IHD3DAreaUnitBase *unit) { unit->SetLocked(locked); });
}

void HD3DWindows::UpdateAreaPageIndex(int id, int index)
{
    ForTargets(id, false, [index](IHD3DAreaUnitBase *unit) { unit->UpdateAreaPageIndex(index); });
}

std::vector<int> HD3DWindows::GetSelectedUnitIds()
{
    std::vector<int> ids;
    unitLock.LockRun([&] {
        for (IHD3DAreaUnitBase *unit : units) {
            if (unit->GetSelected())
                ids.push_back(unit->GetId());
        }
    });
    return ids;
}

std::vector<QString> HD3DWindows::GetSelectedUnitUuids()
{
    std::vector<QString> uuids;
    unitLock.LockRun([&] {
        for (IHD3DAreaUnitBase *unit : units) {
            if (unit->GetSelected())
                uuids.push_back(unit->GetUniqUuid());
        }
    });
    return uuids;
}

IHD3DAreaUnitBase *HD3DWindows::GetUnitItemByUuid(QString uuid)
{
    return unitLock.LockRun([&]() -> IHD3DAreaUnitBase * {
        const auto found = std::find_if(units.rbegin(), units.rend(),
                                        [&](IHD3DAreaUnitBase *unit) { return unit->GetUniqUuid() == uuid; });
        return found == units.rend() ? nullptr : *found;
    });
}

bool HD3DWindows::AnyAreaChanged()
{
    return unitLock.LockRun([&] {
        return std::any_of(units.begin(), units.end(), [](IHD3DAreaUnitBase *unit) { return unit->AreaChanged(); });
    });
}

// Units still listed when the canvas goes away are deleted by the event loop,
// after their texture threads have ended.
void HD3DWindows::ReleaseUnits()
{
    unitLock.LockRun([&] {
        for (UnitList *list : {&units, &pendingDeletion}) {
            for (IHD3DAreaUnitBase *unit : *list) {
                unit->ExitUpdateTextrueThread();
                unit->deleteLater();
            }
            list->clear();
        }
    });
}

HRESULT HD3DWindows::InitDevice(IDXGIAdapter *, bool fullScreen)
{
    DeviceObjects made;
    HRESULT hr = CreateDeviceAndSwapChain(fullScreen, made);
    if (FAILED(hr))
        return hr;
    ComputeFrameConstants();
    if (FAILED(hr = CreateConstantBuffers(made)) || FAILED(hr = CreateShaders(made))
        || FAILED(hr = CreateIndexBuffers(made)) || FAILED(hr = CreateStates(made))
        || FAILED(hr = CreateRenderTarget(made)))
        return hr;
    BindPipeline(made);
    d3d.Swap(made);
    deviceLock = std::make_shared<HRWLock>();
    return hr;
}

HRESULT HD3DWindows::CreateShaderFromFile(const wchar_t *fileName, const char *entry, const char *profile,
                                          ID3DBlob **result)
{
    return HShaderCompiler::Load(fileName, entry, profile, result);
}

void HD3DWindows::ComputeFrameConstants()
{
    using namespace DirectX;
    const XMMATRIX projection = XMMatrixTranslation(-origin.x / scale, -origin.y / scale, 0.0f)
        * XMMatrixScaling(2.0f * scale / float(width), -2.0f * scale / float(height), 1.0f)
        * XMMatrixTranslation(-1.0f, 1.0f, 0.0f);
    frameConstants.width = width;
    frameConstants.height = height;
    XMStoreFloat4x4(&frameConstants.projection, projection);
}

HRESULT HD3DWindows::CreateDeviceAndSwapChain(bool fullScreen, DeviceObjects &made)
{
    const DXGI_SWAP_CHAIN_DESC desc = SwapChainDesc(width, height, nativeWindow, fullScreen);
    const auto create = [&](D3D_DRIVER_TYPE driverType) {
        const HRESULT hr = D3D11CreateDeviceAndSwapChain(
            nullptr, driverType, nullptr, 0, kFeatureLevels, UINT(std::size(kFeatureLevels)), D3D11_SDK_VERSION,
            &desc, &made.swapChain, &made.device, &made.featureLevel, &made.context);
        if (SUCCEEDED(hr))
            HLogger::Instance()->log(HLogLevel::Info,
                                     "D3D11CreateDeviceAndSwapChain SUCCEED [driverType:{};\t FeatureLevels:{}].",
                                     int(driverType), int(made.featureLevel));
        return hr;
    };
    HRESULT hr = create(D3D_DRIVER_TYPE_HARDWARE);
    for (std::size_t i = 0; FAILED(hr) && i < std::size(kFallbackDriverTypes); ++i)
        hr = create(kFallbackDriverTypes[i]);
    if (FAILED(hr)) {
        HLogger::Instance()->log(HLogLevel::Error, "D3D11CreateDeviceAndSwapChain fail[{}].", hr);
        return hr;
    }
    ComPtr<ID3D10Multithread> multithread;
    if (SUCCEEDED(made.device->QueryInterface(__uuidof(ID3D10Multithread),
                                              reinterpret_cast<void **>(multithread.GetAddressOf()))))
        multithread->SetMultithreadProtected(TRUE);
    return hr;
}

HRESULT HD3DWindows::CreateConstantBuffers(DeviceObjects &made)
{
    const D3D11_BUFFER_DESC desc = BufferDesc(80, D3D11_BIND_CONSTANT_BUFFER);
    const D3D11_SUBRESOURCE_DATA frameData = {&frameConstants, 0, 0};
    HRESULT hr = made.device->CreateBuffer(&desc, &frameData, &made.frameConstantBuffer);
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateBuffer failed({}); [{}:{}:{}]", hr);
        return hr;
    }
    timeConstants.time = 0;
    const D3D11_SUBRESOURCE_DATA timeData = {&timeConstants, 0, 0};
    hr = made.device->CreateBuffer(&desc, &timeData, &made.timeConstantBuffer);
    if (FAILED(hr))
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateBuffer failed({}); [{}:{}:{}]", hr);
    return hr;
}

HRESULT HD3DWindows::CreateShaders(DeviceObjects &made)
{
    const HShaderCompiler::Profiles profiles = HShaderCompiler::ProfilesFor(made.device->GetFeatureLevel());
    made.vertexShaderProfile = profiles.vertex;
    made.pixelShaderProfile = profiles.pixel;
    const std::wstring effectFile = (applicationFolder + kEffectFile).toStdWString();
    ComPtr<ID3DBlob> code;
    HRESULT hr = CreateShaderFromFile(effectFile.c_str(), "PS", made.pixelShaderProfile, code.GetAddressOf());
    if (FAILED(hr))
        return hr;
    hr = made.device->CreatePixelShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr, &made.pixelShader);
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreatePixelShader failed({}); [{}:{}:{}]", hr);
        return hr;
    }
    hr = CreateShaderFromFile(effectFile.c_str(), "VS", made.vertexShaderProfile, code.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    hr = made.device->CreateVertexShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr,
                                         &made.vertexShader);
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateVertexShader failed({}); [{}:{}:{}]", hr);
        return hr;
    }
    const D3D11_INPUT_ELEMENT_DESC layout[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    hr = made.device->CreateInputLayout(layout, UINT(std::size(layout)), code->GetBufferPointer(),
                                        code->GetBufferSize(), &made.inputLayout);
    if (FAILED(hr))
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateInputLayout failed({}); [{}:{}:{}]", hr);
    return hr;
}

HRESULT HD3DWindows::CreateIndexBuffers(DeviceObjects &made)
{
    struct Slot {
        int index;
        const UINT *indices;
        UINT size;
    };
    const Slot creationOrder[] = {{2, kOutline, sizeof(kOutline)},
                                  {0, kQuadStrip, sizeof(kQuadStrip)},
                                  {1, kQuadStripOtherDiagonal, sizeof(kQuadStripOtherDiagonal)}};
    for (const Slot &slot : creationOrder) {
        const D3D11_BUFFER_DESC desc = BufferDesc(slot.size, D3D11_BIND_INDEX_BUFFER);
        const D3D11_SUBRESOURCE_DATA data = {slot.indices, 0, 0};
        const HRESULT hr = made.device->CreateBuffer(&desc, &data, &made.indexBuffers[slot.index]);
        if (FAILED(hr)) {
            LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateBuffer failed({}); [{}:{}:{}]", hr);
            return hr;
        }
    }
    return S_OK;
}

HRESULT HD3DWindows::CreateStates(DeviceObjects &made)
{
    const D3D11_SAMPLER_DESC samplerDesc = SamplerDesc();
    HRESULT hr = made.device->CreateSamplerState(&samplerDesc, &made.sampler);
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateSamplerState failed ({}); [{}:{}:{}]", hr);
        return hr;
    }
    const D3D11_BLEND_DESC blendDesc = BlendDesc();
    hr = made.device->CreateBlendState(&blendDesc, &made.blendState);
    if (FAILED(hr))
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice_->CreateBlendState failed ({}); [{}:{}:{}]", hr);
    return hr;
}

HRESULT HD3DWindows::CreateRenderTarget(DeviceObjects &made)
{
    ComPtr<ID3D11Texture2D> backBuffer;
    HRESULT hr = made.swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D),
                                           reinterpret_cast<void **>(backBuffer.GetAddressOf()));
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "swapChain->GetBuffer failed ({}); [{}:{}:{}]", hr);
        return hr;
    }
    hr = made.device->CreateRenderTargetView(backBuffer.Get(), nullptr, &made.renderTargetView);
    if (FAILED(hr))
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice_->CreateRenderTargetView failed ({}); [{}:{}:{}]", hr);
    return hr;
}

// Slot 1 of both stages is left to the units' own constant blocks.
void HD3DWindows::BindPipeline(DeviceObjects &made)
{
    const D3D11_VIEWPORT viewport = {0.0f, 0.0f, float(width), float(height), 0.0f, 1.0f};
    ID3D11DeviceContext *ctx = made.context;
    ctx->RSSetViewports(1, &viewport);
    ctx->OMSetRenderTargets(1, &made.renderTargetView, nullptr);
    ctx->IASetInputLayout(made.inputLayout);
    ctx->VSSetShader(made.vertexShader, nullptr, 0);
    ctx->PSSetShader(made.pixelShader, nullptr, 0);
    ctx->PSSetSamplers(0, 1, &made.sampler);
    for (auto setConstantBuffers : {&ID3D11DeviceContext::VSSetConstantBuffers,
                                    &ID3D11DeviceContext::PSSetConstantBuffers}) {
        (ctx->*setConstantBuffers)(0, 1, &made.frameConstantBuffer);
        (ctx->*setConstantBuffers)(2, 1, &made.timeConstantBuffer);
    }
}

} // namespace Lumo
