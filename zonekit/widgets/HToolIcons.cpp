/*
 * Draws the tool pictures at run time instead of loading image files. Each drawing starts from the
 * transparent square of Canvas and uses the one Ink colour; the letter icons and the text colour
 * picture share LetterPixmap. Nothing is cached, so each call paints anew.
 */
#include "HToolIcons.h"

#include <QAbstractButton>
#include <QPainter>

namespace {

const QColor Ink(196, 200, 203);
const int Side = 16;

} // namespace

QPixmap HToolIcons::Canvas()
{
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap HToolIcons::LetterPixmap(const QString &letter, int pixelSize, bool bold, bool italic, bool underline)
{
    QPixmap pixmap = Canvas();
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // No family is set, so the application's font is used; a size in pixels keeps the letter
    // fitting the canvas at any screen DPI.
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    painter.setFont(font);
    painter.setPen(Ink);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, letter);
    return pixmap;
}

QIcon HToolIcons::Letter(const QString &letter, bool bold, bool italic, bool underline)
{
    return QIcon(LetterPixmap(letter, 13, bold, italic, underline));
}

QIcon HToolIcons::Alignment(Qt::Alignment alignment)
{
    QPixmap pixmap = Canvas();
    QPainter painter(&pixmap);
    // Horizontal flags win when both kinds are given. The vertical sketch is drawn only without
    // them.
    if (alignment & Qt::AlignHorizontal_Mask) {
        const int widths[] = {14, 9, 14, 9};
        for (int i = 0; i < 4; ++i) {
            const int w = widths[i];
            // A 9-pixel line starts at 1, 3 or 6 for left, centre or right; a 14-pixel line starts
            // at 1 in all three cases.
            const int x = alignment & Qt::AlignHCenter ? (Side - w) / 2 : alignment & Qt::AlignRight ? Side - 1 - w : 1;
            painter.fillRect(x, 2 + i * 4, w, 2, Ink);
        }
        return QIcon(pixmap);
    }
    painter.setPen(Ink);
    painter.drawRect(1, 1, Side - 3, Side - 3);
    // The bar is 2 pixels high, so 7 puts it on rows 7 and 8, the middle of 16.
    const int y = alignment & Qt::AlignVCenter ? 7 : alignment & Qt::AlignBottom ? 11 : 3;
    painter.fillRect(4, y, Side - 8, 2, Ink);
    return QIcon(pixmap);
}

QIcon HToolIcons::ClearBackground()
{
    QPixmap pixmap = Canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Ink, 1.5));
    painter.drawRect(QRectF(2.5, 2.5, 11, 11));
    // Runs between two corners of the frame, as 2.5 + 11 = 13.5.
    painter.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
    return QIcon(pixmap);
}

QPixmap HToolIcons::TextColor()
{
    return LetterPixmap(QStringLiteral("A"), 15, true, false, false);
}

QPixmap HToolIcons::BackgroundColor()
{
    QPixmap pixmap = Canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Ink, 1.5));
    // The low alpha lets the button behind show through the fill.
    painter.setBrush(QColor(Ink.red(), Ink.green(), Ink.blue(), 90));
    painter.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    return pixmap;
}

void HToolIcons::ShowStyleLetters(QAbstractButton *bold, QAbstractButton *italic, QAbstractButton *underline)
{
    bold->setIcon(Letter(QStringLiteral("B"), true, false, false));
    italic->setIcon(Letter(QStringLiteral("I"), false, true, false));
    underline->setIcon(Letter(QStringLiteral("U"), false, false, true));
}
