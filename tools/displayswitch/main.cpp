// DisplaySwitch /clone | /extend: shows the desktop on every connected output,
// either the same picture everywhere or one desktop across them all.
#include "DisplaySwitchArguments.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

namespace {

constexpr int XrandrTimeoutMs = 15000;

// Runs xrandr with `arguments`; its standard output, or nothing when it failed.
bool RunXrandr(const QStringList &arguments, QString *output)
{
    QProcess xrandr;
    xrandr.start("xrandr", arguments);
    if (!xrandr.waitForFinished(XrandrTimeoutMs) || xrandr.exitStatus() != QProcess::NormalExit ||
        xrandr.exitCode() != 0) {
        QTextStream(stderr) << "DisplaySwitch: xrandr " << arguments.join(' ') << " failed: "
                            << (xrandr.error() == QProcess::UnknownError ? QString::fromLocal8Bit(xrandr.readAllStandardError())
                                                                          : xrandr.errorString())
                            << '\n';
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(xrandr.readAllStandardOutput());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString mode = arguments.value(1);
    if (arguments.size() != 2 || (mode != "/clone" && mode != "/extend")) {
        QTextStream(stderr) << "usage: DisplaySwitch /clone | /extend\n";
        return 2;
    }
    QString query;
    if (!RunXrandr({"--query"}, &query))
        return 1;
    const QStringList switchArguments = DisplaySwitchArguments(mode, ConnectedOutputs(query));
    if (switchArguments.isEmpty()) {
        QTextStream(stderr) << "DisplaySwitch: no connected output\n";
        return 1;
    }
    return RunXrandr(switchArguments, nullptr) ? 0 : 1;
}
