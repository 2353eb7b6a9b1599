#pragma once

#include <QColor>
#include <QSharedPointer>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
namespace Lumo {
class IHTreeListResourceView;
}

// Resource files on disk and a row factory for resource trees: the factory
// loads the record, keeps it in the row and fills the row the way a content
// kind's row filler does ("Video" or "Image" as type text).
namespace ResourceTreeFixtures {

// A PNG of `size` in one colour under `folder`; returns its path.
QString WriteImage(const QString &folder, const QString &name, const QColor &color, int width = 160,
                   int height = 90);
// Writes the resource file of a record; returns the file's path.
QString WriteResource(const QString &folder, const QString &name, const QString &resourceType,
                      const QString &thumbnail);
QSharedPointer<Lumo::IHTreeListResourceView> LoadRow(void *owner, QTreeWidget *tree, QTreeWidgetItem *item,
                                                     QString path);
// How many rows LoadRow filled since the process started.
int LoadRowCalls();

} // namespace ResourceTreeFixtures
