// The title and page-number overlays of an area unit.

#include "IHD3DAreaUnitBase.h"

namespace Lumo {

void IHD3DAreaUnitBase::ShowAreaTitle(bool show) { showTitle = show; }
void IHD3DAreaUnitBase::ShowPageNumber(bool show) { showPageNumber = show; }

// Painting and placing the overlays.
bool IHD3DAreaUnitBase::UpdateAreaTitle(QString) { return false; }
void IHD3DAreaUnitBase::UpdateAreaTitleSize(int width, int height) { UpdateAreaTitleSize_(width, height, vertex); }
void IHD3DAreaUnitBase::UpdateAreaTitleSize_(int, int, const DirectX::XMFLOAT4X4 &) {}
bool IHD3DAreaUnitBase::UpdateAreaPageNum(QString) { return false; }
void IHD3DAreaUnitBase::UpdateAreaPageNumSize(int, int) {}

} // namespace Lumo
