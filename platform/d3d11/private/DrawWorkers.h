#pragma once

namespace D3D11Soft {

namespace Raster {
class WorkerPool;
}

// The worker pool the device's draws use: one thread per core, unless a test
// asked for another size.
Raster::WorkerPool &DrawWorkers();
void SetDrawWorkerCount(int workers);

} // namespace D3D11Soft
