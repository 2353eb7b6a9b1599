#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IStagelinkPlugin;
class LookSession;
class QString;
class QStringList;
class QWidget;

namespace Lumo {
class HPluginRegistry;
class IHResourceFile;
}

// A window with the resource cards of the given records in a row and a resource
// tree with their rows and icons below, each made by the record's plug-in as the
// main program makes them, saved to `fileName`. False when a record is missing.
namespace LookResourceViews {

using Entry = std::pair<IStagelinkPlugin *, std::unique_ptr<Lumo::IHResourceFile>>;

// Runs from the application folder and loads its plug-ins into `registry`: the
// plug-in of each type, in order; empty (and says so) when one is missing.
std::vector<IStagelinkPlugin *> LoadPlugins(Lumo::HPluginRegistry &registry, const QStringList &types);

// `ready`, when given, is waited for (20 s at most) before the capture: views
// that make their pictures on their own.
bool ShowAndSave(LookSession &look, std::vector<Entry> &entries, const QString &fileName,
                 const std::function<bool(QWidget &window)> &ready = {});

} // namespace LookResourceViews
