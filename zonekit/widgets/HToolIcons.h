#pragma once

#include "ZonekitGlobal.h"

#include <QIcon>

class QAbstractButton;

// The edit dialogs' tool pictures, drawn in the tools' light grey: letters for the
// character styles, line sketches for the alignments.
class ZONEKIT_EXPORT HToolIcons
{
public:
    // The "B", "I" and "U" letters on the three character-style buttons.
    static void ShowStyleLetters(QAbstractButton *bold, QAbstractButton *italic, QAbstractButton *underline);
    static QIcon Letter(const QString &letter, bool bold, bool italic, bool underline);
    // Horizontal: lines of a paragraph set left, centre or right. Vertical: a bar at
    // the top, middle or bottom of a frame.
    static QIcon Alignment(Qt::Alignment alignment);
    static QIcon ClearBackground();
    static QPixmap TextColor();
    static QPixmap BackgroundColor();

private:
    static QPixmap Canvas();
    static QPixmap LetterPixmap(const QString &letter, int pixelSize, bool bold, bool italic, bool underline);
};
