/*
 * Reads the style sheet once and uses it twice: a slice at a fixed position gives the palette's
 * colour, then the whole text is set on the application.
 */
#include "StartupStyle.h"

#include <QApplication>
#include <QFile>
#include <QPalette>

namespace {
constexpr int ColourAt = 20;
constexpr int ColourLength = 7; // "#" and six hexadecimal digits
}

QColor StartupStyle::PaletteColour(const QString &styleSheet)
{
    return QColor(styleSheet.mid(ColourAt, ColourLength));
}

bool StartupStyle::Apply(QApplication &app, const QString &styleSheetFile)
{
    QFile file(styleSheetFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString styleSheet = QString::fromLatin1(file.readAll());
    app.setPalette(QPalette(PaletteColour(styleSheet)));
    app.setStyleSheet(styleSheet);
    return true;
}
