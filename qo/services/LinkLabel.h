#pragma once
// CLinkLabel: one centred line of text; when clickable it behaves as a link (hand cursor,
// underline while the mouse is over it, a click posted to the parent as kClickMessage with the
// label's id and the label). A label that is not clickable passes its clicks on to the parent
// as WM_LBUTTONDOWN in its own client coordinates.

#include <string>

#include "win/Wnd.h"

class CLinkLabel : public CWnd {
 public:
  // A child label over rect (SS_NOTIFY is added so that it hears the mouse).
  BOOL Create(const std::string& text, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  using CWnd::Create;

  static constexpr UINT kClickMessage = WM_USER + 115;  // 1139
  static constexpr UINT kHoverTimeMs = 50;

  void SetBackColor(COLORREF cr) { m_crBack = cr; }
  void SetTextColor(COLORREF cr) { m_crText = cr; }
  void SetLinkColor(COLORREF cr) { m_crLink = cr; }
  void SetText(const std::string& text) { m_strText = text; }
  void SetClickable(bool bClickable) { m_bClickable = bClickable; }
  bool IsClickable() const { return m_bClickable; }
  bool IsHovered() const { return m_bHovered; }
  const std::string& GetText() const { return m_strText; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;

 private:
  bool m_bHovered = false;
  bool m_bClickable = true;
  std::string m_strText;
  COLORREF m_crBack = 0xFFFFFF;
  COLORREF m_crText = 0;
  COLORREF m_crLink = 0xFF0000;
};
