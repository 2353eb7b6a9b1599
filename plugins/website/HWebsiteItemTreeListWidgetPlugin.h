#pragma once

#include "views/IHTreeListResourceView.h"

namespace Lumo {

// The resource tree's row of a website: name, page size and type, with the
// page's snapshot as its thumbnail.
class HWebsiteItemTreeListWidgetPlugin : public IHTreeListResourceView
{
    Q_OBJECT

public:
    explicit HWebsiteItemTreeListWidgetPlugin(QWidget *parent = nullptr);

    void OnInit(QTreeWidget *tree, QTreeWidgetItem *item, QSize cardSize, QSize thumbnailSize, QSize thirdSize,
                bool first) override;
};

} // namespace Lumo
