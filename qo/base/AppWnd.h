#pragma once
// Window helpers of the whole program: the frame manager, the main frame that owns a window,
// its colour table and docking panes, message boxes with the program's icon rule. Windows never
// keep a pointer to their main frame: they ask each time, so a window moved to another main
// frame finds the right one.

#include <string>

#include "win/Types.h"

class CColorScheme;
class CFrameMgrHost;
class CMainFrameHost;
class CToolTipCtrl;
class CWnd;
class CXTPDockingPaneManager;

// A window outside every main frame that keeps a colour table of its own (the mini quote and
// trade windows implement it in their common base).
class IColorTableWnd {
 public:
  virtual CColorScheme* GetColorTable() = 0;

 protected:
  ~IColorTableWnd() = default;
};

// The frame manager kept by the application object; null before start-up made it the main
// window and after it was destroyed.
CFrameMgrHost* GetFrameMgrHost();

// With a window: its top-level window when that is a main frame or the frame manager, else null.
// Without: the first main frame of the frame manager, null when none is open.
CWnd* GetOwnerMainFrame(CWnd* pWnd);

// The colour table of the window's main frame; outside every main frame, that of the nearest
// parent window with a colour table of its own (IColorTableWnd). Null when none or no window.
CColorScheme* GetFrameColorTable(CWnd* pWnd);

// The main frame's docking pane manager, as the main frame hands it out (the application sets
// the lookup; until then there is none).
using DockPaneManagerLookup = CXTPDockingPaneManager* (*)(CMainFrameHost* pFrame);
void SetDockPaneManagerLookup(DockPaneManagerLookup lookup);
// The docking pane manager of the window's main frame; null without a main frame or manager.
CXTPDockingPaneManager* GetOwnerDockPaneManager(CWnd* pWnd);
// The window of the docking pane titled name in the window's main frame; null when the window
// has no main frame or no pane has that title.
CWnd* FindDockPaneWnd(CWnd* pWnd, const std::string& name);
// The title of the active docking pane of the window's main frame; empty when there is none.
std::string GetActiveDockPaneName(CWnd* pWnd);

// The framework's tooltip control of the UI thread: the one that asks the windows that enabled
// tool tips for their texts (TTN_NEEDTEXT); null before one is made.
CToolTipCtrl* GetThreadToolTip();

// A box through the common library, owned by pOwner (none when null). Flags without an icon
// whose button set is OK, OK/Cancel, Yes/No/Cancel or Yes/No get the exclamation icon.
int ShowMessageBox(CWnd* pOwner, LPCSTR text, UINT flags);
int ShowMessageBoxId(CWnd* pOwner, UINT stringId, UINT flags);
// The icon rule alone.
UINT AddDefaultMessageIcon(UINT flags);

// A message box owned by pOwner (the frame manager when null), kept on top.
int ShowFrameMessage(LPCSTR text, CWnd* pOwner, UINT flags);
