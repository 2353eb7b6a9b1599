#pragma once

#include "ZonekitGlobal.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;

namespace Lumo {
class IHResourceFile;
}

// The properties of a picture or document resource: name, location, duration,
// encoding, resolution and size. A record without codec or width is probed; the
// probe's codec and duration stay in the record in memory, never saved. Each
// kind's dialog names itself and its title.
class ZONEKIT_EXPORT HMediaInfoDialog : public QDialog
{
    Q_OBJECT

public:
    // Fills the labels from the record (not owned), whose kind detail holds `codecFormat`.
    void InitResourceInfo(Lumo::IHResourceFile *record, QString *codecFormat);

protected:
    // kindClass: the kind's dialog class, its object name and translation context;
    // title: the source text of the window title.
    HMediaInfoDialog(const QMetaObject &kindClass, const char *title, QWidget *parent);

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

    const char *context_;
    Lumo::IHResourceFile *record_ = nullptr;
    QString *codecFormat_ = nullptr;
    QLabel *labelName = nullptr;
    QLabel *labelLocation = nullptr;
    QLabel *labelDuration = nullptr;
    QLabel *labelCodec = nullptr;
    QLabel *labelResolution = nullptr;
    QLabel *labelTakeupSpace = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
