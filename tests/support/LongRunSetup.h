#pragma once

#include <QSize>
#include <QString>

namespace Lumo {
class HPluginRegistry;
}

// What the long runs of the playout window share (the soak and the plan-switch
// bench): folders of their own, the application folder under test, the text
// resource an operator writes, and a project with one screen on the second
// declared output.
namespace LongRunSetup {

// The settings, data, cache and runtime folders under root; the offscreen
// platform unless another is asked for. Before the application exists.
void UseFolders(const QString &root);

// LUMO_APP_DIR when set, else builtIn.
QString AppDir(const QString &builtIn);

// A new text, as the "Text" tool adds it: written in its dialog with that move
// effect, saved; the resource file, empty on failure.
QString TextFromDialog(Lumo::HPluginRegistry &plugins, const QString &text, int moveEffect);

// Saves a project whose one screen, of that size, shows on "\\.\DISPLAY9", and
// settings with the outputs' own threads; false (said on stderr) on failure.
bool SaveSecondOutputProject(const QString &projectFile, const QString &settingsFile, QSize screen);

} // namespace LongRunSetup
