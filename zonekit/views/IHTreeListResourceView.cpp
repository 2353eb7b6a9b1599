/*
 * Keeps the record, lets the kind's OnInit fill the row, and then returns whatever row and
 * thumbnail path the kind left in the protected fields.
 */
#include "IHTreeListResourceView.h"

namespace Lumo {

IHTreeListResourceView::IHTreeListResourceView(QWidget *parent)
    : QWidget(parent)
{
}

IHTreeListResourceView::~IHTreeListResourceView() = default;

void IHTreeListResourceView::Init(IHResourceFile *resource, QTreeWidget *tree, QTreeWidgetItem *item,
                                  QSize size1, QSize size2, QSize size3, bool flag)
{
    // Set before OnInit so that the kind can already read the record there.
    m_resource = resource;
    OnInit(tree, item, size1, size2, size3, flag);
}

QTreeWidgetItem *IHTreeListResourceView::GetTreeListWidget()
{
    return m_treeItem;
}

QString IHTreeListResourceView::GetThumbnail()
{
    return m_thumbnail;
}

} // namespace Lumo
