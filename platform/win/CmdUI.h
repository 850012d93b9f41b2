#pragma once
// Command user-interface updates (CCmdUI) and a per-object table of command handlers that the
// frames, views and documents consult in OnCmdMsg, in place of message maps.

#include <functional>
#include <map>
#include <string>

#include "win/CmdTarget.h"
#include "win/Types.h"

class CMenu;
class CWnd;
struct NMHDR;

// Passed as handlerInfo to OnCmdMsg with CN_COMMAND to ask whether a target handles a command
// without running it. An OnCmdMsg override that handles CN_COMMAND itself must answer such a
// probe with TRUE and not run the command.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget = nullptr;
};

// One command's visible state (a menu item, a toolbar button, a window) as the update handlers
// set it. Toolbars and other owners derive from it to show the state their own way.
class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  UINT m_nIndexMax = 0;
  // The popup whose item m_nIndex is updated, or null.
  CMenu* m_pMenu = nullptr;     // not owned
  CMenu* m_pSubMenu = nullptr;  // not owned
  // A window standing for the command (a button of a bar), or null.
  CWnd* m_pOther = nullptr;  // not owned
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  virtual void Enable(BOOL bOn = TRUE);
  // 0 unchecked, 1 checked, 2 indeterminate (shown as checked on menus).
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCSTR lpszText);
  // The handler gives the command on to the next target in the route.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks pTarget's route for an update handler. With bDisableIfNoHndler a command that no
  // update handler enabled and that nobody handles is disabled. TRUE when a handler ran.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Asks the update handlers whether a command is enabled now, changing nothing on screen (no
// handler: it is).
class CCmdUIProbe : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetText(LPCSTR) override {}
  BOOL m_bEnabled = TRUE;
};

namespace win {

// Command, update and notification handlers by id, for an OnCmdMsg to dispatch to.
class CCommandMap {
 public:
  using CommandFn = std::function<void()>;
  using RangeFn = std::function<void(UINT)>;
  using UpdateFn = std::function<void(CCmdUI*)>;
  using NotifyFn = std::function<void(NMHDR*, LRESULT*)>;

  // A menu, accelerator or button command (code CN_COMMAND, also BN_CLICKED).
  void OnCommand(UINT nID, CommandFn fn);
  void OnCommandRange(UINT nFirst, UINT nLast, RangeFn fn);
  // A control notification sent with WM_COMMAND (EN_CHANGE, CBN_SELCHANGE, ...).
  void OnControl(UINT nID, int nCode, CommandFn fn);
  void OnUpdate(UINT nID, UpdateFn fn);
  void OnUpdateRange(UINT nFirst, UINT nLast, UpdateFn fn);
  // A WM_NOTIFY code from control nID.
  void OnNotify(UINT nID, UINT nCode, NotifyFn fn);

  // Runs the handler of (nID, nCode) with OnCmdMsg's arguments; TRUE when one took it. A
  // probe (CN_COMMAND with handlerInfo) only answers whether one exists.
  BOOL Dispatch(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) const;

 private:
  struct Range {
    UINT last;
    RangeFn fn;
  };
  struct UpdateRange {
    UINT last;
    UpdateFn fn;
  };
  std::map<UINT, CommandFn> m_commands;
  std::multimap<UINT, Range> m_commandRanges;
  std::map<std::pair<UINT, int>, CommandFn> m_controls;
  std::map<UINT, UpdateFn> m_updates;
  std::multimap<UINT, UpdateRange> m_updateRanges;
  std::map<std::pair<UINT, UINT>, NotifyFn> m_notifies;
};

}  // namespace win
