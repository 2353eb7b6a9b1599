#pragma once

// Window messages that carry files dropped onto the program.
constexpr unsigned WM_DROPFILES = 0x233;
constexpr unsigned WM_COPYGLOBALDATA = 0x49;

// Lets a window message through the process's message filter (add) or stops it.
// X has no such filter and drops reach the window through Qt, so it finds no
// function to call and returns false.
bool AllowWindowMessage(unsigned message, bool add);
