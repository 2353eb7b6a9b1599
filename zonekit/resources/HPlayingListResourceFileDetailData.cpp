/*
 * Saves and reads a playlist's settings together with its entries. The base class handles its
 * share first in both directions, then the entries are added or rebuilt here. Reading also derives
 * files from the entries, so the two lists match by index afterwards.
 */
#include "HPlayingListResourceFileDetailData.h"

#include <QJsonArray>

namespace Lumo {

namespace {

[[maybe_unused]] const int registered =
    HQObjectBase::RegisterRecordType<HPlayingListResourceFileDetailData>("HPlayingListResourceFileDetailData");

// Shared by writing and reading, so both use the same key; changing it would leave the entries of
// saved playlists unread.
const QString fileItemsKey = QStringLiteral("fileItems");

} // namespace

HPlayingListResourceFileDetailData::HPlayingListResourceFileDetailData() = default;
HPlayingListResourceFileDetailData::HPlayingListResourceFileDetailData(const HPlayingListResourceFileDetailData &other) = default;
HPlayingListResourceFileDetailData::HPlayingListResourceFileDetailData(HPlayingListResourceFileDetailData &&other) = default;
HPlayingListResourceFileDetailData::~HPlayingListResourceFileDetailData() = default;
HPlayingListResourceFileDetailData &HPlayingListResourceFileDetailData::operator=(const HPlayingListResourceFileDetailData &other) = default;
HPlayingListResourceFileDetailData &HPlayingListResourceFileDetailData::operator=(HPlayingListResourceFileDetailData &&other) = default;

QJsonObject HPlayingListResourceFileDetailData::SerializeToObj() const
{
    QJsonObject json = IHResourceFileDetailData::SerializeToObj();
    QJsonArray items;
    for (const HPlayingListResourceFileItem &item : fileItems)
        items.append(item.SerializeToObj());
    // Inserted even when the playlist is empty, as an empty array.
    json.insert(fileItemsKey, items);
    return json;
}

bool HPlayingListResourceFileDetailData::FromJsonObject(const QJsonObject &json)
{
    // Cleared before the base class reads, so a failed read does not leave the previous entries
    // behind.
    fileItems.clear();
    files.clear();
    if (!IHResourceFileDetailData::FromJsonObject(json))
        return false;
    // A stored "files" is ignored: the entries alone decide it, so it never grows.
    files.clear();
    // A missing or non-array value gives an empty array, so such a playlist reads as having no
    // entries.
    for (const QJsonValue &element : json.value(fileItemsKey).toArray()) {
        HPlayingListResourceFileItem item;
        item.FromJsonObject(element.toObject());
        fileItems.append(item);
        // Appended in step with fileItems: entries for a and b give files a, b, with files[1]
        // belonging to fileItems[1].
        files.append(item.file);
    }
    return true;
}

HPlayingListResourceFileDetailData::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
