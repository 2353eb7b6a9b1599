#pragma once

#include <QComboBox>

class QFont;

// The font list of the text dialog: families with a font file in the program's
// font folder come first, each once, then every other installed family.
class CustomFontComboBox : public QComboBox
{
public:
    explicit CustomFontComboBox(QWidget *parent = nullptr);

    void LoadFonts();
    void SetCurrentFont(const QFont &font);

    // "/outputpath/Font" under the per-user application data folder.
    static QString FontFolder();
    // The installed families, those named by a file of the folder first.
    static QStringList OrderedFamilies(const QStringList &installed, const QString &folder);
};
