#pragma once

#include <QString>

// The interface language of a start, from config.ini ("GlobalInfo"). The first
// start takes the installer's choice and records it; "zh_CN" when there is none.
class StartupLanguage
{
public:
    // An unreadable config.ini counts as a first start.
    static QString Read(const QString &configIniPath, const QString &installerFile);
    // The installer's code: "2052" is "zh_CN", "1033" is "en", anything else none.
    static QString FromInstallerCode(const QString &code);
    // The first line of the installer's file beside the program; empty when missing.
    static QString InstallerCode(const QString &installerFile);
};
