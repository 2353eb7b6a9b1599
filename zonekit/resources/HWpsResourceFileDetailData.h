/*
 * Extends the shared detail with office document settings; the sub-kind sits behind a getter and
 * setter, while the other added fields are plain MEMBER properties.
 */
#pragma once

#include "IHResourceFileDetailData.h"

namespace Lumo {

// Settings of an office document shown as page images.
class ZONEKIT_EXPORT HWpsResourceFileDetailData : public IHResourceFileDetailData
{
    Q_OBJECT
    Q_PROPERTY(QString codecFormat MEMBER codecFormat)
    Q_PROPERTY(double holdTime MEMBER holdTime)
    Q_PROPERTY(bool noClearScreen MEMBER noClearScreen)
    Q_PROPERTY(int pluginSubType READ PluginSubType WRITE SetPluginSubType)

public:
    HWpsResourceFileDetailData();
    HWpsResourceFileDetailData(const HWpsResourceFileDetailData &other);
    HWpsResourceFileDetailData(HWpsResourceFileDetailData &&other);
    ~HWpsResourceFileDetailData() override;
    HWpsResourceFileDetailData &operator=(const HWpsResourceFileDetailData &other);
    HWpsResourceFileDetailData &operator=(HWpsResourceFileDetailData &&other);
    operator QVariant() const override;

    // Sub-kind: 0 Word, 1 Excel, 2 PPT, 3 PDF.
    // Writing assigns even an unchanged value.
    int PluginSubType() const { return m_pluginSubType; }
    // Stored without a range check, so the caller has to keep to 0 to 3.
    void SetPluginSubType(int subType) { m_pluginSubType = subType; }

    // Null by default, so the JSON writer omits it until a value is set.
    QString codecFormat;
    double holdTime = 0;
    bool noClearScreen = false;

private:
    // A new detail counts as Word until the setter or a loaded file says otherwise.
    int m_pluginSubType = 0;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HWpsResourceFileDetailData)
