#pragma once

#include <QString>

// Names this installation to the city search in the shape of a hardware
// address, six hex pairs joined by "-", without disclosing a real one: made at
// random once, locally administered, and kept in config.ini ("Weather",
// "installationId") in the configuration folder.
class HInstallationId
{
public:
    static QString Get();
    // Six upper-case hex pairs joined by "-", locally administered and unicast.
    static bool IsWellFormed(const QString &id);
};
