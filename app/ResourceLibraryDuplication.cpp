// "Duplicate": a second, independent resource entered beside the first.
#include "ResourceLibrary.h"

#include "HResourceDuplicate.h"

#include "resources/IHResourceFile.h"

void ResourceLibrary::DuplicateResource(QTreeWidget *tree, QTreeWidgetItem *entry)
{
    const QSharedPointer<Lumo::IHResourceFile> shown = RecordOf(entry);
    if (!shown)
        return;
    const QSharedPointer<Lumo::IHResourceFile> record = LoadResourceRecord(shown->fileDes);
    if (!record)
        return;
    const QString sourceId = record->id;
    Lumo::HResourceDuplicate().Duplicate(record);
    // An unchanged record is the source itself: a second entry would list its file twice.
    if (record->id != sourceId)
        InsertResourceItem(tree, record, entry);
}
