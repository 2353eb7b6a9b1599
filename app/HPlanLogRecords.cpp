#include "HPlanLogRecords.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace {

// Off unless asked for: a range of days can hold many records.
Q_LOGGING_CATEGORY(planLogTrace, "lumo.planlog", QtInfoMsg)

const QString OperationTag = QStringLiteral("[operation]");
const QString BeginPlay = QStringLiteral("begin");
const QString EndPlay = QStringLiteral("end");
const QString FailPlay = QStringLiteral("fail");
constexpr int StampLength = 19;

int SecondOfDay(const QTime &time)
{
    return time.msecsSinceStartOfDay() / 1000;
}

bool PassesTimeFilter(const QString &stamp, const HPlanLogRecords::Filter &filter)
{
    const QDate date = QDate::fromString(stamp.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(stamp.mid(10), QStringLiteral(" hh:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return true;
    if (date < filter.firstDay || date > filter.lastDay)
        return false;
    if (filter.allDay)
        return true;
    if (!filter.startTime.isValid() || !filter.stopTime.isValid())
        return false;
    const int second = SecondOfDay(time);
    return SecondOfDay(filter.startTime) <= second && second <= SecondOfDay(filter.stopTime);
}

// The offset that ends the bracketed stamp, as in "2024-05-01 10:00:00:123456789 +02:00".
QString UtcOffset(const QString &bracketed)
{
    static const QRegularExpression offset(QStringLiteral(" ([+-]\\d\\d:\\d\\d)$"));
    const QRegularExpressionMatch match = offset.match(bracketed);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The JSON text of a line: after the first "]" that follows the time stamp's "]".
QString JsonText(const QString &line, int stampEnd)
{
    const QString rest = line.mid(stampEnd + 1);
    const int tagEnd = rest.indexOf(']');
    return tagEnd < 0 ? rest : rest.mid(tagEnd + 1);
}

} // namespace

HPlanLogRecords::HPlanLogRecords(const QString &folder)
    : folder(folder)
{
}

QString HPlanLogRecords::DayFilePath(const QDate &day) const
{
    return QDir(folder).filePath("Lumo_" + day.toString(QStringLiteral("yyyy-MM-dd")) + ".txt");
}

void HPlanLogRecords::ReadDay(const QDate &day, const Filter &filter)
{
    ReadFiles(day, day, filter);
}

void HPlanLogRecords::ReadRange(const Filter &filter)
{
    ReadFiles(filter.firstDay, filter.lastDay, filter);
}

// Files written before the logger named each file by its own day hold a day's
// lines up to 23:59 in the file of the day before; the date filter keeps the
// lines of the days asked for. A missing day opens no file and is skipped.
void HPlanLogRecords::ReadFiles(const QDate &firstDay, const QDate &lastDay, const Filter &filter)
{
    records.clear();
    const qint64 days = firstDay.daysTo(lastDay);
    if (days < 0)
        return;
    for (qint64 offset = -1; offset <= days; ++offset)
        ReadFile(DayFilePath(firstDay.addDays(offset)), filter);
}

// Each record that no earlier "begin" took gives one row. Its partner is the
// next record of the same id: a later one can only have been taken by an
// earlier record of that id, which would have taken the nearer one first.
void HPlanLogRecords::PairRecords()
{
    playRows.clear();
    QVector<int> next(records.size(), -1);
    QHash<QString, int> following;
    for (int i = records.size() - 1; i >= 0; --i) {
        next[i] = following.value(records[i].id, -1);
        following.insert(records[i].id, i);
    }
    const bool withOffsets = MixedOffsets();
    auto shown = [withOffsets](const Record &record) {
        return withOffsets && !record.offset.isEmpty() ? record.time + ' ' + record.offset : record.time;
    };
    QVector<bool> consumed(records.size(), false);
    for (int i = 0; i < records.size(); ++i) {
        if (consumed[i])
            continue;
        const Record &a = records[i];
        qCDebug(planLogTrace) << "programStartIndfo === " << a.time << a.objectType << a.play << a.id << a.name;
        const int b = next[i];
        const int failure = a.play == FailPlay ? i : (a.play == BeginPlay && IsPlay(b, FailPlay) ? b : -1);
        if (failure >= 0) {
            // The end that follows a failed load closes that attempt, not a
            // play. A failure whose begin the filter left out gives no row.
            if (a.play == BeginPlay)
                playRows.append({shown(a), QString(), a.id, a.name, true});
            consumed[failure] = true;
            if (IsPlay(next[failure], EndPlay))
                consumed[next[failure]] = true;
        } else if (a.play != BeginPlay) {
            playRows.append({QString(), shown(a), a.id, a.name});
        } else if (IsPlay(b, EndPlay)) {
            playRows.append({shown(a), shown(records[b]), a.id, a.name});
            consumed[b] = true;
        } else {
            playRows.append({shown(a), QString(), a.id, a.name});
        }
    }
    CountPlays();
}

QStringList HPlanLogRecords::PlayedIds() const
{
    QStringList ids;
    for (const PlayRow &row : playRows)
        if (!row.failed && !ids.contains(row.id))
            ids.append(row.id);
    return ids;
}

std::optional<HPlanLogRecords::Record> HPlanLogRecords::ParseLine(const QString &line, const Filter &filter)
{
    if (!line.contains(OperationTag))
        return std::nullopt;
    const int stampStart = line.indexOf('[');
    const int stampEnd = line.indexOf(']');
    if (stampStart < 0 || stampEnd < 0)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(JsonText(line, stampEnd).toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QString objectType = object.value("objectType").toString();
    if (objectType != QLatin1String("program"))
        return std::nullopt;
    const QJsonObject data = object.value("data").toObject();
    const QString play = data.value("play").toString();
    const QString id = data.value("id").toString();
    const QString name = data.value("name").toString();
    if ((play != BeginPlay && play != EndPlay && play != FailPlay) || id.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QString stamp = line.mid(stampStart + 1, StampLength);
    if (!PassesTimeFilter(stamp, filter) || (!filter.keyword.isEmpty() && !name.contains(filter.keyword, Qt::CaseSensitive)))
        return std::nullopt;
    return Record{stamp, UtcOffset(line.mid(stampStart + 1, stampEnd - stampStart - 1)), objectType, play, id, name};
}

void HPlanLogRecords::ReadFile(const QString &path, const Filter &filter)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd())
        if (const std::optional<Record> record = ParseLine(QString::fromUtf8(file.readLine()), filter))
            records.append(*record);
}

bool HPlanLogRecords::IsPlay(int index, const QString &play) const
{
    return index >= 0 && records[index].play == play;
}

bool HPlanLogRecords::MixedOffsets() const
{
    QString seen;
    for (const Record &record : records) {
        if (record.offset.isEmpty())
            continue;
        if (!seen.isEmpty() && record.offset != seen)
            return true;
        seen = record.offset;
    }
    return false;
}

void HPlanLogRecords::CountPlays()
{
    playCountPerId.clear();
    namePerId.clear();
    for (const PlayRow &row : playRows) {
        if (row.failed)
            continue;
        ++playCountPerId[row.id];
        namePerId.insert(row.id, row.name);
    }
}
