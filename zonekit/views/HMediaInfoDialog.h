#pragma once

#include "HFfmpegHelper.h"
#include "ZonekitGlobal.h"

#include <QDialog>
#include <QSize>

#include <optional>
#include <utility>
#include <vector>

class QDialogButtonBox;
class QLabel;

namespace Lumo {
class IHResourceFile;
}

// The properties of a media resource: name, location, duration, encoding,
// resolution and size. A record without codec or width, or whose codec is
// unknown (its last probe timed out), is probed; what the kind keeps of the
// probe stays in the record in memory, never saved. Each kind's dialog names
// itself and its title.
class ZONEKIT_EXPORT HMediaInfoDialog : public QDialog
{
    Q_OBJECT

public:
    // Fills the labels from the record (not owned), whose kind detail holds `codecFormat`.
    void InitResourceInfo(Lumo::IHResourceFile *record, QString *codecFormat);
    // The title and captions in the current language.
    void RetranslateUi();

protected:
    // kindClass: the kind's dialog class, its object name and translation context;
    // title: the source text of the window title; size: the dialog's fixed size.
    HMediaInfoDialog(const QMetaObject &kindClass, const char *title, QWidget *parent,
                     QSize size = QSize(566, 291));

    // What the probe found of the record's file, or nothing when it may not be
    // probed. The base asks the media probe and, for a size it found none of,
    // the image reader.
    virtual std::optional<Lumo::MediaInfo> Probe(const QString &file);
    // Keeps what the probe found in the record (in memory): codec and duration.
    virtual void KeepProbed(const Lumo::MediaInfo &info);
    // The location as shown and as its tool tip.
    virtual QString ShownLocation(const QString &file) const;

    Lumo::IHResourceFile *record_ = nullptr;
    QString *codecFormat_ = nullptr;

private slots:
    void on_buttonBox_accepted();
    void on_pushButtonOk_clicked();

private:
    void SetupUi(const char *title);
    QString Tr(const char *text) const;
    QLabel *AddRow(const char *layout, const char *captionName, const char *caption, const char *valueName,
                   int topMargin, int bottomMargin);
    void ReadMediaInfo(const QString &path);
    void ShowResolution(int width, int height);

    void ShowStoredMedia();

    const char *context_;
    const char *title_;
    std::vector<std::pair<QLabel *, const char *>> captions_;
    QLabel *labelName = nullptr;
    QLabel *labelLocation = nullptr;
    QLabel *labelDuration = nullptr;
    QLabel *labelCodec = nullptr;
    QLabel *labelResolution = nullptr;
    QLabel *labelTakeupSpace = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
