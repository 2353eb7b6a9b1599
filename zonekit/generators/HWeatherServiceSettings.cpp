/*
 * Reads the weather service settings key by key from two configuration files and reports the first
 * one still empty for either the weather request or the city search.
 */
#include "HWeatherServiceSettings.h"

#include <HConfigHelper.h>
#include <HTools.h>

#include <QCoreApplication>
#include <QStringList>

namespace Lumo {

namespace {

const char Group[] = "Weather";

// Both lists must have the same length and order. Their order decides which name is reported when
// several values are empty.
QString FirstEmpty(const QStringList &names, const QStringList &values)
{
    for (int i = 0; i < names.size(); ++i) {
        if (values[i].isEmpty())
            return names[i];
    }
    return {};
}

} // namespace

HWeatherServiceSettings HWeatherServiceSettings::Read()
{
    const HConfigHelper user(HTools::AppConfigLocation() + "/configer/config.ini");
    const HConfigHelper shipped(QCoreApplication::applicationDirPath() + "/weather-service.ini");
    const auto value = [&](const char *key) {
        // Presence decides, not content: a blank user entry still hides the shipped value and then
        // counts as missing.
        const HConfigHelper &source = user.Contains(Group, key) ? user : shipped;
        return source.Get(Group, key).toString().trimmed();
    };
    HWeatherServiceSettings settings;
    settings.host = value("host");
    settings.requestKey = value("requestKey");
    settings.clientId = value("clientId");
    settings.signingKey = value("signingKey");
    return settings;
}

QString HWeatherServiceSettings::MissingForWeather() const
{
    return FirstEmpty({"host", "requestKey"}, {host, requestKey});
}

QString HWeatherServiceSettings::MissingForCitySearch() const
{
    return FirstEmpty({"host", "clientId", "signingKey"}, {host, clientId, signingKey});
}

} // namespace Lumo
