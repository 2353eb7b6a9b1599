/*
 * Resolves an effect entry name and stage to a built-in function by searching a constant table,
 * where an entry sets the function pointer of its own stage and leaves the other null.
 */
#include "NativePrograms.h"

#include "DefaultPixelProgram.h"
#include "DefaultVertexProgram.h"

namespace D3D11Soft {

namespace {

const NativeProgram kPrograms[] = {
    {"default.VS", ShaderStage::Vertex, &DefaultVertexProgram, nullptr},
    {"default.PS", ShaderStage::Pixel, nullptr, &PrepareDefaultPixelProgram},
};

} // namespace

const NativeProgram *FindNativeProgram(const QString &name, ShaderStage stage)
{
    for (const NativeProgram &program : kPrograms) {
        if (name == QLatin1String(program.name) && program.stage == stage)
            return &program;
    }
    return nullptr;
}

} // namespace D3D11Soft
