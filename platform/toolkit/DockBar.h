#pragma once
// The windows toolbars live in. A dock bar runs along one edge of the site frame as one of its
// control bars, so CFrameWnd::RecalcLayout gives it its edge and the view (or MDI client) the
// rest; it lays its toolbars out in rows (columns on the left and right), each row left to
// right in the bars' order, wrapping when the next bar does not fit. A floating toolbar sits
// in a small captioned frame of its own, owned by the site.

#include <vector>

#include "toolkit/CommandBarsDefines.h"
#include "win/Frame.h"

class CXTPCommandBars;
class CXTPToolBar;

class CXTPDockBar : public CControlBar {
  DECLARE_DYNAMIC(CXTPDockBar)

 public:
  CXTPDockBar(CXTPCommandBars* pCommandBars, XTPBarPosition position);

  BOOL Create(CFrameWnd* pSite);
  XTPBarPosition GetPosition() const { return m_position; }
  BOOL IsHorz() const { return m_position == xtpBarTop || m_position == xtpBarBottom; }

  // The length along the edge the next layout has (the frame sets it before RecalcLayout).
  void SetLength(int nLength) { m_nLength = nLength; }
  int GetLength() const { return m_nLength; }

  // Rows of visible toolbars at this edge, each bar with its rectangle in this window.
  struct Placement {
    CXTPToolBar* pBar;
    CRect rc;
    int nLine;  // the line (row or column) it ended in, counted from the frame's edge
  };
  // Lays the bars out along nLength; the thickness the edge needs (0 with no visible bar).
  int CalcLayout(int nLength, std::vector<Placement>* pPlacements) const;
  // Moves the bars to their places in the current window size.
  void Reposition();

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnPaint() override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CXTPCommandBars* m_pCommandBars;  // not owned
  XTPBarPosition m_position;
  int m_nLength = 0;
};

// The frame of a floating toolbar.
class CXTPFloatingFrame : public CWnd {
  DECLARE_DYNAMIC(CXTPFloatingFrame)

 public:
  explicit CXTPFloatingFrame(CXTPToolBar* pBar) : m_pBar(pBar) {}

  BOOL Create(CFrameWnd* pSite, CPoint ptScreen);
  CXTPToolBar* GetToolBar() const { return m_pBar; }
  // Sizes the frame around the bar and places the bar under the caption.
  void RecalcLayout();
  // The area of the caption in client coordinates.
  CRect GetCaptionRect() const;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnClose() override;
  void PostNcDestroy() override;

 private:
  friend class CXTPToolBar;
  CXTPToolBar* m_pBar;  // not owned
};
