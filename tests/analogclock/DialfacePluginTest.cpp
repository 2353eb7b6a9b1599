// Dialface as the hosts see it: built, copied into a plug-in folder and loaded through the registry.
#include "PaintedKindChecks.h"

#include <HFontSubstitution.h>

#include <gtest/gtest.h>

namespace {

const PaintedKindChecks::Kind kind = {LUMO_DIALFACE, "analog clock", "Analog Clock", "Add Analog Clock", "AnalogClock",
                                "./images/new/resources_type_clock.svg", "Lumo::HAnalogClockResourceFile",
                                "Lumo::HD3DAnalogClockAreaUnit", "pushButtonOK", true};

class DialfaceTest : public ::testing::Test {
protected:
    void SetUp() override { Lumo::HFontSubstitution::Install(); }
};

} // namespace

TEST_F(DialfaceTest, Registration)
{
    PaintedKindChecks::ExpectRegistration(kind);
}

TEST_F(DialfaceTest, Creation)
{
    PaintedKindChecks::ExpectCreation(kind);
}

TEST_F(DialfaceTest, LoadAndEdit)
{
    PaintedKindChecks::ExpectLoadAndEdit(kind);
}

TEST_F(DialfaceTest, ViewsAndUnit)
{
    PaintedKindChecks::ExpectViewsAndUnit(kind);
}
