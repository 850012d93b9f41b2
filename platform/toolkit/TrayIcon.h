#pragma once
// The toolkit's notification-area icon: a hidden window that keeps one shell notify icon, its
// tooltip, balloons and an animation over a list of icon resources. Mouse messages on the icon
// reach the notify window as its callback message.

#include <string>
#include <vector>

#include "win/Wnd.h"

class CXTPTrayIcon : public CWnd {
 public:
  CXTPTrayIcon();
  ~CXTPTrayIcon() override;

  // Adds the icon; FALSE (and nothing made) when the desktop has no notification area. The menu
  // and its default item are kept for the owner; the owner's handler of uCallbackMessage shows
  // it.
  BOOL Create(const char* lpszCaption, CWnd* pNotifyWnd, UINT nIconId, UINT nMenuId,
              UINT nDefaultItem, UINT uCallbackMessage, UINT uID = 1);
  BOOL IsCreated() const { return m_bAdded; }
  // Takes the icon out of the notification area.
  void RemoveIcon();
  // Takes the icon out for a while and puts it back as it was (icon, tooltip); FALSE when there
  // is nothing to hide or show.
  BOOL HideIcon();
  BOOL ShowIcon();
  BOOL IsHidden() const { return m_bHidden; }

  BOOL SetIcon(UINT nIconId);
  UINT GetIcon() const { return m_nIconId; }
  BOOL SetTooltipText(const char* text);
  std::string GetTooltipText() const { return m_strTip; }
  // Timeout in seconds; an empty text removes the balloon shown.
  BOOL ShowBalloonTip(const char* text, const char* title, DWORD dwInfoFlags, UINT uTimeout);
  BOOL HideBalloonTip() { return ShowBalloonTip("", "", 0, 0); }

  void SetAnimationIcons(const UINT* pIconIds, int nCount);
  // Steps through the animation icons every nElapse ms; FALSE without icons.
  BOOL StartAnimation(UINT nElapse);
  // Shows the icon set before the animation started.
  void StopAnimation();
  BOOL IsAnimating() const { return m_bAnimating; }
  UINT GetAnimationElapse() const { return m_bAnimating ? m_nElapse : 0; }

  UINT GetMenuId() const { return m_nMenuId; }
  UINT GetDefaultItem() const { return m_nDefaultItem; }
  HWND GetNotifyHwnd() const { return m_hNotifyWnd; }
  UINT GetIconUid() const { return m_uID; }
  // The icon's place on the screen; FALSE when the desktop does not tell it.
  BOOL GetIconRect(CRect& rc) const;

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  BOOL Modify(UINT uFlags, UINT nIconId);

  BOOL m_bAdded = FALSE;
  BOOL m_bHidden = FALSE;
  HWND m_hNotifyWnd = nullptr;
  UINT m_uID = 1;
  UINT m_uCallbackMessage = 0;
  UINT m_nIconId = 0;
  UINT m_nMenuId = 0;
  UINT m_nDefaultItem = 0;
  std::string m_strTip;
  std::vector<UINT> m_arrAnimation;
  size_t m_nFrame = 0;
  UINT m_nElapse = 0;
  BOOL m_bAnimating = FALSE;
};
