#pragma once

#include "views/IHTreeListResourceView.h"

namespace Lumo {

// The resource tree's row of a text resource: name, picture size and type; the
// text type icon stands for it.
class HTextItemTreeListWidgetPlugin : public IHTreeListResourceView
{
    Q_OBJECT

public:
    explicit HTextItemTreeListWidgetPlugin(QWidget *parent = nullptr);

    void OnInit(QTreeWidget *tree, QTreeWidgetItem *item, QSize cardSize, QSize thumbnailSize, QSize thirdSize,
                bool first) override;
};

} // namespace Lumo
