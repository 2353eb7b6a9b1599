#include "SmallDisk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char FillerName[] = "/filler";

void SetFileSizeLimit(rlim_t limit)
{
    rlimit current{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &current), 0);
    current.rlim_cur = limit == RLIM_INFINITY ? current.rlim_max : limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &current), 0);
}

} // namespace

SmallDisk::SmallDisk(std::string folderPath)
    : folder(std::move(folderPath))
{
    mounted = Mount();
    // A write past the limit fails with EFBIG rather than ending the process.
    if (!mounted)
        std::signal(SIGXFSZ, SIG_IGN);
}

SmallDisk::~SmallDisk()
{
    Free();
    if (mounted)
        umount2(folder.c_str(), MNT_DETACH);
}

bool SmallDisk::Mount()
{
    // The mount stays in this process's own namespace, so the machine never sees it.
    return unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") == 0;
}

void SmallDisk::Fill(const std::string &file)
{
    if (!mounted) {
        struct stat status {};
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        // The rest of a 4 KiB block, as on the tmpfs.
        SetFileSizeLimit(static_cast<rlim_t>((status.st_size / 4096 + 1) * 4096));
        limited = true;
        return;
    }
    const int filler = open((folder + FillerName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(filler, 0);
    const std::vector<char> block(4096, 'x');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    const int error = errno;
    close(filler);
    ASSERT_EQ(error, ENOSPC);
}

void SmallDisk::Free()
{
    if (limited)
        SetFileSizeLimit(RLIM_INFINITY);
    limited = false;
    if (mounted)
        std::remove((folder + FillerName).c_str());
}
