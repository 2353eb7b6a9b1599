/*
 * Picks the interface language from the configuration, or on a first start from the code in the
 * installer's file, which is then stored.
 */
#include "StartupLanguage.h"

#include "HConfigHelper.h"

#include <QFile>

namespace {
const char Group[] = "GlobalInfo";
}

QString StartupLanguage::Read(const QString &configIniPath, const QString &installerFile)
{
    Lumo::HConfigHelper config(configIniPath);
    QString language;
    if (config.Get(Group, "FirstRun").toString().isEmpty()) {
        config.Set(Group, "FirstRun", "false");
        language = FromInstallerCode(InstallerCode(installerFile));
        // An empty result is stored as it is; later starts read it back and reach the same default
        // below.
        config.Set(Group, "selectedLanguage", language);
    } else {
        language = config.Get(Group, "selectedLanguage").toString();
    }
    return language.isEmpty() ? QStringLiteral("zh_CN") : language;
}

QString StartupLanguage::FromInstallerCode(const QString &code)
{
    if (code == "2052")
        return QStringLiteral("zh_CN");
    if (code == "1033")
        return QStringLiteral("en");
    return QString();
}

QString StartupLanguage::InstallerCode(const QString &installerFile)
{
    QFile file(installerFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // Trimming drops the line end, without which "1033\n" would not match "1033".
    return QString::fromUtf8(file.readLine()).trimmed();
}
