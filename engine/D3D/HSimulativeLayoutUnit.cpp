/*
 * Accessors over the unit's record, which is the one place these values are kept, so a change made
 * through the record shows here too. The setters store what they are given, without a range check,
 * and do nothing further.
 */
#include "HSimulativeLayoutUnit.h"

namespace Lumo {

bool HSimulativeLayoutUnit::GetDotByDot() const { return Record().dotByDot; }
void HSimulativeLayoutUnit::SetDotByDot(bool on) { Record().dotByDot = on; }
bool HSimulativeLayoutUnit::GetFold() const { return Record().fold; }
void HSimulativeLayoutUnit::SetFold(bool on) { Record().fold = on; }
int HSimulativeLayoutUnit::GetFoldUnitHeight() const { return Record().foldUnitHeight; }
void HSimulativeLayoutUnit::SetFoldUnitHeight(int height) { Record().foldUnitHeight = height; }
int HSimulativeLayoutUnit::GetFoldUnitWidth() const { return Record().foldUnitWidth; }
void HSimulativeLayoutUnit::SetFoldUnitWidth(int width) { Record().foldUnitWidth = width; }
// This is the record's pixelWidth, not the width the unit takes up on the canvas.
int HSimulativeLayoutUnit::GetWidth() const { return Record().pixelWidth; }
void HSimulativeLayoutUnit::SetWidth(int width) { Record().pixelWidth = width; }
int HSimulativeLayoutUnit::GetHeight() const { return Record().pixelHeight; }
void HSimulativeLayoutUnit::SetHeight(int height) { Record().pixelHeight = height; }

} // namespace Lumo
