#pragma once
// Window helpers of the whole program: the frame manager, the main frame that owns a window,
// and message boxes with the program's icon rule.

#include "win/Types.h"

class CFrameMgrHost;
class CWnd;

// The frame manager kept by the application object; null before start-up made it the main
// window and after it was destroyed.
CFrameMgrHost* GetFrameMgrHost();

// With a window: its top-level window when that is a main frame or the frame manager, else null.
// Without: the first main frame of the frame manager, null when none is open.
CWnd* GetOwnerMainFrame(CWnd* pWnd);

// A box through the common library, owned by pOwner (none when null). Flags without an icon
// whose button set is OK, OK/Cancel, Yes/No/Cancel or Yes/No get the exclamation icon.
int ShowMessageBox(CWnd* pOwner, LPCSTR text, UINT flags);
int ShowMessageBoxId(CWnd* pOwner, UINT stringId, UINT flags);
// The icon rule alone.
UINT AddDefaultMessageIcon(UINT flags);

// A message box owned by pOwner (the frame manager when null), kept on top.
int ShowFrameMessage(LPCSTR text, CWnd* pOwner, UINT flags);
