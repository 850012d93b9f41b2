/*
 * Matches key messages against the accelerator table in force and turns a hit into a command for
 * the command bars' site. Dispatch and shortcut text both read the table through GetAccelerators,
 * so setting, loading or resetting the user's table takes effect at the next call with nothing to
 * refresh. The profile holds just the user's table, one text value per entry beside a count; the
 * defaults are not written there.
 */
#include "toolkit/ShortcutManager.h"

#include <cstdio>

#include "toolkit/CommandBars.h"
#include "win/CmdUI.h"
#include "win/Frame.h"
#include "win/WinApp.h"

namespace {

// Digits and letters have virtual-key codes equal to their ASCII codes, so the code itself is the
// text; VK_F1 + 4 gives "F5". A key without a name here shows its decimal code, such as "#187".
std::string KeyName(WORD key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
  if (key >= VK_F1 && key <= VK_F1 + 23) return "F" + std::to_string(key - VK_F1 + 1);
  switch (key) {
    case VK_RETURN:
      return "Enter";
    case VK_ESCAPE:
      return "Esc";
    case VK_SPACE:
      return "Space";
    case VK_TAB:
      return "Tab";
    case VK_BACK:
      return "Backspace";
    case VK_DELETE:
      return "Del";
    case VK_INSERT:
      return "Ins";
    case VK_HOME:
      return "Home";
    case VK_END:
      return "End";
    case VK_PRIOR:
      return "PgUp";
    case VK_NEXT:
      return "PgDn";
    case VK_LEFT:
      return "Left";
    case VK_RIGHT:
      return "Right";
    case VK_UP:
      return "Up";
    case VK_DOWN:
      return "Down";
    default:
      return "#" + std::to_string(key);
  }
}

}  // namespace

CXTPShortcutManager::CXTPShortcutManager(CXTPCommandBars* pCommandBars)
    : m_pCommandBars(pCommandBars) {}

CXTPShortcutManager::~CXTPShortcutManager() = default;

BOOL CXTPShortcutManager::SetAccelerators(UINT nIDAccel) {
  std::vector<ACCEL> entries;
  if (!win::LoadAcceleratorEntries(AfxGetResourceHandle(), nIDAccel, entries)) return FALSE;
  m_defaults = std::move(entries);
  return TRUE;
}

void CXTPShortcutManager::SetCustomAccelerators(const std::vector<ACCEL>& entries) {
  m_custom = entries;
}

const std::vector<ACCEL>& CXTPShortcutManager::GetAccelerators() const {
  return m_custom.empty() ? m_defaults : m_custom;
}

// Modifiers come in a fixed order whatever the entry: FCONTROL, FSHIFT and FVIRTKEY with key 'S'
// give "Ctrl+Shift+S".
std::string CXTPShortcutManager::FindShortcutText(UINT nCmd) const {
  for (const ACCEL& a : GetAccelerators()) {
    if (a.cmd != nCmd) continue;
    std::string text;
    if (a.fVirt & FCONTROL) text += "Ctrl+";
    if (a.fVirt & FSHIFT) text += "Shift+";
    if (a.fVirt & FALT) text += "Alt+";
    if (a.fVirt & FVIRTKEY)
      text += KeyName(a.key);
    else
      text += static_cast<char>(a.key);
    return text;
  }
  return {};
}

BOOL CXTPShortcutManager::TranslateAccelerator(MSG* pMsg) {
  CFrameWnd* pSite = m_pCommandBars ? m_pCommandBars->GetSite() : nullptr;
  if (!pMsg || !pSite || !pSite->GetSafeHwnd()) return FALSE;
  for (const ACCEL& a : GetAccelerators()) {
    if (!win::AcceleratorMatches(a, pMsg->message, pMsg->wParam, pMsg->lParam)) continue;
    // Copied because the update handler run by DoUpdate may replace the table, which would leave
    // the reference a dangling.
    const WORD cmd = a.cmd;
    // A command its handler disables is eaten without running, as a grayed menu item is.
    CCmdUIProbe probe;
    probe.m_nID = cmd;
    probe.DoUpdate(pSite, FALSE);
    if (probe.m_bEnabled) pSite->SendMessage(WM_COMMAND, MAKEWPARAM(cmd, 1), 0);
    return TRUE;
  }
  return FALSE;
}

void CXTPShortcutManager::SaveShortcuts(LPCSTR lpszSection) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !lpszSection) return;
  const std::string key = std::string(lpszSection) + "\\Shortcuts";
  // A null entry name deletes the whole section, so entries of a longer table saved earlier do not
  // outlive a shorter one.
  pApp->WriteProfileString(key.c_str(), nullptr, nullptr);
  if (m_custom.empty()) return;
  pApp->WriteProfileInt(key.c_str(), "Count", static_cast<int>(m_custom.size()));
  for (size_t i = 0; i < m_custom.size(); ++i) {
    const ACCEL& a = m_custom[i];
    const std::string value =
        std::to_string(a.fVirt) + "," + std::to_string(a.key) + "," + std::to_string(a.cmd);
    pApp->WriteProfileString(key.c_str(), ("Accel" + std::to_string(i)).c_str(), value.c_str());
  }
}

void CXTPShortcutManager::LoadShortcuts(LPCSTR lpszSection) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !lpszSection) return;
  const std::string key = std::string(lpszSection) + "\\Shortcuts";
  const int count = static_cast<int>(pApp->GetProfileInt(key.c_str(), "Count", -1));
  // No saved count leaves the current table alone, while a saved count of 0 empties it.
  if (count < 0) return;
  std::vector<ACCEL> entries;
  for (int i = 0; i < count; ++i) {
    const std::string value =
        pApp->GetProfileString(key.c_str(), ("Accel" + std::to_string(i)).c_str(), "");
    unsigned fVirt = 0, k = 0, cmd = 0;
    char extra = 0;
    // The trailing %c catches leftovers: "9,83,100" yields 3 fields and is kept, "9,83,100x"
    // yields 4 and is dropped, as is an empty value.
    if (std::sscanf(value.c_str(), "%u,%u,%u%c", &fVirt, &k, &cmd, &extra) != 3) continue;
    // Range checks come before the casts below, which would otherwise cut a large number down to a
    // different key or command.
    if (fVirt > 0xFF || k > 0xFFFF || cmd == 0 || cmd > 0xFFFF) continue;
    entries.push_back(
        ACCEL{static_cast<BYTE>(fVirt), static_cast<WORD>(k), static_cast<WORD>(cmd)});
  }
  m_custom = std::move(entries);
}
