#pragma once

#include <cstddef>
#include <string>

// A folder whose file system can be filled and freed again, for one test: a
// 1 MiB tmpfs mounted in a mount namespace of the process's own where the
// process may make one (gone with the process), else the process's file size
// limit, past which a write fails as on a full disk.
class SmallDisk
{
public:
    explicit SmallDisk(std::string folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Leaves no room beyond what `file` already has (the rest of its last block).
    void Fill(const std::string &file);
    void Free();
    bool IsTmpfs() const { return mounted; }

private:
    bool Mount();

    std::string folder;
    bool mounted = false;
    bool limited = false;
};
