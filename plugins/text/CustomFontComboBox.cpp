/*
 * Fills a combo box with the installed font families, putting first those that share their name
 * with a font file in the program's folder.
 */
#include "CustomFontComboBox.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QStandardPaths>

CustomFontComboBox::CustomFontComboBox(QWidget *parent)
    : QComboBox(parent)
{
    LoadFonts();
}

QString CustomFontComboBox::FontFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/outputpath/Font";
}

QStringList CustomFontComboBox::OrderedFamilies(const QStringList &installed, const QString &folder)
{
    QStringList rest = installed;
    QStringList ordered;
    const QStringList files = QDir(folder).entryList({"*.ttf", "*.TTF", "*.ttc"});
    for (const QString &file : files) {
        const QString family = QFileInfo(file).completeBaseName();
        // One call both tests that the family is installed and takes it out of the rest, so a
        // second file of the same name adds nothing.
        if (rest.removeOne(family))
            ordered.append(family);
    }
    return ordered + rest;
}

void CustomFontComboBox::LoadFonts()
{
    clear();
    addItems(OrderedFamilies(QFontDatabase().families(), FontFolder()));
}

void CustomFontComboBox::SetCurrentFont(const QFont &font)
{
    // A family that is not listed gives -1, which clears the selection.
    setCurrentIndex(findText(font.family(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}
