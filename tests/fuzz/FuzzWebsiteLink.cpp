// Messages on the website link between the website plug-in and its browser host.

#include "FuzzSupport.h"

#include <HBaseIPCWebType.h>
#include <HIPCWebShow.h>
#include <HUpdateWebTextureHandle.h>
#include <HWebCallExit.h>
#include <HWebCallHeartbeatSetting.h>
#include <HWebOnClose.h>
#include <HWebOnOk.h>
#include <HWebsiteIPCHType.h>
#include <HWebsiteWebPageSizeType.h>

using namespace Lumo;

namespace {

using Link = HBaseIPCWebType;

const FuzzSupport::MessageClass<Link> classes[] = {
    FuzzSupport::Message<Link, HUpdateWebTextureHandle>(HBaseIPCType::WebTextureHandle, "texture handle"),
    FuzzSupport::Message<Link, HWebsiteIPCHType>(HBaseIPCType::WebsiteResource, "website resource"),
    FuzzSupport::Message<Link, HWebsiteWebPageSizeType>(HBaseIPCType::WebPageSize, "page size"),
    FuzzSupport::Message<Link, HIPCWebShow>(HBaseIPCType::WebShow, "show"),
    FuzzSupport::Message<Link, HWebCallHeartbeatSetting>(HBaseIPCType::WebHeartbeatSetting, "heartbeat"),
    FuzzSupport::Message<Link, HWebCallExit>(HBaseIPCType::WebExit, "exit"),
    FuzzSupport::Message<Link, HWebOnClose>(HBaseIPCType::WebClose, "close"),
    FuzzSupport::Message<Link, HWebOnOk>(HBaseIPCType::WebOk, "ok"),
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    FuzzSupport::ReadMessage(FuzzSupport::Bytes(data, size), classes);
    return 0;
}
