#include "IPluginRegisterInfo.h"

#include "IPluginRegisterInfoItem.h"

IPluginRegisterInfo::~IPluginRegisterInfo()
{
    qDeleteAll(items);
    items.clear();
}
