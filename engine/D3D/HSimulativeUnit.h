#pragma once

#include "HSimulativeStateModel.h"
#include "StagecoreGlobal.h"
#include "area/IHD3DAreaUnit.h"

#include <QString>

namespace Lumo {

// What the units that stand for a simulated screen, sub-screen or area share:
// they draw no content of their own, own an HSimulativeStateModel as their
// state record, and carry its layout properties through area-state updates.
// Every accessor works on that record.
class STAGECORE_EXPORT HSimulativeUnit : public IHD3DAreaUnit
{
    Q_OBJECT

public:
    QString GetName() const;
    // Only the record; the title is drawn anew by the next area-state update.
    void SetName(QString name);
    bool GetHideName() const;
    void SetHideName(bool hide);
    bool GetVisible() const;
    void SetVisible(bool visible);

    // Copies the layout properties of a simulated record (never the primary
    // flag), shows the title exactly when the name is not hidden, then applies
    // geometry, lock, selection and play state as every unit does.
    void UpdateAreaState(IHAreaStateModel *newState, IHAreaStateModel *restore) override;

protected:
    // Which layout properties an area-state update copies besides kind, hide
    // name, visible, name and owner id.
    enum class Carried { NameOnly, Layout, LayoutAndEdid };

    HSimulativeUnit(int id, const char *name, int kind, Carried carried);

    // The unit's own record, which it has from construction on.
    HSimulativeStateModel &Record() const;

private:
    const Carried carried;
};

} // namespace Lumo
