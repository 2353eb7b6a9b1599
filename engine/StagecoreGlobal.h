/*
 * Exports marked classes while STAGECORE_LIBRARY is defined, and imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(STAGECORE_LIBRARY)
#define STAGECORE_EXPORT Q_DECL_EXPORT
#else
#define STAGECORE_EXPORT Q_DECL_IMPORT
#endif
