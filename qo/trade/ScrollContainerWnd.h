#pragma once
// A small window around one horizontal flat scroll bar (control 9683): it turns the bar's
// scroll requests into a position, which its parent reads when it repaints (the parent is
// invalidated after every request). The owner sets the range and the page.

#include "qoUI/FlatScrollbar.h"
#include "win/Wnd.h"

class CScrollContainerWnd : public CWnd {
  DECLARE_DYNCREATE(CScrollContainerWnd)

 public:
  static constexpr UINT kScrollBarId = 9683;

  CScrollContainerWnd() = default;

  // -1 leaves a value (a range needs both ends); a page of 0 or -1 leaves the page. Shows the
  // bar, disabled while nothing needs scrolling.
  void SetScrollRange(int nMin, int nMax, int nPos, int nPage);
  int GetScrollPos() const { return m_bar.GetScrollPos(); }
  void HideScrollBar();
  void PrintScrollBar(CDC* pDC);
  CFlatScrollbar* GetScrollBar() { return &m_bar; }

  // The position of the last request (0 after one that went below 0).
  int GetCurrentPos() const { return m_nPos; }
  // The position a request asks for from position p, page P and maximum M.
  static int RequestedPos(UINT nCode, int nThumbPos, int p, int nPage, int nMax);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  CFlatScrollbar m_bar;
  int m_nPos = 0;
  int m_nPage = 0;
  int m_nMax = 0;
};
