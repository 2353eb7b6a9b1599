#pragma once

#include <QString>
#include <QStringList>

// The fixture plug-ins built beside the tests, and temporary plug-in folders
// holding copies of them.
namespace PluginFixtures {

// The built library of a fixture ("FixtureAlpha").
QString LibraryPath(const QString &fixture);
// A new empty folder under the test's temporary root.
QString NewPluginFolder();
// Copies a fixture into folder under fileName; returns the copy's path.
QString CopyInto(const QString &folder, const QString &fixture, const QString &fileName);
// Today's general log of Zonekit.
QString ZonekitLog();

} // namespace PluginFixtures
