#pragma once

#include "HFrameConstants.h"
#include "HTimeConstants.h"
#include "StagecoreGlobal.h"

#include <DirectXMath.h>
#include <HRWLock.h>
#include <QObject>
#include <QSize>
#include <d3d11.h>
#include <d3dcompiler.h>
#include <dxgi.h>
#include <windows.h>

#include <atomic>
#include <memory>

class QWidget;

namespace Lumo {

// The base of the engine's Direct3D 11 canvases: the device, its immediate
// context and swap chain for one native window, and the pipeline objects every
// area unit drawn on the canvas shares (shaders, input layout, sampler, blend
// state, index buffers, frame and time constants). The device lock is shared
// with the units: every use of the immediate context happens under it.
class STAGECORE_EXPORT HD3DWindows : public QObject
{
    Q_OBJECT

public:
    HD3DWindows(QObject *parent, float scale);
    ~HD3DWindows() override;
    HD3DWindows(const HD3DWindows &) = delete;
    HD3DWindows &operator=(const HD3DWindows &) = delete;

    virtual QSize GetWindowSize();
    virtual DXGI_OUTPUT_DESC GetOutputDesc();

    ID3D11Device *GetDevice() const { return device; }

signals:
    void AreaSelectedStateChangedSignal(int id, bool selected, bool currentSelected);

protected:
    // Creates the device and swap chain for nativeWindow at width x height and
    // every shared pipeline object; on failure nothing of this call is kept and
    // the window keeps what it had.
    HRESULT InitDevice(IDXGIAdapter *adapter, bool fullScreen);
    virtual HRESULT CreateShaderFromFile(const wchar_t *fileName, const char *entry, const char *profile,
                                         ID3DBlob **result);

    // frameConstants for the current size, scroll origin and zoom.
    void ComputeFrameConstants();

    float scale;
    HWND nativeWindow = nullptr;
    int width = 1920;
    int height = 1080;
    // An own frameless host window; owned. No canvas creates one yet.
    QWidget *hostWindow = nullptr;
    // Scroll offset of the canvas in pixels.
    DirectX::XMFLOAT2 origin = {0.0f, 0.0f};
    DXGI_OUTPUT_DESC outputDesc = {};
    std::atomic<bool> screenOff{false};
    std::atomic<bool> paused{false};
    ID3D11Device *device = nullptr;
    ID3D11DeviceContext *context = nullptr;
    std::shared_ptr<HRWLock> deviceLock;
    IDXGISwapChain *swapChain = nullptr;
    ID3D11RenderTargetView *renderTargetView = nullptr;
    const char *pixelShaderProfile = "ps_5_0";
    const char *vertexShaderProfile = "vs_5_0";
    D3D_FEATURE_LEVEL featureLevel = D3D_FEATURE_LEVEL_11_1;
    HFrameConstants frameConstants;
    ID3D11Buffer *frameConstantBuffer = nullptr;
    // Set after a change of frameConstants; the next frame uploads them.
    bool frameConstantsDirty = false;
    HTimeConstants timeConstants;
    ID3D11Buffer *timeConstantBuffer = nullptr;
    ID3D11VertexShader *vertexShader = nullptr;
    ID3D11PixelShader *pixelShader = nullptr;
    ID3D11InputLayout *inputLayout = nullptr;
    ID3D11SamplerState *sampler = nullptr;
    ID3D11BlendState *blendState = nullptr;
    // 0: the quad as a triangle strip, 1: the same in the other diagonal order,
    // 2: the closed outline as a line strip.
    ID3D11Buffer *indexBuffers[3] = {nullptr, nullptr, nullptr};

private:
    struct DeviceObjects;
    HRESULT CreateDeviceAndSwapChain(bool fullScreen, DeviceObjects &made);
    HRESULT CreateConstantBuffers(DeviceObjects &made);
    HRESULT CreateShaders(DeviceObjects &made);
    HRESULT CreateIndexBuffers(DeviceObjects &made);
    HRESULT CreateStates(DeviceObjects &made);
    HRESULT CreateRenderTarget(DeviceObjects &made);
    void BindPipeline(DeviceObjects &made);
    // Exchanges the window's device objects with other's.
    void SwapDeviceObjects(DeviceObjects &other);
};

} // namespace Lumo
