#pragma once

#include "ZonekitGlobal.h"

#include <QList>
#include <QString>

struct IPluginRegisterInfoItem;

// What a plug-in is called and which sub-kinds it can add. Owns its items, so it
// is never copied.
class ZONEKIT_EXPORT IPluginRegisterInfo
{
public:
    IPluginRegisterInfo() = default;
    virtual ~IPluginRegisterInfo();

    // The registered name; resources carry it as their pluginType.
    QString name = QStringLiteral("unkown");
    QList<IPluginRegisterInfoItem *> items;

private:
    Q_DISABLE_COPY(IPluginRegisterInfo)
};
