// Timeface as the hosts see it: built, copied into a plug-in folder and loaded through the registry.
#include "PaintedKindChecks.h"

#include <HFontSubstitution.h>

#include <gtest/gtest.h>

namespace {

const PaintedKindChecks::Kind kind = {
    LUMO_TIMEFACE, "digital clock", "digitalClock", "Add Digital Clock", "digitalClock",
    "./images/new/resources_type_digitalclock.svg", "Lumo::HDigitalClockResourceFile", "Lumo::HD3DDigitalClockAreaUnit",
    "pushButtonOK", nullptr, true};

class TimefaceTest : public ::testing::Test {
protected:
    void SetUp() override { Lumo::HFontSubstitution::Install(); }
};

} // namespace

PAINTED_KIND_TESTS(TimefaceTest, kind)
