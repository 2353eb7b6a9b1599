// Texture upload of an area unit: pictures, planes, files, shared handles and image lists.

#include "IHD3DAreaUnitBase.h"

#include <HUpdateTextureHandle.h>

namespace Lumo {

// The upload paths; content plug-ins call them from their texture thread.
bool IHD3DAreaUnitBase::CreateTextureAndUpdateData(int, int, int, void **, int *, bool) { return false; }
void IHD3DAreaUnitBase::UpdateTexture(const QImage &) {}
bool IHD3DAreaUnitBase::UpdateTexture(const wchar_t *) { return false; }
bool IHD3DAreaUnitBase::UpdateTexture(void *, bool, bool, int, int, int, int) { return false; }
bool IHD3DAreaUnitBase::UpdateTextures(QString) { return false; }
bool IHD3DAreaUnitBase::UpdateTextures(const HUpdateTextureHandle *, bool, bool, bool, int, int) { return false; }
void IHD3DAreaUnitBase::clearBlackTexture() {}

SIZE IHD3DAreaUnitBase::GetAreaTexSize() const { return SIZE{textureWidth, textureHeight}; }
SIZE IHD3DAreaUnitBase::GetAreaTexPageSize() const { return SIZE{tileWidth, tileHeight}; }
SIZE IHD3DAreaUnitBase::GetAreaPageSize() const { return SIZE{pageWidth, pageHeight}; }

void IHD3DAreaUnitBase::SetAreaPageSize(SIZE size)
{
    pageWidth = size.cx;
    pageHeight = size.cy;
}

const HUpdateTextureHandle *IHD3DAreaUnitBase::GetSharedTextureHandleds() const { return sharedTextureHandleds.get(); }
int IHD3DAreaUnitBase::GetTextureFormat() const { return cbItemFrame.textureFormat; }
SIZE IHD3DAreaUnitBase::GetTextureSize() const { return SIZE{cbItemFrame.textureWidth, cbItemFrame.textureHeight}; }

} // namespace Lumo
