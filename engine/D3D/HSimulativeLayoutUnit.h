#pragma once

#include "HSimulativeUnit.h"

namespace Lumo {

// A simulated screen or sub-screen: a unit with the pixel layout of what it
// stands for (dot by dot, folding, unfolded size), kept in its record.
class STAGECORE_EXPORT HSimulativeLayoutUnit : public HSimulativeUnit
{
    Q_OBJECT

public:
    bool GetDotByDot() const;
    void SetDotByDot(bool on);
    bool GetFold() const;
    void SetFold(bool on);
    int GetFoldUnitHeight() const;
    void SetFoldUnitHeight(int height);
    int GetFoldUnitWidth() const;
    void SetFoldUnitWidth(int width);
    // The unfolded size in pixels.
    int GetWidth() const;
    void SetWidth(int width);
    int GetHeight() const;
    void SetHeight(int height);

protected:
    using HSimulativeUnit::HSimulativeUnit;
};

} // namespace Lumo
