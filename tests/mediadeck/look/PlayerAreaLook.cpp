/*
 * Connects a media player to one area of a render window so that a held frame can be saved as a
 * picture. The constructor builds the window, then its unit, and sets the ready flag last, so an
 * early return leaves it false. Hold starts the player, whose frame callback hands textures to the
 * unit and counts them; Capture renders until that count leaves zero.
 */
#include "PlayerAreaLook.h"

#include "area/IHD3DAreaUnitBase.h"

#include <HSysConfigInfo.h>
#include <Reelrunner.h>

#include <LookFrames.h>
#include <LookSession.h>

#include <cstdio>

PlayerAreaLook::PlayerAreaLook(const QSize &surfaceSize)
    : work(LUMO_ENGINE_FIXTURE_PLUGIN, LookAreaFolder::PluginOnly, true)
    , surface(surfaceSize)
{
    if (!work.Ready())
        return;
    surface.ShowOnScreen();
    window = std::make_unique<LookRenderWindow>(surface.Handle(), surface.size(), work.Path());
    if (FAILED(window->Start())) {
        std::printf("InitDevice failed\n");
        return;
    }
    unit = window->CreateUnitForResource(std::make_shared<Lumo::HSysConfigInfo>(), 10000, "one.lmpr", 0);
    if (!unit) {
        std::printf("no unit\n");
        return;
    }
    const float width = surfaceSize.width(), height = surfaceSize.height();
    // Centre and full size with no turn, so the area covers the whole surface: 640x360 gives a
    // centre of 320,180.
    DirectX::XMFLOAT4X4 corners = LookAreaFolder::TurnedCorners(width / 2, height / 2, width, height, 0);
    unit->UpdateAreaSize(&corners, true, false);
    window->SetUnitItems({unit});
    ready = true;
}

PlayerAreaLook::~PlayerAreaLook()
{
    if (player) {
        // Unhooked before the loop is told to end, because ShowFrame reaches this object through a
        // raw pointer.
        player->FrameCallback(nullptr, nullptr);
        player->ExitLoop();
    }
}

void PlayerAreaLook::Hold(const QByteArray &source, qint64 startMs)
{
    player = std::make_unique<Reelcore::Reelrunner>(source.constData(), false, 0, 1, false, false);
    // Set before StartRun, so that the first frame cannot come without a receiver.
    player->FrameCallback(&PlayerAreaLook::ShowFrame, this);
    player->Play(2);
    player->SetStartTime(startMs);
    player->StartRun();
}

bool PlayerAreaLook::Capture(LookSession &look, const QString &fileName)
{
    const auto render = [this] { Render(); };
    if (!LookFrames::ShowUntil(surface.Handle(), render, [this] { return frames > 0; })) {
        std::printf("no frame came\n");
        return false;
    }
    return look.Save(LookFrames::Steady(surface.Handle(), render, [this] { return surface.Shown(); }), fileName);
}

void PlayerAreaLook::ShowFrame(void *user, void *frame, bool reopen, bool)
{
    auto *self = static_cast<PlayerAreaLook *>(user);
    self->unit->UpdateTextures(static_cast<const Lumo::HUpdateTextureHandle *>(frame), reopen,
                               self->player->GetLimitedRange(), false, 0, 0);
    // Counted after the unit has the textures: Capture takes a count above zero as a frame ready
    // to render.
    ++self->frames;
}

void PlayerAreaLook::Render()
{
    window->UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false);
}
