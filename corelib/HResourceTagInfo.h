#pragma once

#include "HResourceTag.h"

// The tags handed to a plug-in's create and edit dialogs.
class CORELIB_EXPORT HResourceTagInfo : public Lumo::HResourceTag
{
    Q_OBJECT

public:
    HResourceTagInfo();
};
