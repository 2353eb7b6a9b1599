#pragma once

#include "DeviceChild.h"
#include "NativePrograms.h"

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
        const NativeProgram *program = code ? FindNativeProgram(code->program, Stage) : nullptr;
        if (!program)
            return E_INVALIDARG;
        *out = new (std::nothrow) Shader(device, *program);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    void *findInterface(REFIID iid)
    {
        return IsOneOf<IUnknown, ID3D11DeviceChild, Interface>(iid) ? static_cast<Interface *>(this) : nullptr;
    }
    const NativeProgram &program() const { return program_; }

private:
    Shader(Device *device, const NativeProgram &program) : DeviceChild<Shader, Interface>(device), program_(program)
    {
    }

    const NativeProgram &program_;
};

using VertexShader = Shader<ID3D11VertexShader, ShaderStage::Vertex>;
using PixelShader = Shader<ID3D11PixelShader, ShaderStage::Pixel>;

} // namespace D3D11Soft
