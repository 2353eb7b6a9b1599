#pragma once

#include "ZonekitGlobal.h"

#include <QSize>

namespace Lumo {

class IHResourceFile;

// The size a picture's record gives, as the picture is shown. A record written
// before the picture's orientation was read holds a photo taken upright on its
// side: the picture, read as shown, has the same sides the other way round.
// Every reader of a picture record's size takes it from here.
class ZONEKIT_EXPORT HPictureRecordSize
{
public:
    // The record's size; a picture's the way round it is shown.
    static QSize Of(IHResourceFile &record);
    // Puts that size into the record's details, its own and the base copy.
    static void Correct(IHResourceFile &record);
};

} // namespace Lumo
