#include "DxgiAdapterInfo.h"

namespace Lumo {

DxgiAdapterInfo::~DxgiAdapterInfo()
{
    for (IDXGIOutput *output : outputs)
        output->Release();
    outputs.clear();
    if (adapter)
        adapter->Release();
}

} // namespace Lumo
