#pragma once

// The result of every step of the desktop duplication capture.
enum class CaptureStatus { Ok = 0, ExpectedError = 1, UnexpectedError = 2 };
