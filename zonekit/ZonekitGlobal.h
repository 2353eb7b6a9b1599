/*
 * Switches the export macro between building the library and using it.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ZONEKIT_LIBRARY)
#define ZONEKIT_EXPORT Q_DECL_EXPORT
#else
#define ZONEKIT_EXPORT Q_DECL_IMPORT
#endif
