#pragma once

#include <d3d11.h>
#include <d3dcompiler.h>
#include <wrl/client.h>

#include <memory>
#include <mutex>
#include <string>

namespace d3d11 {

class Context;
class Effect;
class Geometry;
class SwapChain;
class Texture2D;

// The browser host's one device with its immediate context. The layer takes
// no lock: callers hold Lock() around every sequence that uses the immediate
// context, Bind calls included, because CEF's UI thread, the texture sender
// and the GUI thread all draw through it.
class Device
{
public:
    Device(Microsoft::WRL::ComPtr<ID3D11Device> device, Microsoft::WRL::ComPtr<ID3D11DeviceContext> context);

    std::shared_ptr<Context> ImmediateContext() const { return m_context; }
    std::recursive_mutex &Lock() { return m_lock; }

    std::shared_ptr<SwapChain> CreateSwapChain(HWND window, int width, int height);
    std::shared_ptr<Geometry> CreateQuad(float x, float y, float width, float height, bool flip);
    std::shared_ptr<Texture2D> CreateSharedTexture(int width, int height, DXGI_FORMAT format);
    std::shared_ptr<Texture2D> OpenSharedTexture(HANDLE handle);
    // The textured quad: position and texture coordinate through, t0 sampled with s0.
    std::shared_ptr<Effect> CreateDefaultEffect();
    std::shared_ptr<Effect> CreateEffect(const std::string &vertexSource, const std::string &vertexEntry,
                                         const std::string &vertexModel, const std::string &pixelSource,
                                         const std::string &pixelEntry, const std::string &pixelModel);
    // The compiled code, or empty when the source does not compile.
    Microsoft::WRL::ComPtr<ID3DBlob> CompileShader(const std::string &source, const std::string &entry,
                                                   const std::string &model);

    ID3D11Device *Get() const { return m_device.Get(); }

private:
    Microsoft::WRL::ComPtr<ID3D11Device> m_device;
    std::shared_ptr<Context> m_context;
    std::recursive_mutex m_lock;
};

// The device, or empty when none can be made. Writes the adapter to the debug output.
std::shared_ptr<Device> CreateDevice();

} // namespace d3d11
