/*
 * Registers the Playlist resource set with Qt's resource system.
 */
#include "HPlaylistIcons.h"

#include <QtGlobal>

void HPlaylistIcons::Register()
{
    Q_INIT_RESOURCE(Playlist);
}
