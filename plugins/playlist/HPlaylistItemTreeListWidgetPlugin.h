#pragma once

#include "views/IHTreeListResourceView.h"

namespace Lumo {

// The resource tree row of a playlist: name, resolution, kind, and the
// composite icon when the playlist has a thumbnail.
class HPlaylistItemTreeListWidgetPlugin : public IHTreeListResourceView
{
    Q_OBJECT

public:
    explicit HPlaylistItemTreeListWidgetPlugin(QWidget *parent = nullptr);

    // An existing thumbnail becomes the composite icon's path, in the record in memory only.
    void OnInit(QTreeWidget *tree, QTreeWidgetItem *item, QSize size1, QSize size2, QSize size3, bool flag) override;
};

} // namespace Lumo
