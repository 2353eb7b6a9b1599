/*
 * Turns the text of an xrandr listing into a list of outputs, and that list into the arguments of
 * a second xrandr call, without running anything itself.
 */
#include "DisplaySwitchArguments.h"

#include <algorithm>

QList<XrandrOutput> ConnectedOutputs(const QString &query)
{
    QList<XrandrOutput> outputs;
    for (const QString &line : query.split('\n')) {
        // Mode lines under an output are indented; output lines are not.
        if (line.isEmpty() || line.at(0).isSpace())
            continue;
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        // Compares the whole word, so "disconnected" does not pass.
        if (words.size() >= 2 && words.at(1) == "connected")
            outputs.append({words.at(0), words.size() >= 3 && words.at(2) == "primary"});
    }
    return outputs;
}

QStringList DisplaySwitchArguments(const QString &mode, const QList<XrandrOutput> &outputs)
{
    if (outputs.isEmpty() || (mode != "/clone" && mode != "/extend"))
        return {};
    QList<XrandrOutput> ordered = outputs;
    // Moves the primary to the front and keeps the others in listing order.
    std::stable_partition(ordered.begin(), ordered.end(), [](const XrandrOutput &output) { return output.primary; });
    const QString first = ordered.first().name;
    QStringList arguments{"--output", first, "--auto"};
    for (int i = 1; i < ordered.size(); ++i) {
        const QString placement = mode == "/clone" ? "--same-as" : "--right-of";
        // With outputs A, B (primary) and C, "/extend" puts A right of B and C right of A, while
        // "/clone" ties both to B.
        const QString anchor = mode == "/clone" ? first : ordered.at(i - 1).name;
        arguments << "--output" << ordered.at(i).name << "--auto" << placement << anchor;
    }
    return arguments;
}
