#pragma once

#include "ZonekitGlobal.h"

#include <QDialog>
#include <QPixmap>

namespace Lumo {
class IHResourceFile;
}
namespace Ui {
class HCreateImgCountDialog;
}

// Turns a count resource into a picture once a second: a dialog that is never
// shown, whose form lays out the fixed text, the day text and the time text on
// one line and on three, and is grabbed. It lives on the GUI thread; a tick may
// come from any thread and is carried there by a queued connection. It keeps a
// plain pointer to the record: the owner keeps the record alive, or calls
// Release (on the generator's thread) before it frees the record.
class ZONEKIT_EXPORT HCreateImgCountDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HCreateImgCountDialog(QWidget *parent = nullptr);
    ~HCreateImgCountDialog() override;

    // Binds the record (a count record) and applies its font, colours, fixed
    // text and which lines show. The flag has no effect.
    void Init(Lumo::IHResourceFile *resource, bool);
    // The tick, from any thread: one picture follows on the generator's thread.
    void TimerSecondChanged();
    // Forgets the record for good: later ticks do nothing. On the generator's thread.
    void Release();

signals:
    void UpdateImageDataSingal(const QPixmap &pixmap);
    void TimerSecondChangedSingal();

private slots:
    void TimerSecondChangedSlot();

private:
    void UpdateTime();
    QPixmap GetImage();

    Ui::HCreateImgCountDialog *ui;
    Lumo::IHResourceFile *resource = nullptr;
    bool released = false;
};
