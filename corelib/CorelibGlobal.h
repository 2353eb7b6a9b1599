/*
 * Exports the marked classes while CORELIB_LIBRARY is defined and imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(CORELIB_LIBRARY)
#define CORELIB_EXPORT Q_DECL_EXPORT
#else
#define CORELIB_EXPORT Q_DECL_IMPORT
#endif
