/*
 * Keeps one icon in the shell's notification area and replays its stored settings whenever the
 * shell has to be told about it again. Create registers the icon against the owner's window and
 * stores its id, tooltip and callback; later calls find the same icon by that window and m_uID.
 * Timer ticks to the object's own window step m_nFrame through the animation list. m_bAdded says
 * whether the shell holds the icon now, and Modify, balloons and StartAnimation refuse without it.
 * HideIcon trades m_bAdded for m_bHidden, and ShowIcon works only from that state.
 */
#include "toolkit/TrayIcon.h"

#include "win/ShellNotify.h"

namespace {
constexpr UINT_PTR kTrayAnimationTimer = 1;
}  // namespace

CXTPTrayIcon::CXTPTrayIcon() = default;

CXTPTrayIcon::~CXTPTrayIcon() {
  // The icon goes before the window, since RemoveIcon needs m_hWnd to kill the timer.
  RemoveIcon();
  if (m_hWnd) DestroyWindow();
}

BOOL CXTPTrayIcon::Create(const char* lpszCaption, CWnd* pNotifyWnd, UINT nIconId, UINT nMenuId,
                          UINT nDefaultItem, UINT uCallbackMessage, UINT uID) {
  if (m_bAdded || !pNotifyWnd || !pNotifyWnd->GetSafeHwnd()) return FALSE;
  // The window only carries the animation timer.
  if (!m_hWnd && !CreateEx(0, AfxRegisterWndClass(0), "", 0, CRect(0, 0, 0, 0), nullptr, 0))
    return FALSE;
  NOTIFYICONDATA data;
  data.hWnd = pNotifyWnd->GetSafeHwnd();
  data.uID = uID;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = uCallbackMessage;
  data.uIconId = nIconId;
  data.szTip = lpszCaption ? lpszCaption : "";
  if (!Shell_NotifyIcon(NIM_ADD, &data)) {
    DestroyWindow();
    return FALSE;
  }
  m_bAdded = TRUE;
  m_hNotifyWnd = data.hWnd;
  m_uID = uID;
  m_uCallbackMessage = uCallbackMessage;
  m_nIconId = nIconId;
  m_nMenuId = nMenuId;
  m_nDefaultItem = nDefaultItem;
  m_strTip = data.szTip;
  return TRUE;
}

void CXTPTrayIcon::RemoveIcon() {
  // Cleared ahead of the early return: a hidden icon is not added, and after this call ShowIcon
  // must not bring it back.
  m_bHidden = FALSE;
  if (!m_bAdded) return;
  if (m_hWnd) KillTimer(kTrayAnimationTimer);
  m_bAnimating = FALSE;
  NOTIFYICONDATA data;
  data.hWnd = m_hNotifyWnd;
  data.uID = m_uID;
  Shell_NotifyIcon(NIM_DELETE, &data);
  m_bAdded = FALSE;
}

BOOL CXTPTrayIcon::HideIcon() {
  if (!m_bAdded) return FALSE;
  NOTIFYICONDATA data;
  data.hWnd = m_hNotifyWnd;
  data.uID = m_uID;
  Shell_NotifyIcon(NIM_DELETE, &data);
  m_bAdded = FALSE;
  m_bHidden = TRUE;
  return TRUE;
}

BOOL CXTPTrayIcon::ShowIcon() {
  if (!m_bHidden) return FALSE;
  NOTIFYICONDATA data;
  data.hWnd = m_hNotifyWnd;
  data.uID = m_uID;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = m_uCallbackMessage;
  // HideIcon leaves the timer running, so m_nFrame may have moved on; an animated icon returns on
  // its current frame.
  data.uIconId = m_bAnimating && !m_arrAnimation.empty() ? m_arrAnimation[m_nFrame] : m_nIconId;
  data.szTip = m_strTip;
  if (!Shell_NotifyIcon(NIM_ADD, &data)) return FALSE;
  m_bAdded = TRUE;
  m_bHidden = FALSE;
  return TRUE;
}

BOOL CXTPTrayIcon::Modify(UINT uFlags, UINT nIconId) {
  if (!m_bAdded) return FALSE;
  NOTIFYICONDATA data;
  data.hWnd = m_hNotifyWnd;
  data.uID = m_uID;
  data.uFlags = uFlags;
  data.uIconId = nIconId;
  data.szTip = m_strTip;
  return Shell_NotifyIcon(NIM_MODIFY, &data);
}

BOOL CXTPTrayIcon::SetIcon(UINT nIconId) {
  // Stored before any check, so an icon set while hidden appears at ShowIcon although this call
  // returns FALSE.
  m_nIconId = nIconId;
  // While animating the new icon shows when the animation stops.
  if (m_bAnimating) return m_bAdded;
  return Modify(NIF_ICON, nIconId);
}

BOOL CXTPTrayIcon::SetTooltipText(const char* text) {
  m_strTip = text ? text : "";
  return Modify(NIF_TIP, m_nIconId);
}

BOOL CXTPTrayIcon::ShowBalloonTip(const char* text, const char* title, DWORD dwInfoFlags,
                                  UINT uTimeout) {
  if (!m_bAdded) return FALSE;
  NOTIFYICONDATA data;
  data.hWnd = m_hNotifyWnd;
  data.uID = m_uID;
  data.uFlags = NIF_INFO;
  data.szInfo = text ? text : "";
  data.szInfoTitle = title ? title : "";
  data.dwInfoFlags = dwInfoFlags;
  data.uTimeout = uTimeout;
  return Shell_NotifyIcon(NIM_MODIFY, &data);
}

void CXTPTrayIcon::SetAnimationIcons(const UINT* pIconIds, int nCount) {
  m_arrAnimation.clear();
  for (int i = 0; pIconIds && i < nCount; ++i) m_arrAnimation.push_back(pIconIds[i]);
}

BOOL CXTPTrayIcon::StartAnimation(UINT nElapse) {
  if (!m_bAdded || m_arrAnimation.empty() || !m_hWnd) return FALSE;
  m_nElapse = nElapse;
  m_nFrame = 0;
  m_bAnimating = TRUE;
  Modify(NIF_ICON, m_arrAnimation[0]);
  SetTimer(kTrayAnimationTimer, nElapse, nullptr);
  return TRUE;
}

void CXTPTrayIcon::StopAnimation() {
  if (!m_bAnimating) return;
  if (m_hWnd) KillTimer(kTrayAnimationTimer);
  m_bAnimating = FALSE;
  // m_nIconId still holds the resting icon, because animation frames go to Modify without being
  // stored.
  Modify(NIF_ICON, m_nIconId);
}

BOOL CXTPTrayIcon::GetIconRect(CRect& rc) const {
  RECT r{};
  if (!m_bAdded || !GetNotifyIconRect(m_hNotifyWnd, m_uID, &r)) return FALSE;
  rc = CRect(r);
  return TRUE;
}

void CXTPTrayIcon::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTrayAnimationTimer || !m_bAnimating || m_arrAnimation.empty()) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  // With three icons the frames run 0, 1, 2, 0. The remainder also brings m_nFrame back in range
  // if the list was shortened.
  m_nFrame = (m_nFrame + 1) % m_arrAnimation.size();
  Modify(NIF_ICON, m_arrAnimation[m_nFrame]);
}
