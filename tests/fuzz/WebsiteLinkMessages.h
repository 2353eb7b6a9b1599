/*
 * Pairs the type codes of the website link with factories for the classes that carry them and with
 * names for failure reports. The link target hands the table to ReadMessage, which picks a class
 * by the code it read; the frame target does so for each piece, after searching the table for its
 * type.
 */
#pragma once

// The messages of the website link, for the targets that read them.

#include "FuzzSupport.h"

#include <HBaseIPCWebType.h>
#include <HIPCWebShow.h>
#include <HUpdateWebTextureHandle.h>
#include <HWebCallExit.h>
#include <HWebCallHeartbeatSetting.h>
#include <HWebCallLoadAgain.h>
#include <HWebOnClose.h>
#include <HWebOnOk.h>
#include <HWebsiteIPCHType.h>
#include <HWebsiteWebPageSizeType.h>

namespace WebsiteLinkMessages {

using Link = Lumo::HBaseIPCWebType;

// Being inline, this is one table however many sources include it. A code without a row is read as
// the base only.
inline const FuzzSupport::MessageClass<Link> classes[] = {
    FuzzSupport::Message<Link, Lumo::HUpdateWebTextureHandle>(Lumo::HBaseIPCType::WebTextureHandle, "texture handle"),
    FuzzSupport::Message<Link, Lumo::HWebsiteIPCHType>(Lumo::HBaseIPCType::WebsiteResource, "website resource"),
    FuzzSupport::Message<Link, Lumo::HWebsiteWebPageSizeType>(Lumo::HBaseIPCType::WebPageSize, "page size"),
    FuzzSupport::Message<Link, Lumo::HIPCWebShow>(Lumo::HBaseIPCType::WebShow, "show"),
    FuzzSupport::Message<Link, Lumo::HWebCallHeartbeatSetting>(Lumo::HBaseIPCType::WebHeartbeatSetting, "heartbeat"),
    FuzzSupport::Message<Link, Lumo::HWebCallExit>(Lumo::HBaseIPCType::WebExit, "exit"),
    FuzzSupport::Message<Link, Lumo::HWebOnClose>(Lumo::HBaseIPCType::WebClose, "close"),
    FuzzSupport::Message<Link, Lumo::HWebOnOk>(Lumo::HBaseIPCType::WebOk, "ok"),
    FuzzSupport::Message<Link, Lumo::HWebCallLoadAgain>(Lumo::HBaseIPCType::WebLoadAgain, "load again"),
};

} // namespace WebsiteLinkMessages
