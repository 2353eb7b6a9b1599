#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One connected output as `xrandr --query` lists it.
struct XrandrOutput
{
    QString name;
    bool primary = false;
};

// The connected outputs of an `xrandr --query` listing, in its order.
QList<XrandrOutput> ConnectedOutputs(const QString &query);

// The xrandr arguments for "/clone" (every other output shows the primary one,
// or the first when none is primary) or "/extend" (the primary first, each
// further output to the right of the one before). Empty for another mode or
// when no output is connected.
QStringList DisplaySwitchArguments(const QString &mode, const QList<XrandrOutput> &outputs);
