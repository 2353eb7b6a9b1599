#pragma once

#include "HQObjectBase.h"

namespace Lumo {

// Base of every engine command and event: the integer type code selects the
// concrete class. A plain HBaseCmdType read from any command's JSON holds that
// command's code; text that does not parse leaves NoCommand, which dispatches
// to nothing.
class CORELIB_EXPORT HBaseCmdType : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(int type MEMBER type)

public:
    // Every code of the command and event classes, in one table.
    enum Code : int {
        NoCommand = 0,
        InitialWndId = 1,               // HInitialWndId
        ResourceAdd = 2,                // HResourceAdd, at the drop point
        ResourceAddAtDefaultPoint = 3,  // HResourceAdd, at a fixed point, without fade
        ResourceRefresh = 4,            // HResourceRefresh
        ResourceEdit = 5,               // HResourceEdit
        NewProjectRequest = 7,          // HNewProjectRequest
        ProgramLoad = 8,                // HProgramLoad
        ProgramSave = 9,                // HProgramSave
        NewPlanCreated = 10,            // HNewPlanCreated
        ProjectLoad = 11,               // HProjectLoad
        ProgramSaveResult = 12,         // HProgramSaveResult
        LanguageSet = 13,               // HLanguageSet
        ResourceAddRemoveResult = 14,   // HResourceAddRemoveResult
        SysSettingLoad = 15,            // HSysSettingLoad
        ProgramSaveAs = 16,             // HProgramSaveAs
        ProgramSwitch = 17,             // HProgramSwitch
        CheckResourceInuse = 18,        // HCheckResourceInuse
        CheckResourceInuseResult = 19,  // HCheckResourceInuseResult
        ProjectInfoChanged = 20,        // HProjectInfoChanged
        PlanInfoChanged = 21,           // HPlanInfoChanged
        D3DDeviceError = 22,            // HD3DDeviceError
        RenderFPS = 23,                 // HRenderFPS
        DropFileCmd = 24,               // HDropFileCmd
        MainScreenChanged = 25,         // HMainScreenChanged
        ResourceReload = 26,            // HResourceReload
        ResourceLocate = 27,            // HResourceLocate
        NextPreProgram = 28,            // HNextPreProgram
        ShortcutKeyEvt = 29,            // HShortcutKeyEvt
        MousePressEvt = 30,             // HMousePressEvt
        ResourceInfoRefresh = 31,       // HResourceInfoRefresh
        ProgramRename = 32,             // HProgramRename
    };

    explicit HBaseCmdType(int type = NoCommand);

    int type;
};

} // namespace Lumo
