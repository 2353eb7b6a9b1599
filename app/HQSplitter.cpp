/*
 * Reports each splitter move as a full list of sizes and applies such lists when received.
 */
#include "HQSplitter.h"

HQSplitter::HQSplitter(QWidget *parent)
    : HQSplitter(Qt::Horizontal, parent)
{
}

HQSplitter::HQSplitter(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
{
    connect(this, &QSplitter::splitterMoved, this, &HQSplitter::SplitterMovedSlot);
}

void HQSplitter::HsplitterMovedSlot(QList<int> sizes)
{
    // setSizes does not emit splitterMoved, so two splitters connected to each other do not loop.
    setSizes(sizes);
}

void HQSplitter::SplitterMovedSlot(int, int)
{
    emit HsplitterMovedSignal(sizes());
}
