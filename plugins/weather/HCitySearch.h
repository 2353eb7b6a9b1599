#pragma once

#include "CityEntry.h"

#include <QList>
#include <QUrl>

namespace Lumo {
struct HWeatherServiceSettings;
}

// The online city search of the weather service: a GET whose query items are
// sorted and signed with HMAC-MD5 under the signing key, and its XML reply.
class HCitySearch
{
public:
    // "http://<host>/api/Weather/V3/SearchCityOnline?" with the items ak,
    // cityName, fuzzyQuery, id and timestamp, then sign. The keyword goes out
    // as typed; its characters that would end or split its query item are
    // percent-encoded, and the signature is made over the text as typed.
    static QUrl RequestUrl(const Lumo::HWeatherServiceSettings &service, const QString &keyword,
                           const QString &installationId, qint64 timestamp);
    // The signature of the sorted items: Base64 of their HMAC-MD5.
    static QByteArray Sign(const QByteArray &message, const QString &signingKey);
    // The cities of the reply's "cityList", in document order; none when the
    // body is not such a document.
    static QList<CityEntry> ParseReply(const QByteArray &body);
};
