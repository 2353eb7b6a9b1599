// Timeface as the hosts see it: built, copied into a plug-in folder and loaded through the registry.
#include "PaintedKindChecks.h"

#include <HFontSubstitution.h>

#include <gtest/gtest.h>

namespace {

const PaintedKindChecks::Kind kind = {LUMO_TIMEFACE, "digital clock", "digitalClock", "Add Digital Clock", "digitalClock",
                                 "./images/new/resources_type_digitalclock.svg", "Lumo::HDigitalClockResourceFile",
                                 "Lumo::HD3DDigitalClockAreaUnit", "pushButtonOK", true};

class TimefaceTest : public ::testing::Test {
protected:
    void SetUp() override { Lumo::HFontSubstitution::Install(); }
};

} // namespace

TEST_F(TimefaceTest, Registration)
{
    PaintedKindChecks::ExpectRegistration(kind);
}

TEST_F(TimefaceTest, Creation)
{
    PaintedKindChecks::ExpectCreation(kind);
}

TEST_F(TimefaceTest, LoadAndEdit)
{
    PaintedKindChecks::ExpectLoadAndEdit(kind);
}

TEST_F(TimefaceTest, ViewsAndUnit)
{
    PaintedKindChecks::ExpectViewsAndUnit(kind);
}
