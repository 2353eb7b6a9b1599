/*
 * Turns JSON text into a command object, but only for the codes listed in one switch. That switch
 * is both the filter and the factory: a code without a case gives null, and both public methods go
 * by that result.
 */
#include "HExternalCommand.h"

#include "HCheckResourceInuse.h"
#include "HInitialWndId.h"
#include "HLanguageSet.h"
#include "HProgramLoad.h"
#include "HProgramSave.h"
#include "HProgramSaveAs.h"
#include "HProjectLoad.h"
#include "HResourceAdd.h"
#include "HResourceRefresh.h"
#include "HShortcutKeyEvt.h"
#include "HSysSettingLoad.h"

namespace Lumo {

namespace {

std::unique_ptr<HBaseCmdType> NewCommand(int code)
{
    switch (code) {
    case HBaseCmdType::InitialWndId: return std::make_unique<HInitialWndId>();
    case HBaseCmdType::ResourceAdd: return std::make_unique<HResourceAdd>();
    case HBaseCmdType::ResourceRefresh: return std::make_unique<HResourceRefresh>();
    case HBaseCmdType::ProgramLoad: return std::make_unique<HProgramLoad>();
    case HBaseCmdType::ProgramSave: return std::make_unique<HProgramSave>();
    case HBaseCmdType::ProjectLoad: return std::make_unique<HProjectLoad>();
    case HBaseCmdType::LanguageSet: return std::make_unique<HLanguageSet>();
    case HBaseCmdType::SysSettingLoad: return std::make_unique<HSysSettingLoad>();
    case HBaseCmdType::ProgramSaveAs: return std::make_unique<HProgramSaveAs>();
    case HBaseCmdType::CheckResourceInuse: return std::make_unique<HCheckResourceInuse>();
    case HBaseCmdType::ShortcutKeyEvt: return std::make_unique<HShortcutKeyEvt>();
    default: return nullptr;
    }
}

} // namespace

bool HExternalCommand::Passes(int code)
{
    // Builds a command and drops it at once, so that the answer cannot differ from what FromJson
    // accepts.
    return NewCommand(code) != nullptr;
}

std::unique_ptr<HBaseCmdType> HExternalCommand::FromJson(const QString &json)
{
    // The text is parsed twice: first into a plain base command, only to learn its code, then by
    // the command created for that code.
    HBaseCmdType base;
    if (!base.FromJson(json))
        return nullptr;
    std::unique_ptr<HBaseCmdType> command = NewCommand(base.type);
    if (command)
        command->FromJson(json);
    return command;
}

} // namespace Lumo
