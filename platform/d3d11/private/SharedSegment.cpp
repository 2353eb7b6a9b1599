/*
 * Makes, opens and removes shared-memory segments that hold a header followed by a texture's
 * pixels. Create picks a random handle, derives the name from it, reserves and maps the memory,
 * writes the header and records the name. Open goes from handle to name, maps the segment and
 * checks magic and version. Names go away in three ways: the owner's destructor, an exit handler
 * for those still recorded, and RemoveOrphans for those whose process has ended.
 */
#include "SharedSegment.h"

#include "HookState.h"

#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace D3D11Soft {

namespace {

constexpr std::uint32_t kMagic = 0x4c334453; // "SD3L"
constexpr std::uint32_t kVersion = 1;
constexpr char kPrefix[] = "lumo-d3d11-";
constexpr int kNameAttempts = 16;

// Only counts up; freeing a segment does not lower it.
std::atomic<int> segmentsMade{0};

// The segments this process made and has not unlinked yet, for the exit.
struct OwnedNames {
    std::mutex mutex;
    std::set<std::string> names;
};

OwnedNames &Owned()
{
    static OwnedNames *owned = new OwnedNames; // outlives every static destructor
    return *owned;
}

void UnlinkOwned()
{
    OwnedNames &owned = Owned();
    // An exit while another thread makes or frees a texture leaves its
    // segments to the next process's sweep rather than waiting.
    std::unique_lock<std::mutex> lock(owned.mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    for (const std::string &name : owned.names)
        shm_unlink(name.c_str());
    owned.names.clear();
}

void Remember(const std::string &name)
{
    static std::once_flag atExit;
    // quick_exit does not run atexit handlers, so both lists need the function. A killed process
    // runs neither, and its segments are left to RemoveOrphans.
    std::call_once(atExit, [] {
        std::atexit(UnlinkOwned);
        std::at_quick_exit(UnlinkOwned);
    });
    std::lock_guard<std::mutex> guard(Owned().mutex);
    Owned().names.insert(name);
}

void Forget(const std::string &name)
{
    std::lock_guard<std::mutex> guard(Owned().mutex);
    Owned().names.erase(name);
}

std::string ErrnoText(const char *step)
{
    return std::string(step) + ": " + std::strerror(errno);
}

// Creates a segment under a new random handle; -1 when none can be had.
int CreateNamed(std::uint32_t *handle, std::string *failure)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // Non-zero and positive, so that it fits the link's signed 32-bit field.
        *handle = QRandomGenerator::global()->bounded(1u, 0x80000000u);
        const std::string name = SharedSegment::Name(reinterpret_cast<HANDLE>(std::uintptr_t(*handle)));
        // O_EXCL makes a taken name fail with EEXIST instead of opening another texture's segment;
        // the loop then tries a new handle. Any other error would likely repeat, so it ends the
        // search.
        const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            *failure = ErrnoText("shm_open");
            return -1;
        }
    }
    *failure = "shm_open: no free name";
    return -1;
}

// Gives the segment its size with the memory reserved now, so that a full
// /dev/shm fails here and not as a fault on a later write.
bool Reserve(int fd, std::size_t size, std::string *failure)
{
    // The segment already exists at this point, so a refusal takes Create through the same cleanup
    // as a full /dev/shm.
    if (FAILED(HookState::TakeFailure("CreateSharedSegment"))) {
        *failure = "the test hook refused the segment";
        return false;
    }
    // posix_fallocate returns its error and does not set errno, so ErrnoText would report the
    // wrong reason here.
    const int error = posix_fallocate(fd, 0, off_t(size));
    if (error != 0) {
        *failure = std::string("posix_fallocate: ") + std::strerror(error);
        return false;
    }
    return true;
}

void *Map(int fd, std::size_t size, int protection, int flags = 0)
{
    void *mapping = mmap(nullptr, size, protection, MAP_SHARED | flags, fd, 0);
    return mapping == MAP_FAILED ? nullptr : mapping;
}

// Tells whether a segment's making process has ended. Whatever cannot be read or has no valid
// header counts as not gone, so a segment still being made, with no size or a zeroed header, is
// left alone.
bool OwnerIsGone(const std::string &name)
{
    const int fd = shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return false;
    struct stat info {};
    SharedSegmentHeader header{};
    const bool read = fstat(fd, &info) == 0 && std::size_t(info.st_size) >= sizeof(header)
                      && pread(fd, &header, sizeof(header), 0) == ssize_t(sizeof(header));
    close(fd);
    // Signal 0 sends nothing and only tests for the process. A failure with EPERM means it exists
    // under another user, so only ESRCH counts. The pid must be positive because kill takes 0 and
    // negative values for process groups.
    return read && header.magic == kMagic && header.ownerPid > 0 && kill(header.ownerPid, 0) != 0
           && errno == ESRCH;
}

} // namespace

SharedSegment::SharedSegment(std::uint32_t handle, void *mapping, std::size_t size, bool owner)
    : handle_(handle), mapping_(mapping), size_(size), owner_(owner)
{
}

std::unique_ptr<SharedSegment> SharedSegment::Create(const D3D11_TEXTURE2D_DESC &desc, std::uint32_t rowPitch,
                                                     std::size_t pixelBytes, std::string *failure)
{
    std::uint32_t handle = 0;
    const int fd = CreateNamed(&handle, failure);
    if (fd < 0)
        return nullptr;
    const std::string name = Name(reinterpret_cast<HANDLE>(std::uintptr_t(handle)));
    // A 64 by 64 texture with a row pitch of 256 has 16384 pixel bytes and so needs 16448.
    const std::size_t size = sizeof(SharedSegmentHeader) + pixelBytes;
    // The reserved pages mapped at once: a fault a page on the first write costs
    // several times more, and a title or frame is written whole at its making.
    void *mapping = Reserve(fd, size, failure) ? Map(fd, size, PROT_READ | PROT_WRITE, MAP_POPULATE) : nullptr;
    // Reserve has already given its reason if it failed, so an empty string points to mmap. This
    // needs `failure` to come in empty, and errno to be read before close can change it.
    if (!mapping && failure->empty())
        *failure = ErrnoText("mmap");
    // The mapping stays valid without the descriptor.
    close(fd);
    if (!mapping) {
        // The name is not recorded yet, so the exit handler would not remove it.
        shm_unlink(name.c_str());
        return nullptr;
    }
    auto *header = static_cast<SharedSegmentHeader *>(mapping);
    *header = SharedSegmentHeader{kMagic, kVersion, desc.Width, desc.Height, std::uint32_t(desc.Format), rowPitch,
                                  desc.BindFlags, desc.MiscFlags, std::int32_t(getpid()), desc.ArraySize, {}};
    Remember(name);
    ++segmentsMade;
    return std::unique_ptr<SharedSegment>(new SharedSegment(handle, mapping, size, true));
}

int SharedSegment::MadeSoFar()
{
    return segmentsMade;
}

std::unique_ptr<SharedSegment> SharedSegment::Open(HANDLE handle, std::string *failure)
{
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(handle);
    // Create hands out 1 to 0x7fffffff. The test also matters for Name, which keeps only the low
    // 32 bits of a handle.
    if (value == 0 || value > 0x7fffffffu) {
        *failure = "not a shared segment's handle";
        return nullptr;
    }
    const int fd = shm_open(Name(handle).c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) {
        *failure = ErrnoText("shm_open");
        return nullptr;
    }
    struct stat info {};
    void *mapping = nullptr;
    if (fstat(fd, &info) != 0)
        *failure = ErrnoText("fstat");
    else if (std::size_t(info.st_size) < sizeof(SharedSegmentHeader))
        *failure = "the segment is smaller than its header";
    else
        mapping = Map(fd, std::size_t(info.st_size), PROT_READ | PROT_WRITE);
    if (!mapping && failure->empty())
        *failure = ErrnoText("mmap");
    close(fd);
    if (!mapping)
        return nullptr;
    // Owned from here on, so a failed header check below unmaps the memory on return. The false
    // flag keeps the destructor from unlinking the other process's name.
    std::unique_ptr<SharedSegment> segment(
        new SharedSegment(std::uint32_t(value), mapping, std::size_t(info.st_size), false));
    if (segment->header().magic != kMagic || segment->header().version != kVersion) {
        *failure = "the segment holds no texture of this version";
        return nullptr;
    }
    return segment;
}

SharedSegment::~SharedSegment()
{
    munmap(mapping_, size_);
    // A segment that was merely opened is unmapped and nothing more; its name belongs to the
    // maker.
    if (!owner_)
        return;
    const std::string name = Name(handle());
    shm_unlink(name.c_str());
    Forget(name);
}

HANDLE SharedSegment::handle() const
{
    return reinterpret_cast<HANDLE>(std::uintptr_t(handle_));
}

std::string SharedSegment::Name(HANDLE handle)
{
    char name[48];
    // Eight hex digits with leading zeros, so handle 0x1a2b ends the name in 00001a2b. Both
    // processes have to build the same text to meet.
    std::snprintf(name, sizeof(name), "/%s%08x", kPrefix, unsigned(reinterpret_cast<std::uintptr_t>(handle)));
    return name;
}

void SharedSegment::RemoveOrphans()
{
    DIR *folder = opendir("/dev/shm");
    if (!folder)
        return;
    while (const dirent *entry = readdir(folder)) {
        // One less than sizeof leaves out the terminating zero, so this compares the prefix and
        // not the whole name.
        if (std::strncmp(entry->d_name, kPrefix, sizeof(kPrefix) - 1) != 0)
            continue;
        // Directory entries lack the leading slash that shm_open and shm_unlink expect.
        const std::string name = std::string("/") + entry->d_name;
        if (OwnerIsGone(name))
            shm_unlink(name.c_str());
    }
    closedir(folder);
}

} // namespace D3D11Soft
