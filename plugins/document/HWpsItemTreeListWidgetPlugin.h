#pragma once

#include "views/IHTreeListResourceView.h"

namespace Lumo {

// The resource tree's row of an office document: name, resolution and the
// document's kind; its first page stands for it, or the kind's icon while there
// is no page picture.
class HWpsItemTreeListWidgetPlugin : public IHTreeListResourceView
{
    Q_OBJECT

public:
    explicit HWpsItemTreeListWidgetPlugin(QWidget *parent = nullptr);

    void OnInit(QTreeWidget *tree, QTreeWidgetItem *item, QSize cardSize, QSize thumbnailSize, QSize thirdSize,
                bool first) override;

    // The icon of a document sub-type (0 Word, 1 Excel, 2 PPT, 3 PDF); other
    // values get the weather icon.
    static QString TypeIcon(int subType);
};

} // namespace Lumo
