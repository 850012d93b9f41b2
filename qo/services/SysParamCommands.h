#pragma once
// The main frame's commands that edit the system parameters: the parameters sheet (6418), the
// symbol colours (6419) and the field colours (6420). Each runs its dialog modally and, on OK,
// saves the parameters and tells the program.

#include "win/Types.h"

class CWnd;
class ISysParamDlgSite;

// The sheet; on OK every main frame reloads its accelerators, the parameters are saved and
// announced, and a change of "SaveSettingByAcc" moves the user folder. TRUE on OK.
BOOL RunSysParamCommand(ISysParamDlgSite& site, CWnd* pOwner);
// The symbol colours (bFields FALSE: one row per symbol category) or the field colours (one row
// per quote field of the title manager): on OK the list is stored in the parameters, saved, the
// frames take it and the change is announced (kind 25). FALSE when cancelled or when there are
// no rows to colour (the user is told).
BOOL RunColorCommand(ISysParamDlgSite& site, CWnd* pOwner, BOOL bFields);
