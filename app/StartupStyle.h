#pragma once

#include <QColor>
#include <QString>

class QApplication;

// The program's look: the dark style sheet, whose first colour (characters 20
// to 26) is also the button colour the whole palette is derived from.
class StartupStyle
{
public:
    static QColor PaletteColour(const QString &styleSheet);
    // Sets palette and style sheet from the file; false, changing nothing, when
    // it cannot be read.
    static bool Apply(QApplication &app, const QString &styleSheetFile);
};
