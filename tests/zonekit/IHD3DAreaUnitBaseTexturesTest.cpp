/*
 * Feeds pictures to an area unit as QImages, raw planes, shared texture handles and lists of
 * files, then checks the textures, views, sizes and format codes that come out. The usual path is
 * to make a Device, bind a ProbeUnit to it with InitOn, upload, and compare texels read back
 * through D3D11Test with the source picture. Image lists need FinishImageList before their result
 * is read and ExitUpdateTextrueThread at the end. Tests share no objects, only the temporary
 * folder, where each saved picture has a name of its own.
 */
#include "AreaUnitFixtures.h"

#include "OrientedJpeg.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "IHAreaStateModel.h"
#include "area/IHD3DAreaUnitBase.h"

#include <D3D11TestHooks.h>
#include <HUpdateTextureHandle.h>
#include <gtest/gtest.h>
#include <wrl/client.h>

#include <atomic>

using namespace AreaUnitFixtures;
using TestPatience::Eventually;

namespace {

// Gives pixels that tell where they came from: x fills the red and green bytes, and the low byte
// of y fills blue. Column 16384 (0x4000) in row 150 (0x96) becomes 0xff400096. Columns stay
// distinct up to 65536, while rows repeat after 256.
QImage Pattern(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        // Writing whole quint32 values presumes a format of 32 bits per pixel; a narrower one
        // would run past the end of the row.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | quint32(x & 0xffff) << 8 | quint32(y & 0xff);
    }
    return image;
}

// PNG is lossless, so the tests can look for the exact colour after loading. A name used twice
// overwrites the earlier file.
QString SavePicture(const QString &name, const QColor &color, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = TestEnvironment::TempRoot() + "/" + name;
    image.save(path, "PNG");
    return path;
}

// The box of the content's pixels of that colour.
QRect BoxOf(const QImage &content, const QColor &colour)
{
    // A null QRect united with another gives that other one, so the box starts at the first match
    // and grows from there. With no match it stays null. Blended edge pixels don't count, as the
    // colour must match exactly.
    QRect box;
    for (int y = 0; y < content.height(); ++y) {
        for (int x = 0; x < content.width(); ++x) {
            if (content.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The texture must have been created with D3D11_RESOURCE_MISC_SHARED. The handle is not an NT
// handle: it needs no CloseHandle and is good only while the texture lives.
HANDLE SharedHandleOf(ID3D11Texture2D *texture)
{
    Microsoft::WRL::ComPtr<IDXGIResource> resource;
    texture->QueryInterface(IID_IDXGIResource, reinterpret_cast<void **>(resource.GetAddressOf()));
    HANDLE handle = nullptr;
    resource->GetSharedHandle(&handle);
    return handle;
}

} // namespace

// A Direct3D 11 texture can be at most 16384 texels wide, so 20000 columns need two array slices:
// 16384 in the first and the remaining 3616 at the left of the second.
TEST(IHD3DAreaUnitBaseTextures, WidePictureBecomesAnArrayOfTiles)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    // Tiles split by width here; 300 rows keep the test's memory small.
    const QImage picture = Pattern(20000, 300, QImage::Format_ARGB32);
    unit.UpdateTexture(picture);

    ID3D11Texture2D *texture = unit.Texture(0);
    ASSERT_NE(texture, nullptr);
    D3D11_TEXTURE2D_DESC desc{};
    texture->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 16384u);
    EXPECT_EQ(desc.Height, 300u);
    EXPECT_EQ(desc.ArraySize, 2u);
    EXPECT_EQ(unit.FormatCode(), 5);
    // The area keeps reporting the whole picture's width, while the page size is that of one tile.
    // Code that mixes the two up would go wrong only for pictures that are split.
    EXPECT_EQ(unit.GetAreaTexSize().cx, 20000);
    EXPECT_EQ(unit.GetAreaTexPageSize().cx, 16384);

    const QImage second = D3D11Test::ReadTexture(texture, 1);
    ASSERT_EQ(second.width(), 16384);
    for (int y : {0, 150, 299})
        EXPECT_EQ(second.pixel(0, y), picture.pixel(16384, y)) << y;
    // The last source column, 19999, lands at 20000 - 16384 - 1 = 3615 in the second slice; what
    // lies to the right of it is padding and is not checked.
    EXPECT_EQ(second.pixel(20000 - 16384 - 1, 7), picture.pixel(19999, 7));
}

TEST(IHD3DAreaUnitBaseTextures, RgbaPictureIsStoredInTheCommonByteOrder)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    QImage picture(4, 2, QImage::Format_RGBA8888);
    // Three different channel values make a swap visible: with red and blue exchanged the read
    // would give 30, 10, 200.
    picture.fill(QColor(200, 10, 30));
    unit.UpdateTexture(picture);
    EXPECT_EQ(unit.FormatCode(), 4);
    const QImage stored = D3D11Test::ReadTexture(unit.Texture(0), 0);
    EXPECT_EQ(QColor(stored.pixel(1, 1)), QColor(200, 10, 30));
}

TEST(IHD3DAreaUnitBaseTextures, SameSizeIsUploadedInPlace)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    QImage picture(64, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    unit.UpdateTexture(picture);
    ID3D11Texture2D *first = unit.Texture(0);
    picture.fill(Qt::blue);
    unit.UpdateTexture(picture);
    // The same pointer shows that the second upload wrote into the existing texture, and the blue
    // texel below shows that it did write. Either check alone could pass without an in-place
    // upload.
    EXPECT_EQ(unit.Texture(0), first);
    EXPECT_EQ(QColor(D3D11Test::ReadTexture(first, 0).pixel(3, 3)), QColor(Qt::blue));
}

TEST(IHD3DAreaUnitBaseTextures, UnknownFormatIsLoggedButNotAFailure)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    std::uint8_t pixels[16] = {};
    void *planes[8] = {pixels};
    int pitches[8] = {8};
    // Format 0 is the unknown one here. The call still returns true, so a caller can't tell from
    // the result that no view was made; only the null view and the log show it.
    EXPECT_TRUE(unit.CreateTextureAndUpdateData(0, 2, 2, planes, pitches, false));
    EXPECT_EQ(unit.PendingView(0), nullptr);
    // This unit never got a device or a picture, so its size is still 0 by 0, which is the size
    // the second log line names.
    ProbeUnit empty(2);
    empty.clearBlackTexture(); // an error line, which also flushes the info line above
    const QString log = TestEnvironment::ModuleLog("Zonekit");
    EXPECT_TRUE(log.contains("Unknown texture format!"));
    EXPECT_TRUE(log.contains("Wrong texture size: [0, 0]"));
}

TEST(IHD3DAreaUnitBaseTextures, PlanarPictureGetsAViewPerPlane)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    // The second plane has half the width and height with two bytes per texel: 8 x 4 x 2 = 64
    // bytes. Its rows are 8 x 2 = 16 bytes, hence the same pitch as the first plane though its
    // view is only 8 wide.
    std::vector<std::uint8_t> y(16 * 8, 90), uv(8 * 4 * 2, 128);
    void *planes[8] = {y.data(), uv.data()};
    int pitches[8] = {16, 16};
    EXPECT_TRUE(unit.CreateTextureAndUpdateData(2, 16, 8, planes, pitches, false));
    EXPECT_EQ(unit.ViewCount(), 2);
    EXPECT_EQ(D3D11Test::ReadView(unit.PendingView(1)).width, 8);
    EXPECT_EQ(D3D11Test::ReadView(unit.PendingView(0)).bytes.front(), 90);
}

TEST(IHD3DAreaUnitBaseTextures, SameHandleTwiceChangesNothing)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    D3D11_TEXTURE2D_DESC desc{640, 360, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                              D3D11_BIND_SHADER_RESOURCE, 0, D3D11_RESOURCE_MISC_SHARED};
    Microsoft::WRL::ComPtr<ID3D11Texture2D> page;
    ASSERT_EQ(device.device->CreateTexture2D(&desc, nullptr, page.GetAddressOf()), S_OK);
    HANDLE handle = SharedHandleOf(page.Get());

    EXPECT_TRUE(unit.UpdateTexture(handle, false, false, 0, 0, 640, 360));
    EXPECT_EQ(unit.FormatCode(), 4);
    EXPECT_EQ(unit.GetSharedTextureHandleds()->handles[0], handle);
    ID3D11ShaderResourceView *view = unit.PendingView(0);
    // Repeating the call with equal arguments reports no change and must keep the very same view,
    // not an equal new one.
    EXPECT_FALSE(unit.UpdateTexture(handle, false, false, 0, 0, 640, 360));
    EXPECT_EQ(unit.PendingView(0), view);
    // The handle is unchanged, but the second argument makes the unit take it anew. The 800 passed
    // along becomes the area's texture width, although the texture itself is 640 wide.
    EXPECT_TRUE(unit.UpdateTexture(handle, true, false, 800, 0, 640, 360)) << "reopen";
    EXPECT_EQ(unit.GetAreaTexSize().cx, 800);
}

TEST(IHD3DAreaUnitBaseTextures, DecodedFrameHandlesBindTheirPlanes)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    D3D11_TEXTURE2D_DESC desc{64, 32, 1, 1, DXGI_FORMAT_NV12, {1, 0}, D3D11_USAGE_DEFAULT,
                              D3D11_BIND_SHADER_RESOURCE, 0, D3D11_RESOURCE_MISC_SHARED};
    Microsoft::WRL::ComPtr<ID3D11Texture2D> frame;
    ASSERT_EQ(device.device->CreateTexture2D(&desc, nullptr, frame.GetAddressOf()), S_OK);
    Lumo::HUpdateTextureHandle handles;
    handles.format = 2;
    handles.flag = 0;
    // One NV12 texture holds both the brightness and the colour plane, so this single handle has
    // to yield two views; the other slots stay null.
    handles.handles[0] = SharedHandleOf(frame.Get());
    handles.handles[1] = handles.handles[2] = handles.handles[3] = nullptr;
    EXPECT_TRUE(unit.UpdateTextures(&handles, false, true, false, 0, 0));
    EXPECT_EQ(unit.ViewCount(), 2);
    EXPECT_EQ(unit.FormatCode(), 2);
    EXPECT_EQ(unit.GetCBItemFrame()->limitedRange, 1);
    EXPECT_EQ(unit.GetSharedTextureHandleds()->handles[0], handles.handles[0]);
    EXPECT_FALSE(unit.UpdateTextures(&handles, false, true, false, 0, 0));
}

TEST(IHD3DAreaUnitBaseTextures, ImageListLaysOutRows)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    const QString a = SavePicture("a.png", Qt::red, 30, 20);
    const QString b = SavePicture("b.png", Qt::green, 40, 10);
    const QString c = SavePicture("c.png", Qt::blue, 50, 25);
    // Commas separate pictures in a row and semicolons separate rows. The first row is 30 + 40 =
    // 70 wide and 20 high, the second 50 wide and 25 high, so the content is 70 by 20 + 25 = 45.
    ASSERT_TRUE(unit.UpdateTextures(a + "," + b + ";" + c));
    unit.FinishImageList();
    EXPECT_EQ(unit.GetAreaTexSize().cx, 70);
    EXPECT_EQ(unit.GetAreaTexSize().cy, 45);
    EXPECT_EQ(unit.GetAreaPageSize().cx, 30);
    EXPECT_EQ(unit.FormatCode(), 8);
    EXPECT_NE(unit.GetSharedTextureHandleds()->handles[0], nullptr);
    const QImage content = D3D11Test::ReadTexture(unit.Texture(0), 0);
    EXPECT_EQ(QColor(content.pixel(5, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(content.pixel(35, 5)), QColor(Qt::green));
    // Row 40 lies in the second row of pictures, which starts at y = 20, and column 45 is still
    // within the 50 columns of the blue one.
    EXPECT_EQ(QColor(content.pixel(45, 40)), QColor(Qt::blue));
    unit.ExitUpdateTextrueThread();
}

// A phone photo stored on its side among the pictures: laid out as shown.
TEST(IHD3DAreaUnitBaseTextures, ImageListLaysOutAPhotoUpright)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    const QString a = SavePicture("upright-a.png", Qt::black, 30, 20);
    const QString photo = TestEnvironment::TempRoot() + "/list-photo.jpg";
    // Orientation 6 means the stored 90 by 60 picture is shown turned a quarter clockwise, as 60
    // by 90. Beside the 30 wide picture that makes 30 + 60 = 90 columns and 90 rows; unturned it
    // would be 120 by 60.
    ASSERT_TRUE(OrientedJpeg::Write(photo, QSize(90, 60), 6));
    ASSERT_TRUE(unit.UpdateTextures(a + "," + photo));
    unit.FinishImageList();
    EXPECT_EQ(unit.GetAreaTexSize().cx, 90);
    EXPECT_EQ(unit.GetAreaTexSize().cy, 90);
    const QImage content = D3D11Test::ReadTexture(unit.Texture(0), 0);
    // The stored top left (red) at the photo's top right, its top right (green) at its bottom right.
    EXPECT_EQ(OrientedJpeg::CornerOf(content.pixelColor(85, 5)), 0);
    EXPECT_EQ(OrientedJpeg::CornerOf(content.pixelColor(85, 85)), 1);
    EXPECT_EQ(OrientedJpeg::CornerOf(content.pixelColor(35, 5)), 3);
    unit.ExitUpdateTextrueThread();
}

TEST(IHD3DAreaUnitBaseTextures, PagesOfDifferentSizesEachFillTheirOwnPartOfTheStrip)
{
    // Portrait, landscape, missing, and a small wide page that grows to its cell.
    const QStringList pages = {SavePicture("portrait.png", Qt::red, 60, 90),
                               SavePicture("landscape.png", Qt::green, 90, 60),
                               TestEnvironment::TempRoot() + "/missing.png", SavePicture("wide.png", Qt::blue, 45, 15)};
    struct Case {
        const char *name;
        bool vertical;
        QSize content;
    };
    // A cell takes the greatest width and the greatest height among the pages, here 90 by 90, and
    // the missing page keeps its cell. Four cells give 360 along the strip.
    const Case cases[] = {{"side by side", false, {360, 90}}, {"one below the other", true, {90, 360}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        ProbeUnit unit(1);
        ASSERT_TRUE(InitOn(unit, device));
        ASSERT_TRUE(unit.UpdatePageTextures(pages, c.vertical));
        unit.FinishImageList();
        EXPECT_EQ(unit.GetAreaTexSize().cx, c.content.width());
        EXPECT_EQ(unit.GetAreaTexSize().cy, c.content.height());
        EXPECT_EQ(unit.GetAreaPageSize().cx, 90) << "one page is one cell";
        EXPECT_EQ(unit.GetAreaPageSize().cy, 90);
        const QImage content = D3D11Test::ReadTexture(unit.Texture(0), 0);
        // Each page whole in its cell, at its own proportions, centred.
        const auto cell = [&](int i, QRect inCell) {
            return inCell.translated(c.vertical ? QPoint(0, 90 * i) : QPoint(90 * i, 0));
        };
        // Margins are half of what is left over: (90 - 60) / 2 = 15 for portrait and landscape.
        // The 45 by 15 page doubles to 90 by 30 and gets (90 - 30) / 2 = 30 above it.
        EXPECT_EQ(BoxOf(content, Qt::red), cell(0, QRect(15, 0, 60, 90)));
        EXPECT_EQ(BoxOf(content, Qt::green), cell(1, QRect(0, 15, 90, 60)));
        EXPECT_EQ(BoxOf(content, Qt::blue), cell(3, QRect(0, 30, 90, 30)));
        EXPECT_EQ(qAlpha(content.pixel(cell(2, QRect(45, 45, 1, 1)).topLeft())), 0) << "the missing page's cell stays empty";
        unit.ExitUpdateTextrueThread();
    }
}

TEST(IHD3DAreaUnitBaseTextures, UnreadableImageListFails)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    EXPECT_FALSE(unit.UpdateTextures(QString()));
    EXPECT_FALSE(unit.UpdateTextures(TestEnvironment::TempRoot() + "/none.png"));
}

TEST(IHD3DAreaUnitBaseTextures, PictureReachesTheDataCallback)
{
    Device device;
    ProbeUnit unit(9);
    ASSERT_TRUE(InitOn(unit, device));
    struct Seen {
        std::atomic<int> format{0};
        std::atomic<int> width{0};
        std::atomic<int> pitch{0};
    } seen;
    const auto onData = [](void *user, int, int format, int width, int, void **, int *pitches, int, int) {
        // The format is stored last because the test waits for it to become non-zero; by then
        // width and pitch are already in place.
        auto *s = static_cast<Seen *>(user);
        s->width = width;
        s->pitch = pitches[0];
        s->format = format;
    };
    unit.StartUpdateTextrueThread(&seen, nullptr, onData, nullptr);
    QImage picture(48, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    unit.UpdateTexture(picture);
    const bool reached = Eventually([&] { return seen.format != 0; });
    // The stop comes before the assertion, which would leave the test at once on failure. The
    // callback writes into seen, and seen is destroyed before the unit.
    unit.ExitUpdateTextrueThread();
    ASSERT_TRUE(reached);
    EXPECT_EQ(seen.format, 7);
    EXPECT_EQ(seen.width, 48);
    EXPECT_EQ(seen.pitch, 48 * 4);
}

TEST(IHD3DAreaUnitBaseTextures, StoppedUnitTakesNoUploads)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    unit.ExitUpdateTextrueThread();
    std::uint8_t pixels[16] = {};
    void *planes[8] = {pixels};
    int pitches[8] = {8};
    // Format 5 is the code an ARGB32 picture gets above, and an unknown format would return true,
    // so this false comes from the stop.
    EXPECT_FALSE(unit.CreateTextureAndUpdateData(5, 2, 2, planes, pitches, false));
    Lumo::HUpdateTextureHandle handles;
    EXPECT_FALSE(unit.UpdateTextures(&handles, true, false, false, 0, 0));
    EXPECT_FALSE(unit.UpdateTexture(reinterpret_cast<void *>(1), true, false, 0, 0, 0, 0));
    QImage picture(4, 4, QImage::Format_ARGB32);
    // This overload's result isn't looked at, so the missing texture is what shows that the
    // picture was turned away.
    unit.UpdateTexture(picture);
    EXPECT_EQ(unit.Texture(0), nullptr);
}

TEST(IHD3DAreaUnitBaseTextures, BlackTextureReplacesTheContent)
{
    Device device;
    ProbeUnit unit(1);
    ASSERT_TRUE(InitOn(unit, device));
    // An RGBA picture starts with code 4, so the 5 read after the clear proves that the clear
    // changed the format while keeping the 8 by 6 size.
    QImage picture(8, 6, QImage::Format_RGBA8888);
    picture.fill(Qt::yellow);
    unit.UpdateTexture(picture);
    unit.clearBlackTexture();
    EXPECT_EQ(unit.FormatCode(), 5);
    EXPECT_EQ(unit.GetTextureFormat(), 5);
    EXPECT_FALSE(unit.SharedHandled());
    const QImage black = D3D11Test::ReadTexture(unit.Texture(0), 0);
    EXPECT_EQ(black.size(), QSize(8, 6));
    // Zero includes the alpha byte: the cleared area is transparent black, not opaque black, which
    // would read 0xff000000.
    EXPECT_EQ(black.pixel(4, 3), 0u);
}
