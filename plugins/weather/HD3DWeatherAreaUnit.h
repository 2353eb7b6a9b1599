#pragma once

#include "area/HGeneratedAreaUnit.h"
#include "generators/HCreateImgWeatherDialog.h"

namespace Lumo {

// The area of a weather resource. The weather generator fetches the city's
// weather on its own timer and paints on the GUI thread; the texture thread
// uploads each picture it sends. A reply still under way when the unit goes
// touches nothing: the generator is released first.
class HD3DWeatherAreaUnit : public HGeneratedAreaUnit<HCreateImgWeatherDialog>
{
    Q_OBJECT

public:
    HD3DWeatherAreaUnit(int areaId, const char *lmprPath);

    // Makes the generator on the first call, connects it once and binds it to
    // the record, which asks for the city's weather.
    bool Initializing() override;
};

} // namespace Lumo
