#pragma once

#include "ZonekitGlobal.h"

#include <QString>

namespace Lumo {

// Where the weather service is and the keys it shares with this program. Each
// value comes from the per-user "configer/config.ini", group "Weather", and,
// when the key is not there at all, from "weather-service.ini" beside the
// program, which ships the service's values. No value is ever logged.
struct ZONEKIT_EXPORT HWeatherServiceSettings {
    // "host": the service's host name or address, with ":port" when not 80.
    QString host;
    // "requestKey": the key the weather request is signed with.
    QString requestKey;
    // "clientId": names this program to the city search.
    QString clientId;
    // "signingKey": the key the city search is signed with.
    QString signingKey;

    static HWeatherServiceSettings Read();
    // The name of the first of host and requestKey that is empty; empty when both are set.
    QString MissingForWeather() const;
    // The name of the first of host, clientId and signingKey that is empty; empty when all are set.
    QString MissingForCitySearch() const;
};

} // namespace Lumo
