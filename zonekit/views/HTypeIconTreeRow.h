#pragma once

#include "IHTreeListResourceView.h"

namespace Lumo {

// The resource tree's row of a kind whose thumbnail is its type icon (clocks,
// count, weather): name, "width*height" and the translated type; a stored
// thumbnail that exists gives way to the type icon, a missing one is kept.
class ZONEKIT_EXPORT HTypeIconTreeRow : public IHTreeListResourceView
{
    Q_OBJECT

public:
    void OnInit(QTreeWidget *tree, QTreeWidgetItem *item, QSize size1, QSize size2, QSize size3,
                bool first) override;

protected:
    HTypeIconTreeRow(const QString &typeIcon, QWidget *parent);

private:
    QString typeIcon_;
};

} // namespace Lumo
