#pragma once

class HShowResInfoDialogBase;
class QTreeWidgetItem;

namespace Lumo {
class HResourcesTreeWidget;
}

// Closes the resource hover popup when the hover handling leaves, by whatever
// path, once that handling has armed it: the hovered tree forgets its hovered
// entry (when tree and entry are known) and the popup closes.
class HoverPopupCloser
{
public:
    HoverPopupCloser(HShowResInfoDialogBase *popup, Lumo::HResourcesTreeWidget *tree, QTreeWidgetItem *item);
    ~HoverPopupCloser();
    HoverPopupCloser(const HoverPopupCloser &) = delete;
    HoverPopupCloser &operator=(const HoverPopupCloser &) = delete;

    void Arm() { armed_ = true; }

private:
    HShowResInfoDialogBase *popup_;
    Lumo::HResourcesTreeWidget *tree_;
    QTreeWidgetItem *item_;
    bool armed_ = false;
};
