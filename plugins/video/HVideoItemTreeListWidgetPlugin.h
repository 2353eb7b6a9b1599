#pragma once

#include "views/IHTreeListResourceView.h"

class HVideoFrameCut;

namespace Lumo {

class HVideoResourceFile;

// The resource tree row of a video resource: name, resolution and kind text in
// columns 1 to 3, and a thumbnail cut from a video file that has none yet,
// announced through setThumbnailSignal once its file exists.
class HVideoItemTreeListWidgetPlugin : public IHTreeListResourceView
{
    Q_OBJECT

public:
    explicit HVideoItemTreeListWidgetPlugin(QWidget *parent = nullptr);

    void OnInit(QTreeWidget *tree, QTreeWidgetItem *item, QSize size1, QSize size2, QSize cutSize,
                bool flag) override;

public slots:
    void GenerateVideoCut();
    void TimeroutSlot();

private:
    QString KindText(int subType) const;

    QString thumbnailPath_;
    HVideoFrameCut *cut_;
    HVideoResourceFile *videoResource_ = nullptr;
    QSize cutSize_;
};

} // namespace Lumo
