/*
 * Picks where a new duplication's frames come from: a script declared at that moment wins, and
 * *failure is then left unwritten.
 */
#include "DuplicationSource.h"

#include "DuplicationScript.h"
#include "XcbDesktopGrab.h"

namespace D3D11Soft {

std::unique_ptr<DuplicationSource> MakeDuplicationSource(const DXGI_OUTPUT_DESC &output, HRESULT *failure)
{
    if (std::shared_ptr<DuplicationScript> script = DuplicationScript::Current())
        return std::make_unique<ScriptedDuplicationSource>(std::move(script));
    return XcbDesktopGrab::Create(output.DesktopCoordinates, failure);
}

} // namespace D3D11Soft
