#pragma once

struct CaptureThreadRecord;

// The body of one capture thread: attaches to the input desktop, opens the
// capture texture, duplicates the output and writes every frame's changes into
// the texture until the terminate event is set or a step fails. A failure sets
// the expected- or unexpected-error event.
namespace CaptureThread {
void Run(CaptureThreadRecord *record);
}
