/*
 * Turns shader byte code to and from a small text format and answers which native programs exist.
 * The text has a magic line followed by lines of a key, a space and a value; FromBytes reads what
 * toBytes writes. Two constant tables give the programs by name and stage, and the built-in texts
 * by their hash.
 */
#include "ShaderCode.h"

#include <QList>

namespace D3D11Soft {

const char NativePrograms::kQuadVertex[] = "quad.VS";
const char NativePrograms::kQuadPixel[] = "quad.PS";

namespace {

const char kMagic[] = "LUMO-NATIVE-SHADER 1";

struct NativeProgram {
    const char *name;
    ShaderStage stage;
};

const NativeProgram kPrograms[] = {
    {"default.VS", ShaderStage::Vertex},
    {"default.PS", ShaderStage::Pixel},
    {NativePrograms::kQuadVertex, ShaderStage::Vertex},
    {NativePrograms::kQuadPixel, ShaderStage::Pixel},
};

// The texts compiled from memory that the device has programs for, by the
// SHA-1 of their text (without a terminating zero).
struct BuiltInSource {
    const char *sha1Hex;
    const char *program;
    ShaderStage stage;
};
const BuiltInSource kBuiltInSources[] = {
    {"9c89fda5cfec558896b5eed3bab3aa1c6d016418", NativePrograms::kQuadVertex, ShaderStage::Vertex},
    {"71dbe1406729beb5156c096e3219f6a4966f8ccb", NativePrograms::kQuadPixel, ShaderStage::Pixel},
};

const char *const kProfileLevels[] = {"5_1", "5_0", "4_1", "4_0", "4_0_level_9_3", "4_0_level_9_1"};

} // namespace

std::optional<ShaderStage> ShaderCode::StageOfProfile(const QString &profile)
{
    // The whole profile has to match: "ps_4_0" gives the pixel stage, while "ps_3_0" or "PS_4_0"
    // gives none.
    for (const char *level : kProfileLevels) {
        if (profile == QLatin1String("vs_") + level)
            return ShaderStage::Vertex;
        if (profile == QLatin1String("ps_") + level)
            return ShaderStage::Pixel;
    }
    return std::nullopt;
}

QByteArray ShaderCode::toBytes() const
{
    return QByteArray(kMagic) + "\nprogram " + program.toUtf8() + "\nprofile " + profile.toUtf8() + "\nsource-sha1 "
           + sourceHash.toHex() + "\n";
}

std::optional<ShaderCode> ShaderCode::FromBytes(const void *bytes, std::size_t size)
{
    if (!bytes)
        return std::nullopt;
    const QList<QByteArray> lines =
        QByteArray(static_cast<const char *>(bytes), static_cast<int>(size)).split('\n');
    // toBytes yields five pieces here, the last one empty after the final newline; four are
    // enough.
    if (lines.size() < 4 || lines[0] != kMagic)
        return std::nullopt;
    ShaderCode code;
    for (const QByteArray &line : lines.mid(1)) {
        // Without a space the index is -1, and both left(-1) and mid(0) return the whole line. The
        // empty last piece thus matches no key and is skipped, as are unknown keys.
        const int space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QByteArray value = line.mid(space + 1);
        if (key == "program")
            code.program = QString::fromUtf8(value);
        else if (key == "profile")
            code.profile = QString::fromUtf8(value);
        else if (key == "source-sha1")
            code.sourceHash = QByteArray::fromHex(value);
    }
    // The hash may be absent, and the program is not looked up here: Shader::Create does that
    // through Exists.
    if (code.program.isEmpty() || !StageOfProfile(code.profile))
        return std::nullopt;
    return code;
}

bool NativePrograms::Exists(const QString &program, ShaderStage stage)
{
    for (const NativeProgram &p : kPrograms) {
        // The name alone is not enough: "default.VS" asked for as a pixel program does not exist.
        if (program == QLatin1String(p.name) && p.stage == stage)
            return true;
    }
    return false;
}

QString NativePrograms::OfBuiltInSource(const QByteArray &sourceHash, ShaderStage stage)
{
    for (const BuiltInSource &source : kBuiltInSources) {
        // toHex writes lower-case digits, so the table's hashes must be lower-case as well.
        if (source.stage == stage && sourceHash.toHex() == source.sha1Hex)
            return QString::fromLatin1(source.program);
    }
    return QString();
}

} // namespace D3D11Soft
