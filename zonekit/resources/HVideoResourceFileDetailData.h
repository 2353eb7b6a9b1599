#pragma once

#include "IHResourceFileDetailData.h"

namespace Lumo {

// Settings of a video file, network stream, desktop or capture device.
class ZONEKIT_EXPORT HVideoResourceFileDetailData : public IHResourceFileDetailData
{
    Q_OBJECT
    Q_PROPERTY(QString iconFile MEMBER iconFile)
    Q_PROPERTY(double holdTime MEMBER holdTime)
    Q_PROPERTY(bool noClearScreen MEMBER noClearScreen)
    Q_PROPERTY(QString codecFormat MEMBER codecFormat)
    Q_PROPERTY(bool enableVideoDecoder MEMBER enableVideoDecoder)
    Q_PROPERTY(bool hardwareAcceleration MEMBER hardwareAcceleration)
    Q_PROPERTY(bool noSettingVideoDecoder MEMBER noSettingVideoDecoder)
    Q_PROPERTY(bool autoVideoDecoder MEMBER autoVideoDecoder)
    Q_PROPERTY(bool desktopMediaD3D MEMBER desktopMediaD3D)
    Q_PROPERTY(int pluginSubType READ PluginSubType WRITE SetPluginSubType)

public:
    HVideoResourceFileDetailData();
    HVideoResourceFileDetailData(const HVideoResourceFileDetailData &other);
    HVideoResourceFileDetailData(HVideoResourceFileDetailData &&other);
    ~HVideoResourceFileDetailData() override;
    HVideoResourceFileDetailData &operator=(const HVideoResourceFileDetailData &other);
    HVideoResourceFileDetailData &operator=(HVideoResourceFileDetailData &&other);
    operator QVariant() const override;

    // Sub-kind: 0 video file, 1 network media, 2 desktop media, 3 collecting device.
    // Writing assigns even an unchanged value.
    int PluginSubType() const { return m_pluginSubType; }
    void SetPluginSubType(int subType) { m_pluginSubType = subType; }

    QString iconFile;
    double holdTime = 0;
    bool noClearScreen = false;
    QString codecFormat;
    bool enableVideoDecoder = false;
    bool hardwareAcceleration = true;
    bool noSettingVideoDecoder = true;
    bool autoVideoDecoder = false;
    // Capture the desktop through Direct3D.
    bool desktopMediaD3D = false;
    // Copied with the record, never saved.
    bool sessionFlag = false;

private:
    int m_pluginSubType = 0;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HVideoResourceFileDetailData)
