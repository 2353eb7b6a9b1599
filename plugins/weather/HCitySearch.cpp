/*
 * Builds the signed address of a city search and reads the XML that comes back. It sends nothing
 * itself, so the caller makes the request and passes the reply's body to ParseReply.
 */
#include "HCitySearch.h"

#include "generators/HWeatherServiceSettings.h"

#include <QCryptographicHash>
#include <QDomDocument>
#include <QMessageAuthenticationCode>
#include <QStringList>

namespace {

const char searchUrl[] = "http://%1/api/Weather/V3/SearchCityOnline?%2";

// The characters of a typed keyword that would end, split or re-encode its query item.
QByteArray QueryValue(const QString &keyword)
{
    QByteArray value = keyword.toUtf8();
    // The percent sign has to be replaced first; otherwise the "%26" written for "&" would itself
    // become "%2526".
    value.replace('%', "%25").replace('&', "%26").replace('#', "%23").replace('+', "%2B").replace('=', "%3D");
    return value;
}

QByteArray SortedItems(const QList<QPair<QByteArray, QByteArray>> &items)
{
    QList<QByteArray> written;
    for (const auto &item : items)
        written << item.first + "=" + item.second;
    std::sort(written.begin(), written.end());
    return written.join('&');
}

} // namespace

QUrl HCitySearch::RequestUrl(const Lumo::HWeatherServiceSettings &service, const QString &keyword,
                             const QString &installationId, qint64 timestamp)
{
    const QList<QPair<QByteArray, QByteArray>> typed = {
        {"cityName", keyword.toUtf8()},
        {"fuzzyQuery", "true"},
        {"ak", service.clientId.toUtf8()},
        {"id", installationId.toUtf8()},
        {"timestamp", QByteArray::number(timestamp)},
    };
    QList<QPair<QByteArray, QByteArray>> sent = typed;
    // Relies on cityName being the first item of the list. For "A&B" the address carries "A%26B"
    // while the signature covers "A&B".
    sent[0].second = QueryValue(keyword);
    const QByteArray query = SortedItems(sent) + "&sign=" + Sign(SortedItems(typed), service.signingKey);
    // The two-argument arg fills both places in one pass, so a "%26" in the query is not taken for
    // a placeholder. Tolerant mode encodes what is left, such as spaces.
    return QUrl(QString(searchUrl).arg(service.host, QString::fromUtf8(query)), QUrl::TolerantMode);
}

QByteArray HCitySearch::Sign(const QByteArray &message, const QString &signingKey)
{
    return QMessageAuthenticationCode::hash(message, signingKey.toUtf8(), QCryptographicHash::Md5).toBase64();
}

QList<CityEntry> HCitySearch::ParseReply(const QByteArray &body)
{
    QDomDocument document;
    if (!document.setContent(body))
        return {};
    const QDomElement root = document.documentElement();
    if (root.tagName() != "cityList")
        return {};
    QList<CityEntry> entries;
    for (QDomElement city = root.firstChildElement("city"); !city.isNull(); city = city.nextSiblingElement("city")) {
        const QString name = city.attribute("name");
        // "China/Beijing/Haidian" gives the name "Haidian" and the region "China/Beijing". Without
        // a slash the index is -1, so the whole text is the name and the region stays empty.
        const int slash = name.lastIndexOf('/');
        entries.append({city.attribute("id"), name.mid(slash + 1), slash < 0 ? QString() : name.left(slash)});
    }
    return entries;
}
