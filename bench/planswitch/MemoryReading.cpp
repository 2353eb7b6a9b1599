#include "MemoryReading.h"

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr double kMb = 1024.0 * 1024.0;

double ResidentMb()
{
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    long size = 0;
    long resident = -1;
    const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
    std::fclose(statm);
    return read ? resident * double(sysconf(_SC_PAGESIZE)) / kMb : -1;
}

} // namespace

MemoryReading MemoryReading::Take()
{
    const struct mallinfo2 info = mallinfo2();
    MemoryReading reading;
    reading.inUseMb = double(info.uordblks + info.hblkhd) / kMb;
    reading.keptFreeMb = double(info.fordblks) / kMb;
    reading.residentMb = ResidentMb();
    return reading;
}
