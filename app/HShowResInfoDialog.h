#pragma once

#include "HShowResInfoDialogBase.h"

#include <memory>

class QLabel;

namespace Ui {
class HShowResInfoDialog;
}

namespace Lumo {
class HImageResourceFile;
class HVideoResourceFile;
}

// The properties of one resource (name, resolution, duration, file size, file
// location, encoding) as far as its kind has them: the modal "Properties"
// dialog, or the frameless hover popup beside the pointer. It only displays;
// a probed video's media information stays in the held record, never saved.
class HShowResInfoDialog : public HShowResInfoDialogBase
{
    Q_OBJECT

public:
    HShowResInfoDialog(bool popup, QWidget *parent);
    ~HShowResInfoDialog() override;

    void SetResourceFile(const QSharedPointer<Lumo::IHResourceFile> &record) override;
    // 20 pixels to the right of pos; wide enough for the longest value once shown.
    void ShowAt(const QPoint &pos) override;
    void RetranslateUi() override;

    // The text in at most three lines that each fit the label; a longer text
    // ends its third line in "...".
    static QString BreakIntoLines(const QLabel &label, const QString &text);

private:
    void MakePopup();
    // The title bar's "Properties", in the language of the moment.
    void ShowTitle();
    void HideOptionalRows();
    void ShowVideo(Lumo::HVideoResourceFile &video);
    void ShowImage(const Lumo::HImageResourceFile &image);
    void ShowLocation(const QString &file);
    // Gives the row's labels their laid-out widths now, also before the first show,
    // so that lines are broken at the width they will have.
    void LayOutRow(QWidget *row);
    void ShowName();
    void ShowResolution();
    int MinimumWidth() const;

    std::unique_ptr<Ui::HShowResInfoDialog> ui;
    QSharedPointer<Lumo::IHResourceFile> record_;
};
