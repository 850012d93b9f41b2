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
