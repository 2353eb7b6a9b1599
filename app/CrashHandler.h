#pragma once

#include <QString>

#include <csignal>

// The program's own crash handling: on SIGSEGV, SIGBUS, SIGILL, SIGFPE or
// SIGABRT a dump named after the UTC time is written beside the executable
// and, when a restart program is given, that program is started again about
// five seconds later with "-auto" and "-noSingleInstance".

// Installs and locks the handler. An empty program installs no restart. False
// with errorString set when the handler or the requested restart could not
// be set up; the handler is installed as far as possible all the same.
bool InstallCrashHandler(const QString& restartProgram, QString* errorString);

// Makes the installed handler final: later installations change nothing.
int LockExceptionFilter();

// The signal handler itself, in both modes of CrashSignalHandler; defined
// beside the state it reads.
void CrashExceptionFilter(int signalNumber, siginfo_t* info, void* context);
