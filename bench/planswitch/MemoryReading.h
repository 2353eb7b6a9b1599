#pragma once

#include <cstdio>

// What the C library's allocator holds and what the process has resident.
struct MemoryReading {
    // Allocated and not yet freed: the arenas' blocks in use and the mapped ones.
    double inUseMb = 0;
    // Freed but kept by the arenas.
    double keptFreeMb = 0;
    // Resident set (/proc/self/statm).
    double residentMb = 0;
    // The allocator's arenas, the main one and one per thread it gave its own.
    int arenas = 0;

    static MemoryReading Take();
};
