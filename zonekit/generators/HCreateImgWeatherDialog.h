#pragma once

#include "HWeatherServiceSettings.h"
#include "ZonekitGlobal.h"

#include <QDateTime>
#include <QDialog>
#include <QNetworkRequest>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

class QDomElement;
class QLayout;
class QNetworkAccessManager;
class QNetworkReply;
namespace Lumo {
class IHResourceFile;
class HWeatherResourceFile;
}
namespace Ui {
class HCreateImgWeatherDialog;
}

// Keeps the weather values of one weather record current and turns them into a
// picture: a dialog that is never shown. It asks the weather service for the
// record's city, on its own refresh timer with a back-off, reads the service's
// clock and XML reply into the record, and after every evaluated reply emits a
// picture of the selected weather lines, one line or one under another.
//
// Everything runs on the thread that owns it, the GUI thread. It keeps a plain
// pointer to the record: the owner keeps the record alive, or calls Release (on
// the generator's thread) before it frees the record.
class ZONEKIT_EXPORT HCreateImgWeatherDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HCreateImgWeatherDialog(QWidget *parent = nullptr);
    ~HCreateImgWeatherDialog() override;

    // Binds the record (a weather record), starts the refresh timer, asks for
    // the city's weather at once and applies the record's font, colours and
    // selected lines. Called again when the record's settings change. The
    // flag has no effect.
    void Init(Lumo::IHResourceFile *resource, bool);
    // Asks for a request, at most once in two hours unless Init asked.
    void SendUpdateWeb();
    // Sends the request and makes its reply the current one; the one before is dropped.
    void RequestData(QNetworkRequest request);
    // The attribute as a decimal integer; -1000 for a null element, a missing
    // attribute or one that is not a decimal integer.
    int XmlAttributeToInt(QDomElement &element, QString name);
    // Stops the refresh timer and further requests; a reply under way is still read.
    void StopUpdateData();
    // Forgets the record for good: stops as StopUpdateData, drops the reply
    // under way unread, and makes the refresh check, the request and the
    // evaluation do nothing. On the generator's thread.
    void Release();
    // Writes the current texts into the labels and grabs the selected
    // arrangement; an error picture for a network or data error, a null
    // picture before the first full reply since Init.
    QPixmap GetImage();

protected:
    // A language switch paints the picture shown again in the new language.
    void changeEvent(QEvent *event) override;

signals:
    void UpdateWeb();
    void UpdateImageDataSingal(const QPixmap &pixmap);

public slots:
    // The refresh check of the timer: asks again when there has been no good
    // reply yet, or when the data is old by the service's clock, the last
    // request failed or the city's date changed. A reply that has stalled is
    // abandoned as a network error.
    void CountNum();
    // Builds the signed request for the record's city and sends it.
    void SelectWebSource();
    // Reads a finished reply into the record and emits the picture.
    void CallAnalyze(QNetworkReply *t_web_data);

private:
    static QString WeatherText(int code);
    static QString WindText(int direction);
    static QString AirText(int level);
    Lumo::HWeatherResourceFile *Weather() const;
    // A reply under way that may still come; a stalled one is aborted first.
    bool WaitingForReply();
    void ReadReply(QNetworkReply *reply);
    bool ReadObservationTime(const QDomElement &root);
    void ReadValues(const QDomElement &root);
    void EndEvaluation();
    void ApplyFormSettings();
    QPixmap ErrorPicture(const QString &text);
    QWidget *Arrangement() const;
    QPixmap GrabWhole(QWidget *widget);
    QStringList WeatherLines() const;
    QList<QLayout *> MultiLineRows() const;
    void DeleteRowsOutOfTheLayout();

    Ui::HCreateImgWeatherDialog *ui;
    Lumo::IHResourceFile *resource = nullptr;
    Lumo::HWeatherServiceSettings service;
    QNetworkAccessManager *network = nullptr;
    QDateTime requestStamp;
    QPointer<QNetworkReply> currentReply;
    // When the current reply's request went out, on the monotonic clock.
    qint64 requestSentNs = 0;
    // A child named "refreshTimer", so that its interval can be read.
    QTimer refreshTimer{this};
    int requestCounter = 0;
    bool hasData = false;
    bool forceUpdate = false;
    bool released = false;
};
