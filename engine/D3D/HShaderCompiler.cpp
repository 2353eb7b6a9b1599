/*
 * Turns shader source into byte code, by way of a cache file. Load gets the cache path from
 * CacheFileName, tries to read that file, and otherwise compiles and stores the outcome for the
 * next call. An empty cache name skips both the read and the write.
 */
#include "HShaderCompiler.h"

#include "HD3DFailureLog.h"

#include <QString>
#include <wrl/client.h>

#include <string>

namespace Lumo {

namespace {

// The wide-character buffer the cache name had to fit in, terminator included.
constexpr int kMaxCacheNameLength = 520;

// The copy is bounded by the blob's size and cut at the first zero, so the text is right with or
// without a terminator.
std::string MessageText(ID3DBlob *message)
{
    const char *text = static_cast<const char *>(message->GetBufferPointer());
    std::string copy(text, message->GetBufferSize());
    const std::size_t end = copy.find('\0');
    return end == std::string::npos ? copy : copy.substr(0, end);
}

HRESULT Compile(const wchar_t *file, const char *entry, const char *profile, ID3DBlob **result)
{
    Microsoft::WRL::ComPtr<ID3DBlob> errors;
    const HRESULT hr = D3DCompileFromFile(file, nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, entry, profile,
                                          D3DCOMPILE_ENABLE_STRICTNESS, 0, result, errors.GetAddressOf());
    // The compiler can also leave warnings in this blob when it succeeds, so a message logged here
    // does not mean that hr is a failure.
    if (errors)
        HLogger::Instance()->log(HLogLevel::Error, "CompileShaderFromFile failed({}:{}); [{}:{}:{}]", hr,
                                 MessageText(errors.Get()), SourceFileName(__FILE__), __func__, __LINE__);
    return hr;
}

} // namespace

HShaderCompiler::Profiles HShaderCompiler::ProfilesFor(D3D_FEATURE_LEVEL level)
{
    switch (level) {
    case D3D_FEATURE_LEVEL_12_0:
    case D3D_FEATURE_LEVEL_12_1:
        return {"vs_5_1", "ps_5_1"};
    case D3D_FEATURE_LEVEL_11_0:
    case D3D_FEATURE_LEVEL_11_1:
        return {"vs_5_0", "ps_5_0"};
    case D3D_FEATURE_LEVEL_10_1:
        return {"vs_4_1", "ps_4_1"};
    case D3D_FEATURE_LEVEL_10_0:
        return {"vs_4_0", "ps_4_0"};
    case D3D_FEATURE_LEVEL_9_3:
        return {"vs_4_0_level_9_3", "ps_4_0_level_9_3"};
    case D3D_FEATURE_LEVEL_9_1:
    case D3D_FEATURE_LEVEL_9_2:
        return {"vs_4_0_level_9_1", "ps_4_0_level_9_1"};
    }
    return {"fx_4_1", "fx_4_1"};
}

// For example, default.fx with entry VS and profile vs_5_0 gives default.fx_vs_5_0_VS.cso; entries
// and profiles of one source thus get separate files.
std::wstring HShaderCompiler::CacheFileName(const wchar_t *file, const char *entry, const char *profile)
{
    const QString name = QString::fromWCharArray(file) + '_' + QString::fromUtf8(profile) + '_'
        + QString::fromUtf8(entry) + QStringLiteral(".cso");
    if (name.size() >= kMaxCacheNameLength)
        return std::wstring();
    return name.toStdWString();
}

HRESULT HShaderCompiler::Load(const wchar_t *file, const char *entry, const char *profile, ID3DBlob **result)
{
    const std::wstring cacheName = CacheFileName(file, entry, profile);
    if (!cacheName.empty() && SUCCEEDED(D3DReadFileToBlob(cacheName.c_str(), result)))
        return S_OK;
    const HRESULT hr = Compile(file, entry, profile, result);
    if (FAILED(hr) || cacheName.empty())
        return hr;
    // TRUE lets the write replace an existing file, such as one the read above could not load.
    const HRESULT written = D3DWriteBlobToFile(*result, cacheName.c_str(), TRUE);
    if (FAILED(written))
        LUMO_LOG_FAILED(HLogLevel::Warning, "D3DWriteBlobToFile failed({}); [{}:{}:{}]", written);
    return S_OK;
}

} // namespace Lumo
