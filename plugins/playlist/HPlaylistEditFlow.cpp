#include "HPlaylistEditFlow.h"

#include "resources/HPlayingListResourceFile.h"

namespace {

const int Accepted = 1;

// The editor may change these; a list always plays its entries as they are.
void DescribeAcceptedList(Lumo::HPlayingListResourceFile &record, const QString &file)
{
    Lumo::HPlayingListResourceFileDetailData &detail = record.data;
    detail.url = '"' + file + '"';
    // Never null: a null text is left out of the stored record, and "Add" gives none.
    detail.file = file.isNull() ? QStringLiteral("") : file;
    detail.effectInt = 0;
    detail.effects = QStringLiteral("default");
    detail.moveSpeed = 5;
    detail.holdTime = 0;
    detail.noClearScreen = false;
}

} // namespace

Lumo::HPlayingListResourceFile *HPlaylistEditFlow::Create(std::unique_ptr<Lumo::HPlayingListResourceFile> record,
                                                          const QString &file, const Editor &editor)
{
    if (!record || editor(*record) != Accepted)
        return nullptr;
    DescribeAcceptedList(*record, file);
    return record.release();
}

int HPlaylistEditFlow::Edit(Lumo::IHResourceFile *record, const Editor &editor)
{
    auto *list = dynamic_cast<Lumo::HPlayingListResourceFile *>(record);
    if (!list)
        return 0;
    if (editor(*list) != Accepted)
        return -1;
    return list->Save(list->fileDes) ? 1 : -1;
}
