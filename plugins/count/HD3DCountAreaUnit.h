#pragma once

#include "area/HPictureHandOff.h"
#include "area/IHD3DAreaUnit.h"

#include <QPixmap>

class HCreateImgCountDialog;

namespace Lumo {

// The area of a count resource. The engine's second makes the count generator
// paint on the GUI thread; its picture comes back through a queued connection
// and the texture thread uploads it. One generator serves every start of the
// unit, with exactly one connection.
//
// Threads: the GUI thread makes the unit and the generator, ticks and receives
// the pictures; the texture thread only uploads. The unit may be destroyed on
// another thread: the generator is then unbound on the GUI thread before the
// record goes.
class HD3DCountAreaUnit : public IHD3DAreaUnit
{
    Q_OBJECT

public:
    HD3DCountAreaUnit(int areaId, const char *lmprPath);
    // Stops the texture thread, unbinds the generator and hands it to deleteLater.
    ~HD3DCountAreaUnit() override;

    bool SingleResource() override;
    // Makes the generator on the first call, binds it to the record, connects it
    // once and asks for the first picture.
    bool Initializing() override;
    void TimerSecondChanging() override;
    // The settings dialog on the record: 1 once the accepted copy is saved and
    // assigned, -1 otherwise, 0 without a record.
    int Edit() override;

protected:
    void UpdateTextrueThreadRunning() override;
    // No more pictures arrive; the texture thread wakes and ends.
    void UpdateTextrueThreadClosing() override;

private slots:
    void UpdateImageDataSlot(const QPixmap &pixmap);

private:
    HCreateImgCountDialog *generator = nullptr;
    HPictureHandOff pictures;
};

} // namespace Lumo
