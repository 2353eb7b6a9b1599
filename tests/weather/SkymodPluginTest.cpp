// Skymod as the hosts see it: built, copied into a plug-in folder and loaded through the registry.
#include "PaintedKindChecks.h"
#include "TableTranslator.h"

#include "HWeatherItemWidgetPlugin.h"
#include "resources/HWeatherResourceFile.h"

#include <HFontSubstitution.h>
#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

const PaintedKindChecks::Kind kind = {LUMO_SKYMOD, "weather", "weather", "Add weather", "Weather",
                                      "./images/new/resources_type_weather.svg", "Lumo::HWeatherResourceFile",
                                      "Lumo::HD3DWeatherAreaUnit", "pushButtonOk", "Weather", false};

class SkymodTest : public ::testing::Test {
protected:
    // Runs before each test body, so the widgets made there find the font substitution already in
    // place.
    void SetUp() override { Lumo::HFontSubstitution::Install(); }
};

} // namespace

PAINTED_KIND_TESTS(SkymodTest, kind)

TEST_F(SkymodTest, TheCardKeepsTheResourcesNameAfterALanguageSwitch)
{
    Lumo::HWeatherResourceFile record;
    // Differs from the kind's own name, Weather, so the checks can tell the record's name from a
    // fallback.
    record.name = "W1";
    HWeatherItemWidgetPlugin card;
    card.Init(&record, QSize(200, 163), QSize(196, 136), QSize(196, 113), true);
    auto *name = card.findChild<QLabel *>("labelName");
    EXPECT_EQ(name->text(), "W1");
    // The Weather entry is bait: a name label that was translated again would read Wetter instead
    // of W1. The Edit entry proves that the switch took effect, since its tool tip must turn into
    // Bearbeiten.
    TableTranslator translator("HWeatherItemWidgetPlugin", {{"Weather", "Wetter"}, {"Edit", "Bearbeiten"}});
    QCoreApplication::installTranslator(&translator);
    card.UpdateUILang();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(name->text(), "W1");
    EXPECT_EQ(name->toolTip(), "W1");
    EXPECT_EQ(card.findChild<QWidget *>("toolButtonEdit")->toolTip(), "Bearbeiten");
}
