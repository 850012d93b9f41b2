#pragma once
// The tab strip that main frames, documents and panes put above their content: the UI library's
// strip in the program's colours (slot 20 background and edges, 21 border, 42 the selected tab's
// text, 43 the others'), drawn from the library's tag bitmap, with a 12-pixel font, tips on its
// buttons, hit testing of the slanted edges, and printing.
//
// An edge between two tabs is cut by its diagonal from the top left to the bottom right: the
// lower-left half belongs to the tab on its left, the upper-right half to the tab on its right.

#include <memory>

#include "qoUI/QOTabCtrl.h"

class CToolTipCtrl;

class COwnerDrawTabCtrl : public CQOTabCtrl {
  DECLARE_DYNAMIC(COwnerDrawTabCtrl)

 public:
  static constexpr int kFontHeight = -12;
  // The tag bitmap's slices are this high.
  static constexpr int kSliceHeight = 18;
  static constexpr int kBgSlot = 20;
  static constexpr int kBorderSlot = 21;
  static constexpr int kActiveTextSlot = 42;
  static constexpr int kTextSlot = 43;
  // The tips of the buttons: previous, next, rotation, and the scroll area.
  static constexpr UINT kPrevTipText = 47248;
  static constexpr UINT kNextTipText = 47249;
  static constexpr UINT kRotateTipText = 47250;
  static constexpr UINT kScrollTipText = 47251;

  COwnerDrawTabCtrl();
  ~COwnerDrawTabCtrl() override;

  // The strip's font becomes a copy of pFont with a 12-pixel character height; bRedraw repaints
  // at once.
  void SetTabFont(CFont* pFont, BOOL bRedraw);
  // Draws the strip into a DC of any resolution at the client size.
  void Print(CDC* pDC, const CRect& rcTarget);
  CToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }

  // ---- Operations of the strip ----
  void RecalcTabs() override;
  int GetTabTextWidth(int nIndex, BOOL bActive) override;
  void DrawTabs(CDC* pDC) override;
  void DrawTab(CDC* pDC, int nIndex, const CRect& rc, BOOL bActive) override;
  void DrawTabEdge(CDC* pDC, int nIndex, const CRect& rc) override;
  void DrawTabEnd(CDC* pDC, const CRect& rc) override;
  void DrawScrollButtons(CDC* pDC, BOOL bPrinting) override;
  int HitTest(CPoint pt) const override;

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  COLORREF Slot(int nSlot) const;
  // Slice x (w wide, 18 high) of the tag bitmap stretched to the rectangle.
  void DrawSlice(CDC* pDC, int x, int w, const CRect& rc);
  void CreateToolTip();

  std::unique_ptr<CToolTipCtrl> m_pToolTip;
};
