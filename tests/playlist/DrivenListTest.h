#pragma once

// A list area on the software device and a driven clock, its players fakes
// unless a test gives its own.
#include "AreaUnitFixtures.h"
#include "PlaylistFixtures.h"

#include <QFile>

#include <memory>

#include <gtest/gtest.h>

class DrivenListTest : public ::testing::Test {
protected:
    static constexpr qint64 kStartMs = 1'000'000;
    static constexpr qint64 kNsPerMs = 1'000'000;

    std::unique_ptr<PlaylistFixtures::Unit> Made(const QList<PlaylistFixtures::Entry> &entries,
                                                 IHPlaylistPlayer::Factory players = {})
    {
        auto unit = std::make_unique<PlaylistFixtures::Unit>(
            1, QFile::encodeName(PlaylistFixtures::WritePlaylist(entries)).constData(),
            players ? std::move(players) : PlaylistFixtures::FakeFactory(log));
        if (!AreaUnitFixtures::InitOn(*unit, device))
            return nullptr;
        unit->Initializing();
        return unit;
    }

    // A frame at that many milliseconds after the start.
    void FrameAt(PlaylistFixtures::Unit &unit, qint64 ms)
    {
        clock.Set((kStartMs + ms) * kNsPerMs);
        unit.UpdateFrameTime((kStartMs + ms) * kNsPerMs);
    }

    AreaUnitFixtures::FakeClock clock{kStartMs * kNsPerMs};
    AreaUnitFixtures::Device device;
    std::shared_ptr<PlaylistFixtures::PlayerLog> log = std::make_shared<PlaylistFixtures::PlayerLog>();
};
