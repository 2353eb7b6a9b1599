#pragma once

#include "ZonekitGlobal.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;

namespace Lumo {
class HDigitalClockResourceFile;
}

// Paints a digital clock resource: a title, the date, the weekday, the time and
// the lunar day, on one line or one per line, each in its colour. It reads the
// bound record on every picture and never owns or saves it. Not thread-safe:
// each caller keeps its own painter and keeps the record still while it paints.
class ZONEKIT_EXPORT HDigitalClockRender : public QObject
{
    Q_OBJECT

public:
    HDigitalClockRender();
    explicit HDigitalClockRender(Lumo::HDigitalClockResourceFile *resource);
    ~HDigitalClockRender() override;

    // Binds (or rebinds) the record and builds the texts for now.
    void Init(Lumo::HDigitalClockResourceFile *resource);
    Lumo::HDigitalClockResourceFile *GetResourceFile();

    // The clock now; null when no element is shown.
    QPixmap GetPixmap();
    QSize GetPixmapSize();
    // The text's advance and the line height in the record's font as stored.
    QSize GetTextAreaSize(QString text);

    void SetText();
    // A date format index above 6 is written back into the record as 0.
    void SetDateStr();
    void SetWeekStr();
    void SetTimeStr();
    void SetCalendarStr();

private:
    struct Element;
    QList<Element> ShownElements(bool forPainting);
    bool TextsAreStale() const;
    void PaintSingleLine(QPainter &painter, const QList<Element> &elements);
    void PaintLines(QPainter &painter, const QList<Element> &elements, int pictureWidth);

    Lumo::HDigitalClockResourceFile *resource = nullptr;
    QDateTime stamp;
    QString titleText;
    QString weekText;
    QString dateText;
    QString timeText;
    QString calendarText;
    // The day the date, week and calendar texts were built for, and the
    // language switch they were translated after.
    QDate textsDate;
    int textsLanguage = -1;
};
