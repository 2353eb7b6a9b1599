#pragma once

#include "IHD3DAreaUnitBase.h"

namespace Lumo {

// The area unit content plug-ins derive from: the base plus the selection
// frame of the editing canvas, four border strips and eight resize handles,
// each a plain unit that draws only its background and line.
class ZONEKIT_EXPORT IHD3DAreaUnit : public IHD3DAreaUnitBase {
    Q_OBJECT

public:
    IHD3DAreaUnit(int id = 0, const char *lmprPath = "", IHResourceFile *resourceFile = nullptr);
    ~IHD3DAreaUnit() override;

    bool Init(std::shared_ptr<HSysConfigInfo> config, int canvasWidth, int canvasHeight, ID3D11Device *device,
              ID3D11DeviceContext *context, std::shared_ptr<HRWLock> lock, int fadeMilliseconds) override;

protected:
    // Strips along the top, bottom, right and left edges; handles at the four
    // corners, then at the four edge midpoints.
    IHD3DAreaUnitBase borderUnits[4];
    IHD3DAreaUnitBase handleUnits[8];
};

} // namespace Lumo
