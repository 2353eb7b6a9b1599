#pragma once

class HShowResInfoDialogBase;
class QTreeWidgetItem;

namespace Lumo {
class HResourcesTreeWidget;
}

// The hover handling's scope guard. The handling starts out deciding to hide
// the resource hover popup; unless it calls Keep() before it returns, by
// whatever path, the guard closes a visible popup, and the hovered tree first
// forgets its hovered entry (when tree and entry are known).
class HoverPopupCloser
{
public:
    HoverPopupCloser(HShowResInfoDialogBase *popup, Lumo::HResourcesTreeWidget *tree, QTreeWidgetItem *item);
    ~HoverPopupCloser();
    HoverPopupCloser(const HoverPopupCloser &) = delete;
    HoverPopupCloser &operator=(const HoverPopupCloser &) = delete;

    void Keep() { hide_ = false; }

private:
    HShowResInfoDialogBase *popup_;
    Lumo::HResourcesTreeWidget *tree_;
    QTreeWidgetItem *item_;
    bool hide_ = true;
};
