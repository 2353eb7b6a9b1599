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
// ("default.PS" for entry "PS" of "Effects/default.fx"), and those of the
// built-in texts compiled from memory ("quad.VS", "quad.PS").
namespace NativePrograms {
bool Exists(const QString &program, ShaderStage stage);
// The program of a built-in text, by the SHA-1 of the text; empty for any other.
QString OfBuiltInSource(const QByteArray &sourceHash, ShaderStage stage);
// The textured quad: the vertex program passes position and texture coordinate
// through, the pixel program samples view 0 as it is.
extern const char kQuadVertex[];
extern const char kQuadPixel[];
}

} // namespace D3D11Soft
