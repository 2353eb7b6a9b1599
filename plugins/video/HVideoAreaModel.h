#pragma once

#include "HQObjectBase.h"

namespace Lumo {

// A video area's own data in the program file: its volume, as {"volume": n}.
class HVideoAreaModel : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(int volume MEMBER volume)

public:
    HVideoAreaModel() = default;
    HVideoAreaModel(const HVideoAreaModel &other);

    int volume = -1; // -1: not given
};

} // namespace Lumo
