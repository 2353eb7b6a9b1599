#pragma once

#include "CefTypes.h"

// Whether the caller runs on that browser thread. The web views live on Qt's
// GUI thread, so the UI thread is that thread.
bool cef_currently_on(cef_thread_id_t threadId);

// The Base64 text of the bytes.
CefString cef_base64encode(const void *data, std::size_t dataSize);

// Percent-encodes every byte outside the unreserved characters; a space
// becomes "+" with `usePlus`, "%20" without.
CefString cef_uriencode(const CefString &text, bool usePlus);
