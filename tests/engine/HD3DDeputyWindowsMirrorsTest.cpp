/*
 * Checks how a deputy output window lists, orders, draws and lets go of its mirrors, the area
 * units that stand for canvas units on another output. The drawing tests start a deputy, put
 * mirrors in its list, run UpdateFrame and read the output's pixels back with Frame. A removed
 * mirror passes through pendingDeletion, while sub-screens keep lists of their own that follow
 * corner changes. Where a canvas takes part, its blocks travel through Qt's event queue, so the
 * canvas draws first, then events are processed, then the deputy draws. Two tests set a second
 * thread against the list while this one adds and removes mirrors.
 */
#include "DeputyFixtures.h"
#include "HD3DDeputyWindowsSub.h"
#include "HUpdateTextureHandle.h"
#include "TestPatience.h"
#include "area/HD3DDeputyAreaUnit.h"
#include "area/IHD3DAreaUnit.h"

#include <QCoreApplication>
#include <QTest>
#include <wrl/client.h>

#include <atomic>
#include <thread>

using namespace DeputyFixtures;
using Lumo::HD3DDeputyWindows;
using Microsoft::WRL::ComPtr;

namespace {

// Nanoseconds in a millisecond. UpdateFrame takes its time in nanoseconds, the unit of
// GetSysTimeNano, so 1000 * kMs is one second.
constexpr qint64 kMs = 1000000;
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

// Reduces a list to its ids in list order, so that one comparison checks both which mirrors are
// present and how they are ordered.
std::vector<int> Ids(const HD3DDeputyWindows::MirrorList &mirrors)
{
    std::vector<int> ids;
    for (const HD3DDeputyWindows::Mirror &mirror : mirrors)
        ids.push_back(mirror->GetId());
    return ids;
}

// The same for raw pointers, as a sub-screen lists them. Such a list does not keep its mirrors
// alive, so the owner must still hold them here.
std::vector<int> Ids(const std::vector<Lumo::HD3DDeputyAreaUnit *> &mirrors)
{
    std::vector<int> ids;
    for (const Lumo::HD3DDeputyAreaUnit *mirror : mirrors)
        ids.push_back(mirror->GetId());
    return ids;
}

// A sub-screen record over a part of a 320 x 240 screen (canvas corners without
// the margin), placed by percent.
Lumo::HSimulativeSubScreen SubScreen(QRectF part, QRect percent)
{
    Lumo::HSimulativeSubScreen record;
    record.vertex.matrix = Corners(float(part.left()), float(part.top()), float(part.right()), float(part.bottom()));
    record.percentRect = percent;
    return record;
}

// The second output split into its left and right halves, each showing its own half of the screen.
void SplitInHalves(TestDeputy &deputy)
{
    // Each record pairs a 160 pixel wide part of the screen with half of the output's width. The
    // parts leave out the canvas margin of 300, which the screen's own corners below include.
    deputy.InitSubScreens({SubScreen(QRectF(0, 0, 160, 240), QRect(0, 0, 50, 100)),
                           SubScreen(QRectF(160, 0, 160, 240), QRect(50, 0, 50, 100))});
    // With these corners a canvas point (x, y) shows at (x - 300, y - 300) on the 320 x 240
    // output. The pixel positions in the tests follow from that.
    deputy.SetSimulativeScreen(Corners(300, 300, 620, 540), false, false, 0, 0);
}

// Gives a listed mirror new corners, which also brings the sub-screens' lists up to date. An id
// that is not listed fails the check, but ASSERT_TRUE leaves only this helper and the calling test
// goes on.
void MoveTo(HD3DDeputyWindows &deputy, int id, QRectF canvasRect)
{
    DirectX::XMFLOAT4X4 corners = Corners(float(canvasRect.left()), float(canvasRect.top()),
                                          float(canvasRect.right()), float(canvasRect.bottom()));
    ASSERT_TRUE(deputy.UpdateUnitArea(id, &corners));
}

using DeputyMirrors = DeputyTest;

} // namespace

TEST_F(DeputyMirrors, NewMirrorsGoBeforeOrAfterTheOffsetMirror)
{
    struct Case {
        const char *name;
        int offsetId;
        bool after;
        std::vector<int> order;
    };
    // The list holds x = 1, y = 2; a = 3 and b = 4 are inserted.
    const Case cases[] = {
        {"after x", 1, true, {1, 3, 4, 2}},
        {"before x", 1, false, {3, 4, 1, 2}},
        {"unknown, after", 99, true, {1, 2, 3, 4}},
        {"unknown, before", 99, false, {3, 4, 1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestDeputy deputy;
        Start(deputy);
        // Offset id -1 matches no mirror, so with "after" set the units are appended and the list
        // starts as 1, 2.
        deputy.AddUnits({deputy.CreateDeputyAreaUnit(1, 0), deputy.CreateDeputyAreaUnit(2, 0)}, -1, true);
        // The pair goes in as one block and keeps its own order on either side of the offset
        // mirror. An unknown offset id means the end of the list for "after" and the front for
        // "before".
        deputy.AddUnits({deputy.CreateDeputyAreaUnit(3, 0), deputy.CreateDeputyAreaUnit(4, 0)}, c.offsetId, c.after);
        EXPECT_EQ(Ids(deputy.GetUnitItems()), c.order);
    }
}

TEST_F(DeputyMirrors, ReorderingMovesTheNamedMirrorsToTheEndInTheirOrder)
{
    struct Case {
        std::vector<int> ids;
        std::vector<int> order;
    };
    // Mirrors that are not named keep their order and come first: naming 3, 1 in the list 1, 2, 3
    // leaves 2 in front and gives 2, 3, 1. Unknown ids such as 7 and 8 change nothing, and the
    // call still returns true.
    const Case cases[] = {{{3, 1}, {2, 3, 1}}, {{2}, {1, 3, 2}}, {{7, 8}, {1, 2, 3}}, {{3, 2, 1}, {3, 2, 1}}};
    for (const Case &c : cases) {
        TestDeputy deputy;
        Start(deputy);
        deputy.AddUnits({deputy.CreateDeputyAreaUnit(1, 0), deputy.CreateDeputyAreaUnit(2, 0),
                         deputy.CreateDeputyAreaUnit(3, 0)},
                        -1, true);
        EXPECT_TRUE(deputy.ReorderUnits(c.ids));
        EXPECT_EQ(Ids(deputy.GetUnitItems()), c.order);
    }
}

TEST_F(DeputyMirrors, RemovedMirrorsGoAfterTheNextPresentAndAreNotDrawn)
{
    MappedOutput output;
    StartMapped(output);
    TestDeputy &deputy = output.deputy;
    // Only weak pointers are kept, so the deputy alone decides how long the mirrors live and
    // expired() shows when it has let go of them.
    std::weak_ptr<Lumo::HD3DDeputyAreaUnit> left = SolidMirror(deputy, 1, kRed, QRectF(300, 300, 160, 240));
    std::weak_ptr<Lumo::HD3DDeputyAreaUnit> right = SolidMirror(deputy, 2, kBlue, QRectF(460, 300, 160, 240));
    deputy.UpdateFrame(1000 * kMs, false);
    ASSERT_TRUE(IsColor(Frame(deputy.windowHandle), 80, 120, kRed));

    deputy.RemoveUnitItem(1);
    EXPECT_EQ(Ids(deputy.GetUnitItems()), std::vector<int>{2});
    // Removal takes the mirror off the list at once but only parks the object. The next
    // UpdateFrame releases it, as the expired() checks on either side of that call show.
    EXPECT_EQ(Ids(deputy.pendingDeletion), std::vector<int>{1});
    EXPECT_FALSE(left.expired());
    deputy.UpdateFrame(1050 * kMs, false);
    EXPECT_TRUE(left.expired());
    EXPECT_TRUE(IsColor(Frame(deputy.windowHandle), 80, 120, Qt::black));
    EXPECT_TRUE(IsColor(Frame(deputy.windowHandle), 240, 120, kBlue));

    // The id -1 removes whatever is listed: the remaining mirror has id 2 and goes as well.
    deputy.RemoveUnitItem(-1);
    EXPECT_TRUE(deputy.GetUnitItems().empty());
    deputy.UpdateFrame(1100 * kMs, false);
    EXPECT_TRUE(right.expired());
    EXPECT_TRUE(IsColor(Frame(deputy.windowHandle), 240, 120, Qt::black));
}

TEST_F(DeputyMirrors, APercentSubScreenGetsItsShareOfTheOutput)
{
    TestDeputy deputy;
    StartOn(deputy, OutputDesc(0));
    // The output is 1920 x 1080, so 50 percent of its width is 960 pixels and the second
    // sub-screen starts at 960.
    deputy.InitSubScreens({SubScreen(QRectF(0, 0, 960, 1080), QRect(0, 0, 50, 100)),
                           SubScreen(QRectF(960, 0, 960, 1080), QRect(50, 0, 50, 100))});
    ASSERT_EQ(deputy.subScreens.size(), 2u);
    const Lumo::HD3DDeputyWindowsSub &left = *deputy.subScreens[0];
    const Lumo::HD3DDeputyWindowsSub &right = *deputy.subScreens[1];
    EXPECT_EQ(QRect(left.GetLeft(), left.GetTop(), left.GetWidth(), left.GetHeight()), QRect(0, 0, 960, 1080));
    EXPECT_EQ(QRect(right.GetLeft(), right.GetTop(), right.GetWidth(), right.GetHeight()), QRect(960, 0, 960, 1080));
    // The sub-screen draws into a texture of its own, which must have the size of its share and
    // not that of the whole output.
    D3D11_TEXTURE2D_DESC desc = {};
    left.GetTexture()->GetDesc(&desc);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(QSize(int(desc.Width), int(desc.Height)), QSize(960, 1080));
}

TEST_F(DeputyMirrors, SubScreensListTheMirrorsOverThemAndDrawThem)
{
    TestDeputy deputy;
    Start(deputy);
    SplitInHalves(deputy);
    // On the output this covers x 100 to 220 and y 20 to 120, so it crosses the border between the
    // halves at x = 160 and has to be listed by both.
    const QRectF overBoth(300 + 100, 300 + 20, 120, 100);
    // This one covers x 20 to 80 and y 150 to 210 on the output, wholly inside the left half.
    const QRectF overLeft(300 + 20, 300 + 150, 60, 60);
    const QRectF overNeither(2000, 2000, 50, 50);
    SolidMirror(deputy, 1, kRed, overBoth);
    SolidMirror(deputy, 2, kBlue, overLeft);
    SolidMirror(deputy, 3, kGreen, overNeither);
    MoveTo(deputy, 1, overBoth);
    MoveTo(deputy, 2, overLeft);
    MoveTo(deputy, 3, overNeither);
    EXPECT_EQ(Ids(deputy.subScreens[0]->GetUnits()), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(deputy.subScreens[1]->GetUnits()), (std::vector<int>{1}));
    // A sub-screen lists a mirror once: adding one it already has is refused with false.
    EXPECT_FALSE(deputy.subScreens[0]->AddUnit(deputy.FindDeputyAreaUnit(1).get()));

    deputy.UpdateFrame(1000 * kMs, false);
    const QImage frame = Frame(deputy.windowHandle);
    EXPECT_TRUE(IsColor(frame, 130, 70, kRed));   // the left texture's part of it
    EXPECT_TRUE(IsColor(frame, 190, 70, kRed));   // the right texture's part
    // x = 230 lies just past the right edge of the red mirror at 220, so the background shows.
    EXPECT_TRUE(IsColor(frame, 230, 70, Qt::black));
    EXPECT_TRUE(IsColor(frame, 50, 180, kBlue));
    EXPECT_TRUE(IsColor(frame, 300, 230, Qt::black));
}

TEST_F(DeputyMirrors, AMirrorMovedIntoASubScreenTakesItsPlaceInTheDeputysOrder)
{
    TestDeputy deputy;
    Start(deputy);
    SplitInHalves(deputy);
    SolidMirror(deputy, 1, kRed, QRectF(320, 320, 40, 40));
    SolidMirror(deputy, 2, kBlue, QRectF(520, 320, 40, 40));
    MoveTo(deputy, 1, QRectF(320, 320, 40, 40));
    MoveTo(deputy, 2, QRectF(520, 320, 40, 40));
    ASSERT_EQ(Ids(deputy.subScreens[1]->GetUnits()), std::vector<int>{2});
    // Mirror 1 goes from x 20 to 60 on the output to x 260 to 300, out of the left half and into
    // the right. It must come before 2, as in the deputy's list, although it arrived later.
    MoveTo(deputy, 1, QRectF(560, 320, 40, 40));
    EXPECT_EQ(Ids(deputy.subScreens[0]->GetUnits()), std::vector<int>{});
    EXPECT_EQ(Ids(deputy.subScreens[1]->GetUnits()), (std::vector<int>{1, 2}));
    EXPECT_TRUE(deputy.FindDeputyAreaUnit(1)->Visible());
}

TEST_F(DeputyMirrors, ACornerChangeForAMirrorNoLongerListedIsIgnored)
{
    TestDeputy deputy;
    Start(deputy);
    SplitInHalves(deputy);
    // Holding the mirror here keeps the object alive after its removal, so the pointer handed to
    // AreaSizeChangedSlot below is still valid and only the missing list entry can stop the
    // change.
    const HD3DDeputyWindows::Mirror mirror = SolidMirror(deputy, 1, kRed, QRectF(320, 320, 40, 40));
    deputy.RemoveUnitItem(1);
    DirectX::XMFLOAT4X4 corners = Corners(320, 320, 360, 360);
    deputy.AreaSizeChangedSlot(mirror.get(), &corners);
    EXPECT_FALSE(deputy.UpdateUnitArea(1, &corners));
    EXPECT_TRUE(deputy.subScreens[0]->GetUnits().empty());
}

TEST_F(DeputyMirrors, InsertedCanvasUnitsShowTheirPixelsAndTheirRelatedMirrorsTheSourcesViews)
{
    MappedOutput output;
    StartMapped(output);
    TestDeputy &deputy = output.deputy;
    CanvasUnits canvas;
    Lumo::IHD3DAreaUnit *source = canvas.Add(10, kRed, QRectF(300, 300, 100, 100));
    // The last argument relates unit 11 to unit 10. It has blue pixels of its own, so red at its
    // place on the output can only come from the source's views.
    Lumo::IHD3DAreaUnit *related = canvas.Add(11, kBlue, QRectF(500, 300, 100, 100), 10);
    ASSERT_TRUE(source && related);
    canvas.RouteTo(&deputy);
    deputy.InsertUnitItems(canvas.units, -1, true);
    EXPECT_EQ(Ids(deputy.GetUnitItems()), (std::vector<int>{10, 11}));
    EXPECT_EQ(deputy.FindDeputyAreaUnit(11)->GetRelateId(), 10);

    // The canvas draws first: its units' blocks reach their mirrors queued.
    const qint64 now = Lumo::HD3DAreaBase::GetSysTimeNano();
    canvas.window.SetUnitItems({source, related});
    canvas.window.UpdateFrame(now, false);
    QCoreApplication::processEvents();
    deputy.UpdateFrame(now, false);
    // The related mirror gets the views once its source has drawn them.
    deputy.FindDeputyAreaUnit(10)->CallbackSyncTextureResourceView();
    deputy.UpdateFrame(now + 50 * kMs, false);
    const QImage frame = Frame(deputy.windowHandle);
    EXPECT_TRUE(IsColor(frame, 50, 50, kRed));
    EXPECT_TRUE(IsColor(frame, 250, 50, kRed));

    // Black screen mode blanks only the mirror it names. The related mirror goes on showing the
    // source's red.
    deputy.SetBlackScreenMode(10, true);
    deputy.UpdateFrame(now + 100 * kMs, false);
    EXPECT_TRUE(IsColor(Frame(deputy.windowHandle), 50, 50, Qt::black));
    EXPECT_TRUE(IsColor(Frame(deputy.windowHandle), 250, 50, kRed));
}

// The canvas's render thread goes on writing a unit's block after it sent it
// (and the unit may go before the block is delivered): the mirror takes the
// block as it was sent.
TEST_F(DeputyMirrors, AMirrorDrawsTheBlockAsItsUnitSentIt)
{
    MappedOutput output;
    StartMapped(output);
    TestDeputy &deputy = output.deputy;
    CanvasUnits canvas;
    Lumo::IHD3DAreaUnit *unit = canvas.Add(10, kRed, QRectF(300, 300, 100, 100));
    ASSERT_TRUE(unit);
    canvas.RouteTo(&deputy);
    deputy.InsertUnitItems(canvas.units, -1, true);

    const qint64 now = Lumo::HD3DAreaBase::GetSysTimeNano();
    canvas.window.SetUnitItems({unit});
    canvas.window.UpdateFrame(now, false);
    // What the next frame would write: wholly transparent.
    unit->GetCBItemFrame()->alpha = 1.0f;
    // The queued block is delivered only here, after the unit's alpha was changed. A mirror that
    // read the unit's live block now would draw nothing, so red below shows that the values were
    // taken when the block was sent.
    QCoreApplication::processEvents();
    deputy.UpdateFrame(now, false);
    deputy.UpdateFrame(now + 50 * kMs, false);
    EXPECT_TRUE(IsColor(Frame(deputy.windowHandle), 50, 50, kRed));
}

// Inserting reads the block while the canvas draws, and the blocks sent
// meanwhile are delivered later: neither reads the block the render thread writes.
TEST_F(DeputyMirrors, MirrorsComeAndGoWhileTheCanvasDrawsTheirUnits)
{
    TestDeputy deputy;
    Start(deputy);
    CanvasUnits canvas;
    Lumo::IHD3DAreaUnit *unit = canvas.Add(10, kRed, QRectF(300, 300, 100, 100));
    ASSERT_TRUE(unit);
    canvas.RouteTo(&deputy);
    canvas.window.SetUnitItems({unit});
    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};
    // Simulated time moves on 20 ms a frame without sleeping, so the canvas draws as fast as it
    // can and blocks keep arriving during the insertions and removals below.
    std::thread render([&] {
        for (qint64 now = 1000 * kMs; !stop; now += 20 * kMs) {
            canvas.window.UpdateFrame(now, false);
            ++frames;
        }
    });
    for (int i = 0; i < 200; ++i) {
        deputy.InsertUnitItems(canvas.units, -1, true);
        QCoreApplication::processEvents();
        // Blocks sent for unit 10 may still be queued at this point. They are then delivered while
        // it has no mirror, or after the next round has made a new one.
        deputy.RemoveUnitItem(10);
    }
    deputy.InsertUnitItems(canvas.units, -1, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames > 10; }, TestPatience::EffectMs));
    // The thread has to end before the last processEvents, so that no further block can be queued
    // after it.
    stop = true;
    render.join();
    QCoreApplication::processEvents();
    ASSERT_EQ(Ids(deputy.GetUnitItems()), std::vector<int>{10});
    // The loop itself calls no UpdateFrame, so this call is what clears out the mirrors it
    // removed.
    deputy.UpdateFrame(5000 * kMs, false);
    EXPECT_TRUE(deputy.pendingDeletion.empty());
}

TEST_F(DeputyMirrors, ASharedNv12TextureOfACanvasUnitShowsOnTheOutput)
{
    MappedOutput output;
    StartMapped(output);
    TestDeputy &deputy = output.deputy;
    const HD3DDeputyWindows::Mirror mirror = SolidMirror(deputy, 5, kRed, QRectF(300, 300, 320, 240));
    Lumo::CBItemFrame block;
    // The mirror is told about the two-plane format and the 16 x 16 size before the texture itself
    // is handed over.
    block.textureFormat = Lumo::TextureYuvTwoPlane;
    block.textureWidth = block.textureHeight = 16;
    deputy.SyncCBItemFrame(5, &block);

    CanvasUnits canvas;
    // NV12 holds a full-size brightness plane, here 16 * 16 = 256 bytes, followed by a colour
    // plane of half the height, 16 * 8 = 128 bytes. A colour value of 128 is neutral.
    std::vector<std::uint8_t> nv12(16 * 16 + 16 * 8, 128);
    std::fill(nv12.begin(), nv12.begin() + 16 * 16, 200); // light grey, no colour
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = desc.Height = 16;
    desc.MipLevels = desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_NV12;
    desc.SampleDesc = {1, 0};
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    // The texture is made on the canvas's device and drawn by the deputy's, so it must be created
    // as shareable for GetSharedHandle to give a handle. That handle holds no reference, so the
    // texture pointer stays in scope until the drawing is done.
    desc.MiscFlags = D3D11_RESOURCE_MISC_SHARED;
    const D3D11_SUBRESOURCE_DATA data = {nv12.data(), 16, 0};
    ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(canvas.window.GetDevice()->CreateTexture2D(&desc, &data, texture.GetAddressOf()), S_OK);
    ComPtr<IDXGIResource> resource;
    ASSERT_EQ(texture->QueryInterface(__uuidof(IDXGIResource), reinterpret_cast<void **>(resource.GetAddressOf())),
              S_OK);
    Lumo::HUpdateTextureHandle record;
    record.format = 3;
    resource->GetSharedHandle(&record.handles[0]);

    deputy.SyncTextureShareds(5, &record, 16, 16, 1, 16, 16);
    deputy.UpdateFrame(1000 * kMs, false);
    // The exact grey depends on the conversion: brightness 200 stays 200 in full range and becomes
    // about 214 in video range. The test therefore asks only for more than 150 and for three equal
    // channels.
    const QColor grey = Frame(deputy.windowHandle).pixelColor(160, 120);
    EXPECT_GT(grey.red(), 150);
    EXPECT_TRUE(IsColor(Frame(deputy.windowHandle), 160, 120, QColor(grey.red(), grey.red(), grey.red())));
}

// Hand-overs copy the list and keep their mirrors alive: removing and inserting
// while a texture thread hands over frames never touches a deleted mirror.
TEST_F(DeputyMirrors, HandOversRunSafelyWhileMirrorsComeAndGo)
{
    TestDeputy deputy;
    Start(deputy);
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(kRed);
    std::atomic<bool> stop{false};
    std::thread handOver([&] {
        void *planes[1] = {pixels.bits()};
        int pitches[1] = {pixels.bytesPerLine()};
        Lumo::HUpdateTextureHandle record;
        record.format = 5;
        while (!stop) {
            // Each of the three calls looks for mirror 1 anew, and it may be listed at one call
            // and gone by the next.
            deputy.SyncTextureShareds(1, &record, 4, 4, 1, 4, 4);
            deputy.CreateTextureAndUpdateData(1, Lumo::TextureArgb32, 4, 4, planes, pitches, 4, 4);
            deputy.SetBlackScreenMode(1, false);
        }
    });
    for (int i = 0; i < 500; ++i) {
        deputy.AddUnits({deputy.CreateDeputyAreaUnit(1, 0)}, -1, true);
        deputy.RemoveUnitItem(1);
        // Drawing only every 50th round lets up to 50 removed mirrors gather in pendingDeletion,
        // some perhaps still held by the other thread.
        if (i % 50 == 0)
            deputy.UpdateFrame((1000 + i) * kMs, false);
    }
    stop = true;
    handOver.join();
    deputy.UpdateFrame(2000 * kMs, false);
    // Mirrors whose last holder was the hand-over thread go on this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(deputy.GetUnitItems().empty());
    EXPECT_TRUE(deputy.pendingDeletion.empty());
}

TEST_F(DeputyMirrors, ASubScreenThatCannotBeMadeIsLeftOut)
{
    TestDeputy deputy;
    Start(deputy);
    // Set after Start, so that the failure hits a sub-screen's blend state and not one the deputy
    // makes for itself.
    D3D11Test::FailNextCalls("CreateBlendState", E_OUTOFMEMORY);
    SplitInHalves(deputy);
    ASSERT_EQ(deputy.subScreens.size(), 1u);
    // The left half is made first and takes the failure, so the right half, which begins at 160,
    // is now at index 0.
    EXPECT_EQ(deputy.subScreens[0]->GetLeft(), 160);
    EXPECT_TRUE(RenderWindowFixtures::EngineLog().contains(
        QString("[error] d3dDevice->CreateBlendState failed (%1); [HD3DDeputyWindowsSub.cpp:Init:").arg(E_OUTOFMEMORY)));
}
