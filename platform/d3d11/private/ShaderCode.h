#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace D3D11Soft {

enum class ShaderStage { Vertex, Pixel };

// The byte code the compiler stand-in produces: it names the native program
// that runs for the entry point, the profile and a hash of the source text.
struct ShaderCode {
    QString program;
    QString profile;
    QByteArray sourceHash;

    // The stage the profile compiles for, or none for an unknown profile.
    static std::optional<ShaderStage> StageOfProfile(const QString &profile);
    QByteArray toBytes() const;
    static std::optional<ShaderCode> FromBytes(const void *bytes, std::size_t size);
};


// The native programs the device runs, by the name "<effect file base>.<entry>"
// ("default.PS" for entry "PS" of "Effects/default.fx").
namespace NativePrograms {
bool Exists(const QString &program, ShaderStage stage);
}

} // namespace D3D11Soft
