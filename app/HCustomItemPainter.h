#pragma once

#include <QStyledItemDelegate>

// An item delegate whose editors cover exactly their item's rectangle.
class HCustomItemPainter : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit HCustomItemPainter(QObject *parent = nullptr);

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};
