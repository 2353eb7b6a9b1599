#pragma once

#include "views/IHTreeListResourceView.h"

namespace Lumo {

// The resource tree's row of an image resource: name, resolution and type; its
// thumbnail, made on demand, stands for it.
class HImgItemTreeListWidgetPlugin : public IHTreeListResourceView
{
    Q_OBJECT

public:
    explicit HImgItemTreeListWidgetPlugin(QWidget *parent = nullptr);

    void OnInit(QTreeWidget *tree, QTreeWidgetItem *item, QSize cardSize, QSize thumbnailSize, QSize thirdSize,
                bool first) override;

private:
    QString thumbnail_;
};

} // namespace Lumo
