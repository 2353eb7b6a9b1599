// The compiler stand-in. Effects run as native programs; "compiling" checks what
// a compiler would reject first (an unreadable file, an unknown profile, a
// missing entry point) and produces byte code naming the native program.

#include "Blob.h"
#include "DeviceLog.h"
#include "ShaderCode.h"
#include "d3dcompiler.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

using namespace D3D11Soft;

namespace {

// out must not be null. It receives null when no blob could be made, so a failure leaves callers
// nothing to release.
HRESULT HandOutBlob(const QByteArray &bytes, ID3DBlob **out)
{
    *out = Blob::Create(bytes);
    return *out ? S_OK : E_OUTOFMEMORY;
}

// A compile error: the message goes into the error blob when one is asked for.
HRESULT CompileError(const QString &message, ID3DBlob **errorMessages)
{
    // The added zero lets callers print the buffer as a C string. Whether this blob can be made
    // does not change the result, which stays E_FAIL.
    if (errorMessages)
        HandOutBlob(message.toUtf8() + '\0', errorMessages);
    return E_FAIL;
}

// Searches the text without parsing it: entry as a whole word, optional white space, then an
// opening bracket. For the entry main, "main (" matches and "domain(" does not.
bool NamesFunction(const QByteArray &source, const QString &entry)
{
    // Escaping makes characters that are special in regular expressions match literally.
    const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(").arg(QRegularExpression::escape(entry)));
    return call.match(QString::fromUtf8(source)).hasMatch();
}

} // namespace

HRESULT D3DCompileFromFile(LPCWSTR fileName, const D3D_SHADER_MACRO *, ID3DInclude *, LPCSTR entryPoint,
                           LPCSTR target, UINT, UINT, ID3DBlob **code, ID3DBlob **errorMessages)
{
    // Cleared before the argument check, so that callers can test the error blob after any
    // failure.
    if (errorMessages)
        *errorMessages = nullptr;
    if (!fileName || !entryPoint || !target || !code)
        return E_INVALIDARG;
    *code = nullptr;
    const QString path = QString::fromWCharArray(fileName);
    QFile file(path);
    // A file that cannot be opened has its own error code and leaves the error blob null, unlike
    // the compile errors below.
    if (!file.open(QIODevice::ReadOnly))
        return D3D11_ERROR_FILE_NOT_FOUND;
    const QByteArray source = file.readAll();
    const QString entry = QString::fromUtf8(entryPoint);
    const QString profile = QString::fromUtf8(target);
    const std::optional<ShaderStage> stage = ShaderCode::StageOfProfile(profile);
    if (!stage)
        return CompileError(QStringLiteral("%1: unknown profile '%2'").arg(path, profile), errorMessages);
    if (!NamesFunction(source, entry))
        return CompileError(QStringLiteral("%1: entry point '%2' not found").arg(path, entry), errorMessages);
    ShaderCode compiled;
    // The file's name, not its folder, picks the program: shaders/glow.v2.hlsl with the entry
    // PSMain gives glow.v2.PSMain, as completeBaseName cuts at the last dot only. Renaming an
    // effect file therefore changes the native program it asks for.
    compiled.program = QFileInfo(path).completeBaseName() + '.' + entry;
    compiled.profile = profile;
    compiled.sourceHash = QCryptographicHash::hash(source, QCryptographicHash::Sha1);
    if (!NativePrograms::Exists(compiled.program, *stage))
        return CompileError(QStringLiteral("%1: no native program '%2' for profile '%3'")
                                .arg(path, compiled.program, profile),
                            errorMessages);
    return HandOutBlob(compiled.toBytes(), code);
}

// There is no file name to build a program name from, so the program is looked up by stage and by
// the hash of the source text. Editing that text changes the hash and with it the lookup.
HRESULT D3DCompile(const void *sourceData, SIZE_T sourceSize, LPCSTR, const D3D_SHADER_MACRO *, ID3DInclude *,
                   LPCSTR entryPoint, LPCSTR target, UINT, UINT, ID3DBlob **code, ID3DBlob **errorMessages)
{
    if (errorMessages)
        *errorMessages = nullptr;
    if (!sourceData || !entryPoint || !target || !code)
        return E_INVALIDARG;
    *code = nullptr;
    // Trailing zeros have to go before hashing: "abc" passed with length 3, or with length 4
    // including its terminator, must give one hash.
    QByteArray source(static_cast<const char *>(sourceData), int(sourceSize));
    // Callers often count the terminating zero in.
    while (source.endsWith('\0'))
        source.chop(1);
    const QString entry = QString::fromUtf8(entryPoint);
    const QString profile = QString::fromUtf8(target);
    const std::optional<ShaderStage> stage = ShaderCode::StageOfProfile(profile);
    if (!stage)
        return CompileError(QStringLiteral("unknown profile '%1'").arg(profile), errorMessages);
    if (!NamesFunction(source, entry))
        return CompileError(QStringLiteral("entry point '%1' not found").arg(entry), errorMessages);
    ShaderCode compiled;
    compiled.profile = profile;
    compiled.sourceHash = QCryptographicHash::hash(source, QCryptographicHash::Sha1);
    compiled.program = NativePrograms::OfBuiltInSource(compiled.sourceHash, *stage);
    if (compiled.program.isEmpty())
        return CompileError(QStringLiteral("no native program for this source and profile '%1'").arg(profile),
                            errorMessages);
    return HandOutBlob(compiled.toBytes(), code);
}

// Hands out the file's bytes as they are, without checking that they are shader code.
HRESULT D3DReadFileToBlob(LPCWSTR fileName, ID3DBlob **contents)
{
    if (!fileName || !contents)
        return E_INVALIDARG;
    *contents = nullptr;
    QFile file(QString::fromWCharArray(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return D3D11_ERROR_FILE_NOT_FOUND;
    return HandOutBlob(file.readAll(), contents);
}

HRESULT D3DWriteBlobToFile(ID3DBlob *blob, LPCWSTR fileName, BOOL overwrite)
{
    if (!blob || !fileName)
        return E_INVALIDARG;
    const QString path = QString::fromWCharArray(fileName);
    if (!overwrite && QFileInfo::exists(path))
        return LogFailure(E_FAIL, "D3DWriteBlobToFile: {} exists", path.toStdString());
    // Written whole or not at all: a cut-off cache file would be read as code later.
    QSaveFile file(path);
    const char *bytes = static_cast<const char *>(blob->GetBufferPointer());
    const qint64 size = static_cast<qint64>(blob->GetBufferSize());
    // commit puts the finished file in place and runs only after the full size was written. On an
    // earlier failure QSaveFile discards its temporary file, and an existing target stays as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes, size) != size || !file.commit())
        return LogFailure(E_FAIL, "D3DWriteBlobToFile: cannot write {}: {}", path.toStdString(),
                          file.errorString().toStdString());
    return S_OK;
}
