#pragma once

#include <d3dcompiler.h>

namespace Lumo {

// The shader side of a render window: the compile targets of a feature level and
// the compile with its ".cso" cache beside the source.
class HShaderCompiler
{
public:
    struct Profiles {
        const char *vertex;
        const char *pixel;
    };
    static Profiles ProfilesFor(D3D_FEATURE_LEVEL level);

    // "<file>_<profile>_<entry>.cso"; empty when the name would exceed 519 characters.
    static std::wstring CacheFileName(const wchar_t *file, const char *entry, const char *profile);

    // The cached byte code when the cache file reads (it is never compared with the
    // source), otherwise the compiled code, which is then written to the cache. A cache
    // that cannot be written is only a warning: the compiled code is still the result.
    static HRESULT Load(const wchar_t *file, const char *entry, const char *profile, ID3DBlob **result);
};

} // namespace Lumo
