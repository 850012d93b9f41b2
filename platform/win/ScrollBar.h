#pragma once
// A scroll-bar control: a child window that is nothing but one bar. It is a window whose own bar
// (WS_VSCROLL or WS_HSCROLL) takes its whole rectangle, so it draws and takes the mouse as a
// window's bar does; the codes its bar sends go on to the parent as WM_VSCROLL / WM_HSCROLL with
// the control's handle in lParam. Its values never hide it: with nothing to scroll it stays,
// disabled. Make it as thick as the system's bar (SM_CXVSCROLL / SM_CYHSCROLL).

#include "win/Wnd.h"

class CScrollBar : public CWnd {
 public:
  CScrollBar() = default;

  // SBS_VERT in dwStyle makes a vertical bar, else a horizontal one.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
  int GetScrollPos() const;
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
  int GetScrollLimit() const;
  // Shows or hides the control itself.
  void ShowScrollBar(BOOL bShow = TRUE);
  BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
  // SB_VERT or SB_HORZ.
  int GetBar() const { return m_nBar; }

 protected:
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  void Forward(UINT message, UINT nSBCode, UINT nPos);

  int m_nBar = SB_VERT;
};
