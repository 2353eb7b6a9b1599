/*
 * Checks that when no deletion thread can start, Delete itself exits and destroys both units
 * before returning, logs the failure and does not ask for the grace wait.
 */
#include "GateGrace.h"
#include "HDelayedUnitDeletion.h"
#include "RecordingUnit.h"
#include "RefusedThreadStarts.h"
#include "RenderWindowFixtures.h"

#include <gtest/gtest.h>

using Lumo::HDelayedUnitDeletion;

TEST(HDelayedUnitDeletion, BatchRefusedAThreadIsDestroyedAtOnceWithoutTheGrace)
{
    HDelayedUnitDeletion deletion;
    auto grace = std::make_shared<GateGrace>();
    deletion.SetGraceWait(grace);
    auto *first = new RecordingUnit(1);
    auto *second = new RecordingUnit(2);
    // Shared ownership keeps the records readable after Delete has destroyed the units they
    // describe.
    const std::shared_ptr<UnitRecord> records[] = {first->record, second->record};
    {
        RefusedThreadStarts refused;
        deletion.Delete({first, second});
    }
    for (const auto &record : records) {
        EXPECT_EQ(record->exits, 1);
        EXPECT_TRUE(record->destroyed);
    }
    EXPECT_TRUE(grace->Asked().empty());
    EXPECT_TRUE(RenderWindowFixtures::EngineLog().contains("Could not start the deletion thread of removed area units"));
}
