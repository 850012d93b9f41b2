/*
 * Applies a command's state to a menu item or window and dispatches command messages to registered
 * handlers. DoUpdate sends the CCmdUI through the target's OnCmdMsg; where that uses a
 * CCommandMap, Dispatch runs the update handler, which calls back Enable, SetCheck or SetText. If
 * nothing called Enable, DoUpdate can probe for a command handler and enable or disable by the
 * answer.
 */
#include "win/CmdUI.h"

#include "win/Menu.h"
#include "win/Messages.h"
#include "win/Wnd.h"

void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu) {
    if (!m_pSubMenu)
      m_pMenu->EnableMenuItem(m_nIndex,
                              MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther) {
    // A focused window that gets disabled would strand the keyboard focus.
    if (!bOn && CWnd::GetFocus() == m_pOther && m_pOther->GetParent())
      m_pOther->GetParent()->SetFocus();
    m_pOther->EnableWindow(bOn);
  }
  // Set even when a submenu leaves the item untouched, so DoUpdate takes the state as decided and
  // does not probe.
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu && !m_pSubMenu)
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCSTR lpszText) {
  if (!lpszText) lpszText = "";
  if (m_pMenu) {
    if (m_pSubMenu) return;
    // Keep the item's enabled and checked state across the text change.
    UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    // -1 means there is no such item; masked, it would pass for an item with all four flags set.
    if (state == static_cast<UINT>(-1)) return;
    state &= (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
  } else if (m_pOther) {
    m_pOther->SetWindowText(lpszText);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  // These ids name no command, so there is nothing to ask and nothing gets disabled.
  if (!pTarget || m_nID == 0 || m_nID == static_cast<UINT>(-1)) return TRUE;
  // Cleared for each call, since one object may serve many items in turn.
  m_bEnableChanged = FALSE;
  BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info;
    // The non-null info makes this a question: the command does not run, and its answer becomes
    // the enabled state.
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return bResult;
}

namespace win {

void CCommandMap::OnCommand(UINT nID, CommandFn fn) { m_commands[nID] = std::move(fn); }

void CCommandMap::OnCommandRange(UINT nFirst, UINT nLast, RangeFn fn) {
  // A multimap, so ranges with the same first id stand side by side; OnCommand instead replaces
  // the earlier handler of an id.
  m_commandRanges.emplace(nFirst, Range{nLast, std::move(fn)});
}

// nCode must not be 0: Dispatch takes that as CN_COMMAND and never looks in m_controls, so
// BN_CLICKED belongs in OnCommand.
void CCommandMap::OnControl(UINT nID, int nCode, CommandFn fn) {
  m_controls[{nID, nCode}] = std::move(fn);
}

void CCommandMap::OnUpdate(UINT nID, UpdateFn fn) { m_updates[nID] = std::move(fn); }

void CCommandMap::OnUpdateRange(UINT nFirst, UINT nLast, UpdateFn fn) {
  m_updateRanges.emplace(nFirst, UpdateRange{nLast, std::move(fn)});
}

void CCommandMap::OnNotify(UINT nID, UINT nCode, NotifyFn fn) {
  // Dispatch sees the code's low word only (MAKELONG(code, WM_NOTIFY)): the negative codes
  // (TTN_, NM_, LVN_ ...) are kept the same way.
  m_notifies[{nID, LOWORD(nCode)}] = std::move(fn);
}

BOOL CCommandMap::Dispatch(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) const {
  if (nCode == CN_UPDATE_COMMAND_UI) {
    auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
    if (!pCmdUI) return FALSE;
    const UpdateFn* fn = nullptr;
    if (auto it = m_updates.find(nID); it != m_updates.end()) {
      fn = &it->second;
    } else {
      // Ranges are sorted by first id, so upper_bound ends the walk at those starting above nID.
      // For 155, a range 100 to 120 is visited but fails the test on last.
      for (auto r = m_updateRanges.begin(); r != m_updateRanges.upper_bound(nID); ++r)
        if (nID <= r->second.last) fn = &r->second.fn;
    }
    if (!fn || !*fn) return FALSE;
    // Reset before the handler runs; if the handler calls ContinueRouting, the result is FALSE and
    // the caller can try the next target.
    pCmdUI->m_bContinueRouting = FALSE;
    (*fn)(pCmdUI);
    return !pCmdUI->m_bContinueRouting;
  }
  const bool probe = pHandlerInfo != nullptr;
  if (nCode == CN_COMMAND) {
    // An exact id goes before the ranges, and an empty function counts as no handler.
    if (auto it = m_commands.find(nID); it != m_commands.end() && it->second) {
      if (!probe) it->second();
      return TRUE;
    }
    for (auto r = m_commandRanges.begin(); r != m_commandRanges.upper_bound(nID); ++r) {
      if (nID <= r->second.last && r->second.fn) {
        if (!probe) r->second.fn(nID);
        return TRUE;
      }
    }
  }
  // A WM_NOTIFY arrives as MAKELONG(code, WM_NOTIFY).
  if (HIWORD(static_cast<DWORD>(nCode)) == WM_NOTIFY) {
    auto it = m_notifies.find({nID, LOWORD(static_cast<DWORD>(nCode))});
    if (it == m_notifies.end() || !it->second) return FALSE;
    if (probe) return TRUE;
    auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
    it->second(notify ? notify->pNMHDR : nullptr, notify ? notify->pResult : nullptr);
    return TRUE;
  }
  if (nCode != CN_COMMAND) {
    auto it = m_controls.find({nID, nCode});
    if (it == m_controls.end() || !it->second) return FALSE;
    if (!probe) it->second();
    return TRUE;
  }
  return FALSE;
}

}  // namespace win
