#pragma once

#include "ZonekitGlobal.h"

#include <QStyledItemDelegate>

// Paints the cells of a drag-out table: decorations centred, and otherwise the
// standard cell without a focus frame, with the table's hover row or column.
class ZONEKIT_EXPORT StyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit StyledItemDelegate(QObject *parent = nullptr);
    ~StyledItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
