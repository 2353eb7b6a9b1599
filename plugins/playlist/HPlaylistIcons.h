#pragma once

// The plug-in's icons live in a static library, so their Qt resource is
// registered by hand before the first widget that shows one.
class HPlaylistIcons
{
public:
    static void Register();
};
