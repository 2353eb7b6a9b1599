// Messages on the website link between the website plug-in and its browser host.

#include "WebsiteLinkMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    FuzzSupport::ReadMessage(FuzzSupport::Bytes(data, size), WebsiteLinkMessages::classes);
    return 0;
}
