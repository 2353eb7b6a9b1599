#pragma once

// Log levels of the system: spdlog's table with "manual" and "operation" inserted
// before "off". The numbers and names appear in the log files and are read back.
enum class HLogLevel : int {
    Trace = 0,
    Debug = 1,
    Info = 2,
    Warning = 3,
    Error = 4,
    Critical = 5,
    Manual = 6,
    Operation = 7,
    Off = 8,
};

const char *HLogLevelName(HLogLevel level);
