#pragma once

#include "HLogger.h"

#include <string>
#include <system_error>
#include <thread>
#include <utility>

// Starts body on a new thread in thread. When the system refuses the thread
// (std::thread throws std::system_error: no memory for its stack, a process
// limit), logs what was being started through the calling module's logger and
// returns false; the caller then takes its own failure path.
template<typename Body>
bool StartLoggedThread(std::thread &thread, const std::string &what, Body &&body)
{
    try {
        thread = std::thread(std::forward<Body>(body));
        return true;
    } catch (const std::system_error &error) {
        HLogger::Instance()->log(HLogLevel::Error, "Could not start {}: {} ({})", what, error.what(),
                                 error.code().value());
        return false;
    }
}
