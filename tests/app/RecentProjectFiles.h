#pragma once

#include <QColor>
#include <QString>

// Files that recent-project tests start from, under the test's temporary folder.
namespace RecentProjectFiles {
// A path under the temporary folder, its folder made.
QString TempPath(const QString &name);
// A PNG of one colour.
QString WritePicture(const QString &name, const QColor &colour);
// A resource file as the content kinds write it: `kind` is its plug-in type,
// `thumbnail` its detail thumbnail.
QString WriteResource(const QString &name, const QString &kind, const QString &thumbnail);
}
