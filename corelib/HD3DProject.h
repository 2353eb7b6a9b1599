#pragma once

#include "HCompositeResManager.h"
#include "HInputSourceResManager.h"
#include "HPlanList.h"
#include "HPlanTimingSettingItem.h"
#include "HProjectBaseInfo.h"
#include "HResourceManager.h"
#include "HResourceTag.h"
#include "HSimulativeArea.h"
#include "HSimulativeScreen.h"

#include <QSharedPointer>

namespace Lumo {

// A project (".lmpp"): base information, plans, the three resource libraries,
// timed plan switches and the simulated screen model. Keys it does not know
// pass through a load and save unchanged. Copies are independent, libraries
// included.
class CORELIB_EXPORT HD3DProject : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(Lumo::HProjectBaseInfo projectBaseInfo MEMBER projectBaseInfo)
    Q_PROPERTY(qint32 zoomStep MEMBER zoomStep)
    Q_PROPERTY(qint32 screenZoomStep MEMBER screenZoomStep)

public:
    HD3DProject();
    HD3DProject(const HD3DProject &other);
    HD3DProject &operator=(const HD3DProject &other);

    QJsonObject SerializeToObj() const override;
    bool FromJsonObject(const QJsonObject &json) override;
    operator QVariant() const override;

    HProjectBaseInfo projectBaseInfo;
    qint32 zoomStep = 3;                      // zoom index of the playout canvas
    qint32 screenZoomStep = 3;                // zoom index of the screen manager's preview
    QList<HPlanList> planList;
    QSharedPointer<HResourceManager> resourceManager;
    QSharedPointer<HInputSourceResManager> inputSourceResManager;
    QSharedPointer<HCompositeResManager> compositeResManager;
    QList<HResourceTag> resourceTags;
    QList<HPlanTimingSettingItem> planTimingList;
    QList<HSimulativeScreen> screens;         // display ports bound to a display
    QList<HSimulativeSubScreen> subScreens;
    QList<HSimulativeScreen> unboundScreens;  // display ports not bound to a display
    QList<HSimulativeArea> areas;             // regions of the canvas that outputs show
    QList<HSimulativeArea> mappingAreas;      // where each of `areas` lands, paired by index
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HD3DProject)
