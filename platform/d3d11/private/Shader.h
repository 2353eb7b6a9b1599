#pragma once

#include "DeviceChild.h"
#include "ShaderCode.h"

#include <new>

namespace D3D11Soft {

// A shader object: the native program its byte code names.
template<typename Interface, ShaderStage Stage>
class Shader final : public DeviceChild<Shader<Interface, Stage>, Interface>
{
public:
    // Null code means the byte code names no native program of this stage.
    static HRESULT Create(Device *device, const std::optional<ShaderCode> &code, Shader **out)
    {
        if (!code || !NativePrograms::Exists(code->program, Stage))
            return E_INVALIDARG;
        *out = new (std::nothrow) Shader(device, code->program);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    void *findInterface(REFIID iid)
    {
        return IsOneOf<IUnknown, ID3D11DeviceChild, Interface>(iid) ? static_cast<Interface *>(this) : nullptr;
    }
    const QString &program() const { return program_; }

private:
    Shader(Device *device, QString program) : DeviceChild<Shader, Interface>(device), program_(std::move(program)) {}

    QString program_;
};

using VertexShader = Shader<ID3D11VertexShader, ShaderStage::Vertex>;
using PixelShader = Shader<ID3D11PixelShader, ShaderStage::Pixel>;

} // namespace D3D11Soft
