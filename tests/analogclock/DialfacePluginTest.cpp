// Dialface as the hosts see it: built, copied into a plug-in folder and loaded through the registry.
#include "PaintedKindChecks.h"

#include <HFontSubstitution.h>

#include <gtest/gtest.h>

namespace {

const PaintedKindChecks::Kind kind = {
    LUMO_DIALFACE, "analog clock", "Analog Clock", "Add Analog Clock", "AnalogClock",
    "./images/new/resources_type_clock.svg", "Lumo::HAnalogClockResourceFile", "Lumo::HD3DAnalogClockAreaUnit",
    "pushButtonOK", nullptr, true};

class DialfaceTest : public ::testing::Test {
protected:
    void SetUp() override { Lumo::HFontSubstitution::Install(); }
};

} // namespace

PAINTED_KIND_TESTS(DialfaceTest, kind)
