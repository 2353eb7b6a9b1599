#pragma once

namespace Lumo {

// Ends the browser host with code 0 from any thread. Standard output and error
// are flushed first; no static destructor runs, because the host's other
// threads (Qt's among them) are still alive and would use what they free. Only
// the quick-exit handlers run: the device unlinks its shared textures there.
[[noreturn]] void ExitHostProcess();

} // namespace Lumo
