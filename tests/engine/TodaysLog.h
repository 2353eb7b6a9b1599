#pragma once

#include <QString>

#include <string>

// What today's file of a daily log (HLogger's path for it) holds so far; the
// logger is flushed first.
QString TodaysLog(const std::string &path);
