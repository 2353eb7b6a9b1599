// Shared textures across processes: a child process makes or opens them.

#include "TestDevice.h"
#include "TestPatience.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In B, G, R, A memory order, so as a colour it is red 50, green 100, blue 200. Four different
// values expose a swapped channel.
const std::uint8_t kTexel[4] = {200, 100, 50, 255};

// On Linux, POSIX shared memory objects show up as files under /dev/shm. The name brings its own
// leading slash, so the two parts join directly.
bool SegmentExists(HANDLE handle)
{
    return access(("/dev/shm" + D3D11Test::SharedSegmentName(handle)).c_str(), F_OK) == 0;
}

// The result code is dropped on purpose of the return value: a failed creation shows as a null
// pointer.
ComPtr<ID3D11Texture2D> FilledSharedTexture(ID3D11Device *device, UINT width, UINT height)
{
    std::vector<std::uint8_t> texels(width * height * 4);
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] = kTexel[i % 4];
    // The row pitch is tight, 4 bytes a texel; 48 x 16 gives rows of 192 bytes and 3072 bytes in
    // all.
    const D3D11_SUBRESOURCE_DATA data = {texels.data(), width * 4, 0};
    const D3D11_TEXTURE2D_DESC desc =
        TextureDesc(width, height, DXGI_FORMAT_B8G8R8A8_UNORM, 1, D3D11_RESOURCE_MISC_SHARED);
    ComPtr<ID3D11Texture2D> texture;
    device->CreateTexture2D(&desc, &data, texture.ReleaseAndGetAddressOf());
    return texture;
}

bool AllTexelsAre(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour)
                return false;
        }
    }
    // A null image has no rows, so the loops find no mismatch; this keeps a failed read from
    // passing as a match.
    return !image.isNull();
}

// How a child that made a shared texture ends.
enum class Ending { ReleaseThenExit, QuickExitWithTextureAlive, DieWithTextureAlive };

// A child process that makes a 48 x 16 shared texture, sends its handle, waits
// for a byte and ends as told. Returns its id; `handle` is what it sent.
pid_t ChildWithTexture(Ending ending, HANDLE *handle, int *release)
{
    // One pipe brings the handle up to the parent, the other brings the go-ahead byte down to the
    // child.
    int toParent[2], toChild[2];
    if (pipe(toParent) != 0 || pipe(toChild) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        TestDevice d;
        d.create();
        ComPtr<ID3D11Texture2D> texture = FilledSharedTexture(d.device.Get(), 48, 16);
        const std::uint32_t value = std::uint32_t(reinterpret_cast<std::uintptr_t>(SharedHandleOf(texture.Get())));
        char go = 0;
        // The read blocks until Finish writes its byte, which keeps the texture alive while the
        // parent works with it. A failed transfer ends the child with 3, and Finish passes that
        // code on.
        if (write(toParent[1], &value, sizeof(value)) != sizeof(value) || read(toChild[0], &go, 1) != 1)
            _exit(3);
        // The child leaves by _exit or quick_exit in every case, so it never returns into the test
        // runner it was forked from.
        if (ending == Ending::ReleaseThenExit) {
            texture.Reset();
            _exit(0);
        }
        // quick_exit runs the at_quick_exit handlers but no destructors of local objects, so the
        // texture has not been released at this point.
        if (ending == Ending::QuickExitWithTextureAlive)
            std::quick_exit(0);
        // _exit runs neither handlers nor destructors, as if the process had been killed; this is
        // how a leftover segment comes about.
        _exit(0);
    }
    // With the parent's copy of the write end closed, the read below sees end of file if the child
    // dies early, instead of waiting forever.
    close(toParent[1]);
    close(toChild[0]);
    std::uint32_t value = 0;
    // A short read becomes a null handle, which the callers can tell from a real one.
    if (read(toParent[0], &value, sizeof(value)) != sizeof(value))
        value = 0;
    close(toParent[0]);
    *handle = reinterpret_cast<HANDLE>(std::uintptr_t(value));
    *release = toChild[1];
    // The caller now owns both the child and the write end in `release`, and hands them to Finish,
    // which closes the pipe and reaps the child.
    return child;
}

// Lets the child go on, waits for it and returns its exit code. The answer is -1 if the byte could
// not be sent or a signal ended the child. The child checks only that a byte came, not its value.
int Finish(pid_t child, int release)
{
    const char go = 1;
    const bool told = write(release, &go, 1) == 1;
    close(release);
    int status = 0;
    waitpid(child, &status, 0);
    return told && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Writes a segment under `handle` by hand: `bytes`, then zeros up to `size`.
void PlantSegment(HANDLE handle, const std::vector<char> &bytes, std::size_t size)
{
    const std::string name = D3D11Test::SharedSegmentName(handle);
    // O_TRUNC drops what an earlier call left under the same handle, so the cases cannot mix.
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // Growing the empty segment fills it with zeros, which supplies everything after `bytes`.
    ASSERT_EQ(ftruncate(fd, off_t(size)), 0);
    // The write is capped at `size`, since writing further would enlarge the segment again: a
    // 64-byte header planted at size 40 writes just 40 bytes.
    ASSERT_EQ(pwrite(fd, bytes.data(), std::min(bytes.size(), size), 0), ssize_t(std::min(bytes.size(), size)));
    close(fd);
}

// All or nothing: a missing segment or a short read gives an empty vector, so callers need only
// check the size.
std::vector<char> SegmentBytes(HANDLE handle, std::size_t count)
{
    std::vector<char> bytes(count);
    const int fd = shm_open(D3D11Test::SharedSegmentName(handle).c_str(), O_RDONLY, 0);
    if (fd < 0 || pread(fd, bytes.data(), count, 0) != ssize_t(count))
        bytes.clear();
    if (fd >= 0)
        close(fd);
    return bytes;
}

} // namespace

TEST(SharedSegments, ATextureOfAnotherProcessReadsTheSameAndOutlivesIt)
{
    // The third ending is left out because it leaves its segment behind, while this test expects
    // the name to be gone.
    for (Ending ending : {Ending::ReleaseThenExit, Ending::QuickExitWithTextureAlive}) {
        SCOPED_TRACE(int(ending));
        HANDLE handle = nullptr;
        int release = -1;
        const pid_t child = ChildWithTexture(ending, &handle, &release);
        ASSERT_GT(child, 0);
        const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(handle);
        EXPECT_GT(value, 0u);
        EXPECT_LE(value, 0x7fffffffu);
        struct stat info = {};
        ASSERT_EQ(stat(("/dev/shm" + D3D11Test::SharedSegmentName(handle)).c_str(), &info), 0);
        // The mask strips the file type bits; what remains must give access to the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);

        TestDevice d;
        ASSERT_EQ(d.create(), S_OK);
        ComPtr<ID3D11Texture2D> opened;
        ASSERT_EQ(d.device->OpenSharedResource(handle, __uuidof(ID3D11Texture2D), Slot(opened)), S_OK);
        D3D11_TEXTURE2D_DESC desc = {};
        opened->GetDesc(&desc);
        // This process received only the handle, so size, format and flags must come across with
        // the shared texture.
        EXPECT_EQ(desc.Width, 48u);
        EXPECT_EQ(desc.Height, 16u);
        EXPECT_EQ(desc.Format, DXGI_FORMAT_B8G8R8A8_UNORM);
        EXPECT_EQ(desc.BindFlags, UINT(D3D11_BIND_SHADER_RESOURCE));
        EXPECT_EQ(desc.MiscFlags, UINT(D3D11_RESOURCE_MISC_SHARED));
        const QRgb colour = qRgba(kTexel[2], kTexel[1], kTexel[0], kTexel[3]);
        EXPECT_TRUE(AllTexelsAre(D3D11Test::ReadTexture(opened.Get()), colour));

        // The texture stays open here while its maker ends. Afterwards the name is gone but the
        // pixels must still be readable, as the opened texture keeps its storage.
        EXPECT_EQ(Finish(child, release), 0);
        EXPECT_FALSE(SegmentExists(handle));
        EXPECT_TRUE(AllTexelsAre(D3D11Test::ReadTexture(opened.Get()), colour));
    }
}

TEST(SharedSegments, ALeftoverOfADeadProcessIsRemovedAtTheNextStart)
{
    TestDevice d;
    ASSERT_EQ(d.create(), S_OK);
    // A segment whose owner is still running; the removal below must leave it in place.
    ComPtr<ID3D11Texture2D> own = FilledSharedTexture(d.device.Get(), 4, 4);
    ASSERT_NE(own.Get(), nullptr);
    HANDLE leftover = nullptr;
    int release = -1;
    const pid_t child = ChildWithTexture(Ending::DieWithTextureAlive, &leftover, &release);
    ASSERT_GT(child, 0);
    // Finish waits for the child to end, so its process is dead before the clean-up looks for
    // orphans.
    EXPECT_EQ(Finish(child, release), 0);
    ASSERT_TRUE(SegmentExists(leftover));

    D3D11Test::RemoveOrphanedSharedSegments();
    EXPECT_FALSE(SegmentExists(leftover));
    EXPECT_TRUE(SegmentExists(SharedHandleOf(own.Get())));
}

TEST(SharedSegments, ASegmentThatDoesNotHoldWhatItsHeaderSaysIsRefused)
{
    TestDevice d;
    ASSERT_EQ(d.create(), S_OK);
    ComPtr<ID3D11Texture2D> model = FilledSharedTexture(d.device.Get(), 48, 16);
    // A real header is borrowed from a live texture, so each case below spoils one thing only.
    const std::vector<char> header = SegmentBytes(SharedHandleOf(model.Get()), 64);
    ASSERT_EQ(header.size(), 64u);
    // 64 bytes of header plus 16 rows of 192 bytes make 3136.
    const std::size_t whole = 64 + 48 * 4 * 16;
    struct Case {
        const char *name;
        std::vector<char> bytes;
        std::size_t size;
    };
    // The sizes tried are 40, less than the header's 64; 0; and 3135, one byte short of what the
    // header describes. The last case has the full 3136 bytes but zeros where the header belongs.
    const Case cases[] = {
        {"smaller than its header", header, 40},
        {"empty", {}, 0},
        {"pixels cut short", header, whole - 1},
        {"no texture's mark", std::vector<char>(64, 0), whole},
    };
    // The handle lies between 0x7fffeff1 and 0x7ffffff0, within 31 bits like the real ones. The
    // process id makes it unlikely that two test runs at the same time plant under the same name.
    const HANDLE planted = reinterpret_cast<HANDLE>(std::uintptr_t(0x7ffffff0u - getpid() % 0x1000));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantSegment(planted, c.bytes, c.size);
        ComPtr<ID3D11Texture2D> opened;
        EXPECT_EQ(d.device->OpenSharedResource(planted, __uuidof(ID3D11Texture2D), Slot(opened)), E_INVALIDARG);
        EXPECT_EQ(opened.Get(), nullptr);
    }
    // The counter-check: the same handle opens once header and size agree, so the refusals above
    // came from the damage.
    PlantSegment(planted, header, whole);
    ComPtr<ID3D11Texture2D> opened;
    EXPECT_EQ(d.device->OpenSharedResource(planted, __uuidof(ID3D11Texture2D), Slot(opened)), S_OK);
    // The segment was planted by hand, so the test removes its name itself.
    shm_unlink(D3D11Test::SharedSegmentName(planted).c_str());
}

TEST(SharedSegments, ASegmentThatCannotBeMadeFailsTheTextureAndLeavesNone)
{
    TestDevice d;
    ASSERT_EQ(d.create(), S_OK);
    // Segments that exist already may belong to other processes and are left out of the check
    // below.
    const QStringList before = QDir("/dev/shm").entryList({"lumo-d3d11-*"}, QDir::Files | QDir::System);
    D3D11Test::FailNextCalls("CreateSharedSegment", E_OUTOFMEMORY);
    ComPtr<ID3D11Texture2D> texture = FilledSharedTexture(d.device.Get(), 48, 16);
    EXPECT_EQ(texture.Get(), nullptr);
    // A segment left by the failure would be new and stay empty; another
    // process's new segment is empty only until its owner sizes it, or goes.
    for (const QString &name : QDir("/dev/shm").entryList({"lumo-d3d11-*"}, QDir::Files | QDir::System)) {
        if (before.contains(name))
            continue;
        const QString path = "/dev/shm/" + name;
        // A new QFileInfo on each poll avoids a cached size. Either outcome, gone or sized, clears
        // the segment; one that stays empty until the time is up fails.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(path) || QFileInfo(path).size() > 0; },
                                      TestPatience::EffectMs))
            << qPrintable(name);
    }
    D3D11Test::Reset();
    // The same request works after the reset, so the null texture above came from the injected
    // failure.
    EXPECT_NE(FilledSharedTexture(d.device.Get(), 48, 16).Get(), nullptr);
}
