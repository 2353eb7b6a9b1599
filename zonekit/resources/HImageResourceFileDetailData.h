#pragma once

#include "IHResourceFileDetailData.h"

namespace Lumo {

// Settings of an image.
class ZONEKIT_EXPORT HImageResourceFileDetailData : public IHResourceFileDetailData
{
    Q_OBJECT
    Q_PROPERTY(QString codecFormat MEMBER codecFormat)
    Q_PROPERTY(double holdTime MEMBER holdTime)
    Q_PROPERTY(bool noClearScreen MEMBER noClearScreen)
    Q_PROPERTY(int pluginSubType READ PluginSubType WRITE SetPluginSubType)
    Q_PROPERTY(QString optimizePath MEMBER optimizePath)

public:
    HImageResourceFileDetailData();
    HImageResourceFileDetailData(const HImageResourceFileDetailData &other);
    HImageResourceFileDetailData(HImageResourceFileDetailData &&other);
    ~HImageResourceFileDetailData() override;
    HImageResourceFileDetailData &operator=(const HImageResourceFileDetailData &other);
    HImageResourceFileDetailData &operator=(HImageResourceFileDetailData &&other);
    operator QVariant() const override;

    // Sub-kind: number of the plug-in item that made the resource.
    // Writing assigns even an unchanged value.
    int PluginSubType() const { return m_pluginSubType; }
    void SetPluginSubType(int subType) { m_pluginSubType = subType; }

    QString codecFormat;
    double holdTime = 0;
    bool noClearScreen = false;
    // An optimised copy of the image, shown instead of file when set.
    QString optimizePath;

private:
    int m_pluginSubType = 0;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HImageResourceFileDetailData)
