#pragma once

#include "ZonekitGlobal.h"

#include <QSize>
#include <QString>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace Lumo {

class IHResourceFile;

// Fills one row of a resource tree for one resource and hands the row and its
// thumbnail path back; it never shows itself. In OnInit a kind writes the name
// (column 1), the resolution (column 2) and its type text (column 3) into the
// item, stores the item and sets the thumbnail path.
class ZONEKIT_EXPORT IHTreeListResourceView : public QWidget
{
    Q_OBJECT

public:
    explicit IHTreeListResourceView(QWidget *parent = nullptr);
    ~IHTreeListResourceView() override;

    // Stores the record (not owned), then lets the kind fill the row.
    virtual void Init(IHResourceFile *resource, QTreeWidget *tree, QTreeWidgetItem *item, QSize size1,
                      QSize size2, QSize size3, bool flag);
    virtual void OnInit(QTreeWidget *tree, QTreeWidgetItem *item, QSize size1, QSize size2, QSize size3,
                        bool flag) = 0;
    // The row the kind filled; null when it filled none.
    virtual QTreeWidgetItem *GetTreeListWidget();
    // The image (or SVG icon) that stands for the row; empty when none was set.
    virtual QString GetThumbnail();

signals:
    // A kind reports a thumbnail that changed after Init.
    void setThumbnailSignal(QString thumbnail);

protected:
    IHResourceFile *m_resource = nullptr;
    QTreeWidgetItem *m_treeItem = nullptr;
    QString m_thumbnail;
};

} // namespace Lumo
