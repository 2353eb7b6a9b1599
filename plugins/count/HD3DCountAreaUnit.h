#pragma once

#include "area/HGeneratedAreaUnit.h"
#include "generators/HCreateImgCountDialog.h"

namespace Lumo {

// The area of a count resource. The engine's second makes the count generator
// paint on the GUI thread; the texture thread uploads each picture it sends.
class HD3DCountAreaUnit : public HGeneratedAreaUnit<HCreateImgCountDialog>
{
    Q_OBJECT

public:
    HD3DCountAreaUnit(int areaId, const char *lmprPath);
    // Ends the texture threads while the whole unit still exists: they call its functions.
    ~HD3DCountAreaUnit() override;

    // Makes the generator on the first call, binds it to the record, connects it
    // once and asks for the first picture.
    bool Initializing() override;
    void TimerSecondChanging() override;
    // The settings dialog on the record: 1 once the accepted copy is saved and
    // assigned, -1 otherwise, 0 without a record.
    int Edit() override;
};

} // namespace Lumo
