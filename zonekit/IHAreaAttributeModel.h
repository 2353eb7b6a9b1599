/*
 * Holds an area's editable values as public members, each exposed as a property through MEMBER.
 * The property system therefore reads and writes them directly, with no setter or range check in
 * between. The initializers are the values that stay in place until something writes the member.
 */
#pragma once

#include "HRECT.h"
#include "ZonekitGlobal.h"

#include <HQObjectBase.h>

namespace Lumo {

// The JSON-persisted editable attributes of an area; the unit copies them to
// and from its state record (IHAreaStateModel). The property names are the
// JSON keys.
class ZONEKIT_EXPORT IHAreaAttributeModel : public HQObjectBase {
    Q_OBJECT
    Q_PROPERTY(int offsetX MEMBER offsetX)
    Q_PROPERTY(int offsetY MEMBER offsetY)
    Q_PROPERTY(int width MEMBER width)
    Q_PROPERTY(int height MEMBER height)
    Q_PROPERTY(float angle MEMBER angle)
    Q_PROPERTY(int playMode MEMBER playMode)
    Q_PROPERTY(int playAssignDuration MEMBER playAssignDuration)
    Q_PROPERTY(int playTimesNum MEMBER playTimesNum)
    Q_PROPERTY(int playFinishMode MEMBER playFinishMode)
    Q_PROPERTY(int playingTime MEMBER playingTime)
    Q_PROPERTY(Lumo::HRECT clip MEMBER clip)
    Q_PROPERTY(int alpha MEMBER alpha)
    Q_PROPERTY(int luminance MEMBER luminance)
    Q_PROPERTY(int saturation MEMBER saturation)
    Q_PROPERTY(int contrast MEMBER contrast)
    Q_PROPERTY(int feather MEMBER feather)
    Q_PROPERTY(int keepAspectRatio MEMBER keepAspectRatio)
    Q_PROPERTY(int disableStretch MEMBER disableStretch)
    Q_PROPERTY(int alignment MEMBER alignment)
    Q_PROPERTY(bool colorReverse MEMBER colorReverse)
    Q_PROPERTY(bool showPageNum MEMBER showPageNum)

public:
    IHAreaAttributeModel();
    // Defaulted in the source file, so a new member is copied without further code, but it needs
    // its own Q_PROPERTY line to be visible as a property.
    IHAreaAttributeModel(const IHAreaAttributeModel &other);
    IHAreaAttributeModel &operator=(const IHAreaAttributeModel &other);

    int offsetX = 0;
    int offsetY = 0;
    // Width and height start at 1 here but at 0 in the state record.
    int width = 1;
    int height = 1;
    float angle = 0.0f;
    int playMode = 0;
    int playAssignDuration = 0; // milliseconds, while playMode is 1
    int playTimesNum = 0;
    int playFinishMode = 0;
    int playingTime = 0;
    // Its default constructor sets all four edges to 0.
    HRECT clip;
    int alpha = 0;
    // Another default that differs from the state record, where luminance starts at 0.
    int luminance = 1;
    int saturation = 0;
    int contrast = 0;
    int feather = 0;
    int keepAspectRatio = 0;
    int disableStretch = 0;
    int alignment = 0;
    bool colorReverse = false;
    bool showPageNum = false;
};

} // namespace Lumo
