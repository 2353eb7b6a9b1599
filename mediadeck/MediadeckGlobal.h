/*
 * Exports marked symbols while MEDIADECK_LIBRARY is defined and imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(MEDIADECK_LIBRARY)
#define MEDIADECK_EXPORT Q_DECL_EXPORT
#else
#define MEDIADECK_EXPORT Q_DECL_IMPORT
#endif
