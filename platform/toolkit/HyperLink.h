#pragma once
// CXTHyperLink: a text link. It draws its window text in the link colour (the visited colour once
// followed, the hover colour while the mouse is over it), underlined when asked, and reports a
// click to its parent as WM_COMMAND with BN_CLICKED, as a static control with SS_NOTIFY does.

#include <string>

#include "win/Gdi.h"
#include "win/Wnd.h"

class CXTHyperLink : public CWnd {
  DECLARE_DYNAMIC(CXTHyperLink)

 public:
  CXTHyperLink();
  ~CXTHyperLink() override;

  BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Link, visited and hover colours.
  void SetColors(COLORREF clrLink, COLORREF clrVisited, COLORREF clrHover);
  // 1 underlines the text.
  void SetUnderline(int nUnderline) { m_nUnderline = nUnderline; }
  int GetUnderline() const { return m_nUnderline; }
  BOOL IsVisited() const { return m_bVisited; }
  // The colour the text shows in now.
  COLORREF GetTextColor() const;

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

 private:
  COLORREF m_clrLink = RGB(0, 0, 255);
  COLORREF m_clrVisited = RGB(128, 0, 128);
  COLORREF m_clrHover = RGB(255, 0, 0);
  int m_nUnderline = 0;
  BOOL m_bVisited = FALSE;
  BOOL m_bHover = FALSE;
  CFont m_font;
};
