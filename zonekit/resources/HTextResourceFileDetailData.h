/*
 * Holds the options of a text record as public fields, each paired with a property of the same
 * name. Code can set a field directly or find it by name through Qt's property system. The fields
 * are independent: the class does not derive one from another, so whoever changes related fields
 * must keep them in step.
 */
#pragma once

#include "IHResourceFileDetailData.h"

#include <QColor>
#include <QFont>

namespace Lumo {

// Settings of a rich text.
class ZONEKIT_EXPORT HTextResourceFileDetailData : public IHResourceFileDetailData
{
    Q_OBJECT
    Q_PROPERTY(QString iconFile MEMBER iconFile)
    Q_PROPERTY(double holdTime MEMBER holdTime)
    Q_PROPERTY(bool noClearScreen MEMBER noClearScreen)
    Q_PROPERTY(QString codecFormat MEMBER codecFormat)
    Q_PROPERTY(int fontSize MEMBER fontSize)
    Q_PROPERTY(QString html MEMBER html)
    Q_PROPERTY(QFont selectedFont MEMBER selectedFont)
    Q_PROPERTY(QColor selectTextColor MEMBER selectTextColor)
    Q_PROPERTY(QColor selectBgColor MEMBER selectBgColor)
    Q_PROPERTY(bool selectBold MEMBER selectBold)
    Q_PROPERTY(bool selectItalic MEMBER selectItalic)
    Q_PROPERTY(bool selectUnderline MEMBER selectUnderline)
    Q_PROPERTY(bool antialias MEMBER antialias)
    Q_PROPERTY(int hAlign MEMBER hAlign)
    Q_PROPERTY(int vAlign MEMBER vAlign)
    Q_PROPERTY(bool isEmptyText MEMBER isEmptyText)
    Q_PROPERTY(bool fixAreaSize MEMBER fixAreaSize)
    Q_PROPERTY(int fixAreaWidth MEMBER fixAreaWidth)
    Q_PROPERTY(int fixAreaHeight MEMBER fixAreaHeight)
    Q_PROPERTY(int fixAreaLocation MEMBER fixAreaLocation)

public:
    HTextResourceFileDetailData();
    HTextResourceFileDetailData(const HTextResourceFileDetailData &other);
    HTextResourceFileDetailData(HTextResourceFileDetailData &&other);
    ~HTextResourceFileDetailData() override;
    HTextResourceFileDetailData &operator=(const HTextResourceFileDetailData &other);
    HTextResourceFileDetailData &operator=(HTextResourceFileDetailData &&other);
    operator QVariant() const override;

    QString iconFile;
    double holdTime = 0;
    bool noClearScreen = false;
    QString codecFormat;
    // Separate from the size inside selectedFont; setting one leaves the other as it was.
    int fontSize = 0;
    QString html;
    // Starts as the application's default font, so it can differ between machines until a value is
    // set.
    QFont selectedFont;
    QColor selectTextColor = QColor(Qt::white);
    // Black with alpha 0: code that drops the alpha would paint black.
    QColor selectBgColor = QColor(Qt::transparent);
    // Kept beside selectedFont, which has bold, italic and underline settings of its own.
    bool selectBold = false;
    bool selectItalic = false;
    bool selectUnderline = false;
    bool antialias = true;
    int hAlign = 0;
    // Starts at 1 while hAlign starts at 0, so a zero-filled record is not the same as a default
    // one.
    int vAlign = 1;
    // A stored flag, not computed from html here.
    bool isEmptyText = false;
    bool fixAreaSize = false;
    // Width and height start at 0, so switching fixAreaSize on does not by itself supply a size.
    int fixAreaWidth = 0;
    int fixAreaHeight = 0;
    int fixAreaLocation = 1;
};

} // namespace Lumo

// Placed outside the namespace with the full type name, as the macro specialises a Qt template.
Q_DECLARE_METATYPE(Lumo::HTextResourceFileDetailData)
