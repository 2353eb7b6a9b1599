#pragma once

#include "ZonekitGlobal.h"

#include <QString>

class QWidget;

namespace Lumo {

// The "Tips" box that says a picture cannot be shown, naming its path; modal,
// translated in the caller's context.
ZONEKIT_EXPORT void ShowUnreadablePictureTips(QWidget *parent, const char *context, const QString &path);

} // namespace Lumo
