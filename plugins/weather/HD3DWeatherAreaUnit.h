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
    // Ends the texture threads while the whole unit still exists: they call its functions.
    ~HD3DWeatherAreaUnit() override;

    // Makes the generator on the first call, connects it once and binds it to
    // the record, which asks for the city's weather.
    bool Initializing() override;
    // Opens the weather dialog on the record; an accepted copy is saved to its
    // fileDes and only then becomes the record (1). Every other outcome: -1.
    int Edit() override;
};

} // namespace Lumo
