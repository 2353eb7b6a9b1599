/*
 * Answers a small subset of WQL from rows that WmiProvider builds. ExecQuery checks the
 * connection, splits the query into properties and class, fetches the rows, trims them to the
 * selected properties and passes them to the callback in order.
 */
#include "sysinfo/CWmiHelper.h"

#include "HSystemFiles.h"
#include "sysinfo/WmiProvider.h"

#include <QDir>
#include <QRegularExpression>

bool CWmiHelper::Connect()
{
    // The namespace's classes come from the kernel's files: without them there is nothing to connect to.
    if (!connected_)
        connected_ = QDir(Lumo::HSystemFiles::SysRoot()).exists();
    return connected_;
}

void CWmiHelper::Disconnect()
{
    connected_ = false;
}

bool CWmiHelper::ExecQuery(const std::u16string &query, const Callback &callback)
{
    if (!connected_)
        return false;
    // One class name must end the query, so a WHERE clause makes it fail.
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s+(.+?)\\s+FROM\\s+(\\w+)\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = select.match(QString::fromStdU16String(query));
    if (!match.hasMatch())
        return false;
    std::optional<std::vector<Wmi::WmiObject>> rows = Wmi::WmiProvider::Rows(match.captured(2).toStdU16String());
    if (!rows)
        return false;
    const QString properties = match.captured(1).trimmed();
    // Stays empty for "*", which below means that rows keep all their properties.
    std::vector<std::u16string> selected;
    if (properties != QLatin1String("*"))
        for (const QString &property : properties.split(',', Qt::SkipEmptyParts))
            selected.push_back(property.trimmed().toStdU16String());
    uint64_t index = 0;
    for (Wmi::WmiObject &row : *rows) {
        if (!selected.empty())
            row.KeepOnly(selected);
        if (callback) {
            // Wraps a pointer into rows, so a callback must copy what it wants to keep.
            CWmiClassHelper object(&row);
            callback(index, object);
        }
        ++index;
    }
    return true;
}

bool CWmiHelper::QueryClass(const std::u16string &className, const Callback &callback)
{
    return ExecQuery(u"SELECT * FROM " + className, callback);
}
