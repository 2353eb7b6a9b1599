// Engine commands and events as the main window and the engine exchange them
// (and as a window message may carry them).

#include "FuzzSupport.h"

#include <HCheckResourceInuse.h>
#include <HCheckResourceInuseResult.h>
#include <HD3DDeviceError.h>
#include <HDropFileCmd.h>
#include <HInitialWndId.h>
#include <HLanguageSet.h>
#include <HMainScreenChanged.h>
#include <HMousePressEvt.h>
#include <HNewPlanCreated.h>
#include <HNewProjectRequest.h>
#include <HNextPreProgram.h>
#include <HPlanInfoChanged.h>
#include <HProgramLoad.h>
#include <HProgramRename.h>
#include <HProgramSave.h>
#include <HProgramSaveAs.h>
#include <HProgramSaveResult.h>
#include <HProgramSwitch.h>
#include <HProjectInfoChanged.h>
#include <HProjectLoad.h>
#include <HRenderFPS.h>
#include <HResourceAdd.h>
#include <HResourceAddRemoveResult.h>
#include <HResourceEdit.h>
#include <HResourceInfoRefresh.h>
#include <HResourceLocate.h>
#include <HResourceRefresh.h>
#include <HResourceReload.h>
#include <HShortcutKeyEvt.h>
#include <HSysSettingLoad.h>

using namespace Lumo;

namespace {

using Command = HBaseCmdType;

// Maps each type code to a factory for the class whose JSON it announces. ReadMessage reads the
// base first, compares its `type` with the code of each row and builds the class of the row that
// matches, so a code with no row here ends after the base read and its class goes unchecked.
// HResourceAdd has two rows because the choice goes by code, not by class. The text in each row is
// what Fail prints ahead of a mismatch. ReadMessage deduces the array length, so a new row needs
// no count changed.
const FuzzSupport::MessageClass<Command> classes[] = {
    FuzzSupport::Message<Command, HInitialWndId>(HBaseCmdType::InitialWndId, "initial window id"),
    FuzzSupport::Message<Command, HResourceAdd>(HBaseCmdType::ResourceAdd, "resource add"),
    FuzzSupport::Message<Command, HResourceAdd>(HBaseCmdType::ResourceAddAtDefaultPoint, "resource add at default point"),
    FuzzSupport::Message<Command, HResourceRefresh>(HBaseCmdType::ResourceRefresh, "resource refresh"),
    FuzzSupport::Message<Command, HResourceEdit>(HBaseCmdType::ResourceEdit, "resource edit"),
    FuzzSupport::Message<Command, HNewProjectRequest>(HBaseCmdType::NewProjectRequest, "new project request"),
    FuzzSupport::Message<Command, HProgramLoad>(HBaseCmdType::ProgramLoad, "program load"),
    FuzzSupport::Message<Command, HProgramSave>(HBaseCmdType::ProgramSave, "program save"),
    FuzzSupport::Message<Command, HNewPlanCreated>(HBaseCmdType::NewPlanCreated, "new plan created"),
    FuzzSupport::Message<Command, HProjectLoad>(HBaseCmdType::ProjectLoad, "project load"),
    FuzzSupport::Message<Command, HProgramSaveResult>(HBaseCmdType::ProgramSaveResult, "program save result"),
    FuzzSupport::Message<Command, HLanguageSet>(HBaseCmdType::LanguageSet, "language set"),
    FuzzSupport::Message<Command, HResourceAddRemoveResult>(HBaseCmdType::ResourceAddRemoveResult, "add/remove result"),
    FuzzSupport::Message<Command, HSysSettingLoad>(HBaseCmdType::SysSettingLoad, "settings load"),
    FuzzSupport::Message<Command, HProgramSaveAs>(HBaseCmdType::ProgramSaveAs, "program save as"),
    FuzzSupport::Message<Command, HProgramSwitch>(HBaseCmdType::ProgramSwitch, "program switch"),
    FuzzSupport::Message<Command, HCheckResourceInuse>(HBaseCmdType::CheckResourceInuse, "check in use"),
    FuzzSupport::Message<Command, HCheckResourceInuseResult>(HBaseCmdType::CheckResourceInuseResult, "check in use result"),
    FuzzSupport::Message<Command, HProjectInfoChanged>(HBaseCmdType::ProjectInfoChanged, "project info changed"),
    FuzzSupport::Message<Command, HPlanInfoChanged>(HBaseCmdType::PlanInfoChanged, "plan info changed"),
    FuzzSupport::Message<Command, HD3DDeviceError>(HBaseCmdType::D3DDeviceError, "device error"),
    FuzzSupport::Message<Command, HRenderFPS>(HBaseCmdType::RenderFPS, "render fps"),
    FuzzSupport::Message<Command, HDropFileCmd>(HBaseCmdType::DropFileCmd, "drop file"),
    FuzzSupport::Message<Command, HMainScreenChanged>(HBaseCmdType::MainScreenChanged, "main screen changed"),
    FuzzSupport::Message<Command, HResourceReload>(HBaseCmdType::ResourceReload, "resource reload"),
    FuzzSupport::Message<Command, HResourceLocate>(HBaseCmdType::ResourceLocate, "resource locate"),
    FuzzSupport::Message<Command, HNextPreProgram>(HBaseCmdType::NextPreProgram, "previous or next program"),
    FuzzSupport::Message<Command, HShortcutKeyEvt>(HBaseCmdType::ShortcutKeyEvt, "shortcut key"),
    FuzzSupport::Message<Command, HMousePressEvt>(HBaseCmdType::MousePressEvt, "mouse press"),
    FuzzSupport::Message<Command, HResourceInfoRefresh>(HBaseCmdType::ResourceInfoRefresh, "resource info refresh"),
    FuzzSupport::Message<Command, HProgramRename>(HBaseCmdType::ProgramRename, "program rename"),
};

} // namespace

// Takes one input per call and answers 0 whether the bytes were refused or read, as a failed check
// never comes back here: Fail prints the reason and aborts the process. `data` is borrowed for the
// call, and Bytes makes the copy that the parsers work on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Must come first: it points the home and XDG folders into a temporary folder before a command
    // class runs. Later calls find the application and return at once.
    FuzzSupport::EnsureApplication();
    // A message with the code ResourceAddAtDefaultPoint, for instance, is parsed as HBaseCmdType,
    // matches the third row, is parsed again from the same text as HResourceAdd, then serialised
    // and read into a second HResourceAdd whose written keys and values must be the same.
    FuzzSupport::ReadMessage(FuzzSupport::Bytes(data, size), classes);
    return 0;
}
