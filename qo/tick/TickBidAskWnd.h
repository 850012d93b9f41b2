#pragma once
// The Hong Kong page's five-level ladder: the best bid and ask of the pane's Hong Kong stock
// under their labels, and five levels per side with their values and order counts from the
// queue (bid left, ask right). When fewer than five rows fit, a flat bar at the right edge
// scrolls the rows. The queue itself is kept by the base window.
//
// UI thread only.

#include <memory>
#include <string>

#include "qo/tick/TickBATableHKDataWnd.h"

class CFlatScrollbar;

class CTickBidAskWnd : public CTickBATableHKDataWnd {
  DECLARE_DYNCREATE(CTickBidAskWnd)

 public:
  static constexpr int kLevels = 5;
  static constexpr UINT kScrollBarId = 9686;
  static constexpr UINT kBidLabel = 42153;
  static constexpr UINT kAskLabel = 42154;
  static constexpr int kScrollWidth = 16;

  CTickBidAskWnd();
  ~CTickBidAskWnd() override;

  int GetPaneHost() override;
  void OnDraw(CDC* pDC) override;
  void OnColorChanged() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;

  // The first row after a scroll code (v visible rows, f the first row): a negative result
  // means row 0 without moving the bar, 5 or more is ignored.
  static int ScrollTarget(UINT nSBCode, UINT nPos, int nFirst, int nVisible);

  void CalcHeaderRects(CDC* pDC);
  void CalcPriceRects(CDC* pDC);
  void CalcRowRects(CDC* pDC);
  BOOL HasEmptyRowRect() const;
  void CalcVisibleRows(CDC* pDC);
  BOOL NeedsScrollBar();
  void UpdateScrollBar();
  void PlaceScrollBar(int nMin, int nMax, int nPos, int nPage);
  int CalcValueWidth(CDC* pDC, int nSide);
  void DrawHeader(CDC* pDC);
  void DrawRows(CDC* pDC);
  // "..." when the cell is narrower than the text (up to the sample's width).
  void FitText(CDC* pDC, std::string& text, const CRect& cell, BOOL bDigits);
  void DrawCellText(CDC* pDC, const std::string& text, CRect cell, COLORREF crText,
                    COLORREF crBack, UINT nFormat);

  CRect m_bidRows[kLevels];
  CRect m_askRows[kLevels];
  CRect m_bidLabel, m_askLabel, m_bidPrice, m_askPrice;
  std::unique_ptr<CFlatScrollbar> m_pScrollBar;
  int m_firstRow = 0;
  int m_visibleRows = 0;

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;

 private:
  int RowHeight(CDC* pDC);
  CFont* SelectModeFont(CDC* pDC, int nIndex);
  // The level's text of quote field base + k, reformatted as field kind nKind; "--" without one.
  std::string LevelText(int nBase, int k, int nKind);
  void DrawSide(CDC* pDC, const CRect& row, int nWidth, int nSide, const std::string& text,
                int nLevel);
};
