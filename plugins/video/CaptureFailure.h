#pragma once

#include "CaptureStatus.h"

#include <d3d11.h>

#include <string>

// How the capture classifies a failed step: codes on the step's list of
// expected errors end it silently; anything else is shown and unexpected.
namespace CaptureFailure {

enum class ExpectedList { None, Transition, DuplicationStart, Frame, OutputLookup };

// With a device, a removed or reset device (or one out of memory) counts as
// removed first, and any other removal reason replaces hr.
CaptureStatus Classify(ID3D11Device *device, const char *message, HRESULT hr, ExpectedList list);
// "<message> with 0x<HR>." for a failure code, the message alone otherwise;
// empty when it cannot be formatted.
std::string Text(const char *message, HRESULT hr);
// Logs the text at error level and posts a notice with the title "Error" to
// the GUI thread, so that no capture thread ever waits on a dialog.
void Show(const std::string &text);

}
