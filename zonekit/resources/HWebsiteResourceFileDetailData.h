/*
 * Adds the web page fields to the shared detail and exposes each as a Qt property, through which
 * the generic JSON reader and writer reach it.
 */
#pragma once

#include "IHResourceFileDetailData.h"

namespace Lumo {

// Settings of a web page.
class ZONEKIT_EXPORT HWebsiteResourceFileDetailData : public IHResourceFileDetailData
{
    Q_OBJECT
    Q_PROPERTY(QString webSiteUrlStr MEMBER webSiteUrlStr)
    Q_PROPERTY(QString faviconName MEMBER faviconName)
    Q_PROPERTY(QString codecFormat MEMBER codecFormat)
    Q_PROPERTY(double holdTime MEMBER holdTime)
    Q_PROPERTY(bool noClearScreen MEMBER noClearScreen)

public:
    HWebsiteResourceFileDetailData();
    HWebsiteResourceFileDetailData(const HWebsiteResourceFileDetailData &other);
    HWebsiteResourceFileDetailData(HWebsiteResourceFileDetailData &&other);
    ~HWebsiteResourceFileDetailData() override;
    HWebsiteResourceFileDetailData &operator=(const HWebsiteResourceFileDetailData &other);
    HWebsiteResourceFileDetailData &operator=(HWebsiteResourceFileDetailData &&other);
    operator QVariant() const override;

    QString webSiteUrlStr = QStringLiteral("https://www.example.com");
    // File name of the site's icon.
    QString faviconName = QStringLiteral("");
    // Null until assigned, and the JSON writer leaves never-set strings out, so a fresh detail
    // produces no such key.
    QString codecFormat;
    double holdTime = 0;
    bool noClearScreen = false;
};

} // namespace Lumo

// Has to stand outside the namespace with the full type name; QVariant::fromValue depends on it.
Q_DECLARE_METATYPE(Lumo::HWebsiteResourceFileDetailData)
