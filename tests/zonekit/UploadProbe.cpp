/*
 * Starts a unit's texture thread with callbacks that discard their input; the engine variable only
 * lends its address as the context pointer.
 */
#include "UploadProbe.h"

namespace UploadProbe {

namespace {

void IgnoreHandles(void *, int, const Lumo::HUpdateTextureHandle *, int, int, int, int, int) {}
void IgnoreData(void *, int, int, int, int, void **, int *, int, int) {}
void IgnoreViews(void *, int, int, int, int, ID3D11ShaderResourceView **, int, int, int, int) {}
int engine;

} // namespace

void StartAsTheEngineDoes(Lumo::IHD3DAreaUnitBase &unit)
{
    unit.StartUpdateTextrueThread(&engine, &IgnoreHandles, &IgnoreData, &IgnoreViews);
}

} // namespace UploadProbe
