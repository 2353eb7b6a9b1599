/*
 * Combines mallinfo2's totals, the resident pages from /proc and a count of heaps in malloc_info's
 * report; a resident size or arena count that cannot be read is -1.
 */
#include "MemoryReading.h"

#include <cstdlib>
#include <cstring>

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
    // statm counts pages: 25600 pages of 4096 bytes are 100 MB.
    return read ? resident * double(sysconf(_SC_PAGESIZE)) / kMb : -1;
}

int Arenas()
{
    char *text = nullptr;
    size_t size = 0;
    std::FILE *report = open_memstream(&text, &size);
    if (!report)
        return -1;
    const bool written = malloc_info(0, report) == 0;
    // Closing the stream completes `text`, which has to be freed here.
    std::fclose(report);
    int arenas = 0;
    for (const char *at = text; written && (at = std::strstr(at, "<heap nr=")); ++at)
        ++arenas;
    std::free(text);
    return written ? arenas : -1;
}

} // namespace

MemoryReading MemoryReading::Take()
{
    const struct mallinfo2 info = mallinfo2();
    MemoryReading reading;
    // Mapped blocks are not part of uordblks, so they are added.
    reading.inUseMb = double(info.uordblks + info.hblkhd) / kMb;
    reading.keptFreeMb = double(info.fordblks) / kMb;
    reading.residentMb = ResidentMb();
    reading.arenas = Arenas();
    return reading;
}
