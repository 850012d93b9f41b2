#pragma once
// A flat scroll bar control: arrows, a track and a thumb drawn by the window itself in the
// colour scheme's style (0 light, 1 blue, 2 black), reporting to its parent as a scroll bar
// control does: WM_VSCROLL (vertical) or WM_HSCROLL with the code and position in wParam and
// the bar's handle in lParam. The bar does not move its thumb itself; the parent sets the
// position in answer, as with the system's scroll bar controls.

#include "win/Wnd.h"

class CDC;


class CFlatScrollbar : public CWnd {
  DECLARE_DYNAMIC(CFlatScrollbar)

 public:
  // Parts of the bar, as HitTest answers.
  enum Part { kNone = 0, kArrowUp, kPageUp, kThumb, kPageDown, kArrowDown };

  CFlatScrollbar();
  ~CFlatScrollbar() override;

  using CWnd::Create;
  // Vertical when nVert is non-zero or the style has SBS_VERT; horizontal otherwise.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, int nVert, int nColorStyle = 0);
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int nVert = 0,
              int nColorStyle = 0);

  BOOL IsVertical() const { return m_bVert; }

  // The fields of fMask are taken (the position kept inside the range); returns the position.
  int SetScrollInfo(LPCSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  // Fills the fields of nMask (nTrackPos: the thumb's place while it is dragged).
  BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
  // Returns the previous position.
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
  int GetScrollPos() const { return m_info.nPos; }
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
  // The highest position the thumb can reach: max - (page - 1) with a page, else max.
  int GetMaxScrollPos() const;

  // Colour style of the scheme (0, 1, 2); a negative style is ignored.
  void ColorSetChange(int nColorStyle);
  int GetColorStyle() const { return m_nColorStyle; }
  // Draws the bar into pDC at (0, 0) with the window's client size (printing and captures).
  void Printing(CDC* pDC);

  // ---- Geometry, in client coordinates ----
  int HitTest(CPoint pt) const;
  CRect GetPartRect(int nPart) const;
  CRect GetThumbRect() const { return GetPartRect(kThumb); }
  // True when the range leaves room to scroll (the thumb is shown).
  BOOL CanScroll() const;

  // ---- Handlers ----
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  void OnEnable(BOOL bEnable) override;

 protected:
  virtual void Draw(CDC* pDC, const CRect& rcClient);
  // Sends the scroll code to the parent.
  void Notify(UINT nCode, int nPos);
  // Thumb start and length along the track for a position.
  void ThumbSpan(int nPos, int* pStart, int* pLength) const;
  int Length() const;
  int Thickness() const;
  void EndTracking(BOOL bNotify);

  SCROLLINFO m_info{};
  BOOL m_bVert = FALSE;
  int m_nColorStyle = 0;
  int m_nPressed = kNone;  // the part held down
  BOOL m_bThumbDrag = FALSE;
  int m_nDragOffset = 0;  // where in the thumb it was grabbed
};

// The position a thumb message (SB_THUMBTRACK, SB_THUMBPOSITION) stands for: the message holds
// only 16 bits of it, so the bar's tracking position where the bar has a window, else the
// message's own.
int ThumbMessagePos(const CFlatScrollbar* bar, UINT nMessagePos);
