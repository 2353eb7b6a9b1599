/*
 * Acts in the destructor alone: a popup that is already hidden is left as it is, and the tree then
 * keeps its hovered entry too.
 */
#include "HoverPopupCloser.h"

#include "views/HResourcesTreeWidget.h"
#include "HShowResInfoDialogBase.h"

HoverPopupCloser::HoverPopupCloser(HShowResInfoDialogBase *popup, Lumo::HResourcesTreeWidget *tree,
                                   QTreeWidgetItem *item)
    : popup_(popup)
    , tree_(tree)
    , item_(item)
{
}

HoverPopupCloser::~HoverPopupCloser()
{
    if (!hide_ || !popup_ || popup_->isHidden())
        return;
    if (tree_ && item_)
        tree_->resetHoveredItem();
    popup_->close();
}
