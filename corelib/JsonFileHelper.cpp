/*
 * Reads JSON files whole, takes out or changes a few values and, in the editing methods, writes
 * the entire document back. Reads go through ReadDocument, whose result tells missing, unreadable
 * and malformed files apart; ReadProjectsJsonFile passes that result on, while the other readers
 * turn a failure into an empty value or false. Edits are made on the parsed tree in memory, so a
 * failed read or parse ends before the file is touched. No state is kept between calls.
 */
#include "JsonFileHelper.h"

#include "HFileWriter.h"
#include "HLogger.h"
#include "HProjectsInfo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace Lumo {

namespace {

HFileResult ReadDocument(const QString &path, QJsonDocument *document)
{
    QFile file(path);
    if (!file.exists())
        return HFileResult::NotFound;
    if (!file.open(QIODevice::ReadOnly))
        return HFileResult::Unreadable;
    QJsonParseError error;
    *document = QJsonDocument::fromJson(file.readAll(), &error);
    return error.error == QJsonParseError::NoError ? HFileResult::Ok : HFileResult::NotJson;
}

// Replacements run one after another, each on the result of those before it. The file goes before
// the id because a path may contain the id: with a1 -> b2 and /p/a1.lmp -> /q/b2.lmp, replacing
// the id first would leave /p/b2.lmp, which the file pair no longer finds.
QString Replaced(QString text, const QList<PlanRenameMode> &modes)
{
    for (const PlanRenameMode &mode : modes) {
        const QPair<QString, QString> pairs[] = {
            {mode.oldFile, mode.newFile}, {mode.oldThumbnail, mode.newThumbnail}, {mode.oldId, mode.newId}};
        for (const auto &pair : pairs) {
            // An empty old text would insert the new one between every character.
            if (!pair.first.isEmpty())
                text.replace(pair.first, pair.second, Qt::CaseSensitive);
        }
    }
    return text;
}

// Walks arrays and objects recursively and rebuilds them with the strings replaced. Object keys
// stay as they are, and numbers, booleans and null come back unchanged.
QJsonValue Replaced(const QJsonValue &value, const QList<PlanRenameMode> &modes)
{
    if (value.isString())
        return Replaced(value.toString(), modes);
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(Replaced(item, modes));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = Replaced(it.value(), modes);
        return object;
    }
    return value;
}

} // namespace

QList<HLanguageInfo> JsonFileHelper::GetLanguageListFromFile(const QString &path)
{
    QList<HLanguageInfo> languages;
    QJsonDocument document;
    if (ReadDocument(path, &document) != HFileResult::Ok)
        return languages;
    // A root that is no object, or a missing list, gives an empty array here, so the result is
    // just empty.
    for (const QJsonValue &value : document.object().value("languageList").toArray()) {
        const QJsonObject entry = value.toObject();
        const QString code = entry.value("language").toString();
        if (!code.isEmpty())
            languages.append(HLanguageInfo{code, entry.value("name").toString()});
    }
    return languages;
}

HFileResult JsonFileHelper::ReadProjectsJsonFile(const QString &path, HProjectsInfo *info)
{
    QJsonDocument document;
    const HFileResult result = ReadDocument(path, &document);
    if (result != HFileResult::Ok)
        return result;
    // Valid JSON with an array at its root is refused too. Up to here info is untouched, so a
    // failed read leaves the caller's data alone.
    if (!document.isObject())
        return HFileResult::NotJson;
    // Unlike the write below, this needs a non-null info.
    info->FromJsonObject(document.object());
    return HFileResult::Ok;
}

bool JsonFileHelper::WriteProjectsInfoJsonFile(const QString &path, HProjectsInfo *info)
{
    return info && info->Save(path);
}

QString JsonFileHelper::GetImageVideThumbnailFilename(const QString &lmprPath)
{
    QJsonDocument document;
    if (ReadDocument(lmprPath, &document) != HFileResult::Ok)
        return QString();
    // Read as JSON: the resource records live in Zonekit, above this library.
    const QJsonObject record = document.object();
    const QString kind = record.value("pluginType").toString();
    if (kind != QLatin1String("image") && kind != QLatin1String("video"))
        return QString();
    return record.value("data").toObject().value("thumbnail").toString();
}

bool JsonFileHelper::ReplaceFileSpecifiedString(const QString &file, const QList<PlanRenameMode> &modes)
{
    QJsonDocument document;
    if (ReadDocument(file, &document) != HFileResult::Ok)
        return false;
    // The root may be an array or an object; wrapping it in a value lets one recursive call handle
    // both, and its kind is kept for writing.
    const QJsonValue root = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    const QJsonValue replaced = Replaced(root, modes);
    const QJsonDocument result = replaced.isArray() ? QJsonDocument(replaced.toArray()) : QJsonDocument(replaced.toObject());
    return HFileWriter::WriteWhole(file, result.toJson(QJsonDocument::Indented));
}

bool JsonFileHelper::RenameDetailPlan(const QString &planFile, const QString &name)
{
    QJsonDocument document;
    const HFileResult read = ReadDocument(planFile, &document);
    if (read != HFileResult::Ok || !document.isObject()) {
        HLogger::Instance()->log(HLogLevel::Warning, "Plan file {} keeps its old name: it is missing or no JSON object",
                                 planFile.toStdString());
        return false;
    }
    QJsonObject plan = document.object();
    // Overwrites an existing name or adds the key if there is none.
    plan.insert(QStringLiteral("name"), name);
    if (HFileWriter::WriteWhole(planFile, QJsonDocument(plan).toJson(QJsonDocument::Indented)))
        return true;
    HLogger::Instance()->log(HLogLevel::Warning, "Plan file {} keeps its old name: it cannot be written",
                             planFile.toStdString());
    return false;
}

} // namespace Lumo
