/*
 * Fills one resource tree row from an image record, making sure its thumbnail exists and
 * preferring the optimised copy's size over the source's.
 */
#include "HImgItemTreeListWidgetPlugin.h"

#include "HPictureFile.h"
#include "resources/HImageResourceFile.h"
#include "views/HResourceRowText.h"
#include "views/HThumbnailFile.h"

#include <QTreeWidgetItem>

namespace Lumo {

HImgItemTreeListWidgetPlugin::HImgItemTreeListWidgetPlugin(QWidget *parent)
    : IHTreeListResourceView(parent)
{
}

void HImgItemTreeListWidgetPlugin::OnInit(QTreeWidget *, QTreeWidgetItem *item, QSize, QSize thumbnailSize, QSize,
                                          bool)
{
    auto *record = dynamic_cast<HImageResourceFile *>(m_resource);
    if (!record || !item)
        return;
    item->setText(1, record->name);
    thumbnail_ = record->data.thumbnail;
    // On this result the row keeps its name but gets no size or type, and m_thumbnail and
    // m_treeItem are not set.
    if (HThumbnailFile::Ensure(record->data.file, thumbnail_, thumbnailSize) == HThumbnailFile::ZeroSize)
        return;
    HResourceRowText::FillSizeAndType(*item, *record);
    // An optimised copy plays in the source's place: the row shows its size.
    const QSize copySize =
        record->data.optimizePath.isEmpty() ? QSize() : HPictureFile::ShownSize(record->data.optimizePath);
    // This must follow FillSizeAndType to replace the size written there: a 4000 x 3000 source
    // with a 1920 x 1440 copy shows the latter. Without a copy the default QSize is invalid, and
    // the source's size stays.
    if (copySize.isValid())
        HResourceRowText::ShowSize(*item, copySize);
    m_thumbnail = record->data.thumbnail;
    m_treeItem = item;
}

} // namespace Lumo
