#pragma once
// The tick pane's price-volume table ("CTickPVHTableWnd", child kind 4): the shown rows of the
// price-volume base (TickPVHWnd.h) as price and volume cells, the highest price at the top,
// wrapped into as many column groups as fit side by side, scrolled by a flat scroll bar (id 7606)
// and the page and arrow keys; cells coloured against the reference and the limits, the row of
// the last price marked, a tip per row. "CTickPVHTableWnd1" (kind 21) is the same table in volume
// order (largest volume first).

#include <string>

#include "qo/tick/TickPVHWnd.h"
#include "qoUI/FlatScrollbar.h"

class CFontRef;

class CTickPVHTableWnd : public CTickPVHWnd {
  DECLARE_DYNCREATE(CTickPVHTableWnd)

 public:
  static constexpr UINT kScrollBarId = 7606;

  // What CalcLayout works out on every use.
  struct Layout {
    int priceWidth = 0;
    int volumeWidth = 0;
    int titleHeight = 0;
    int rowHeight = 0;
    int groups = 1;
    int rowsPerGroup = 0;
    int margin = 0;
    int gap = 2;
  };

  CTickPVHTableWnd();
  ~CTickPVHTableWnd() override;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickPVHWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void FillBackground(CDC* pDC, int nScale) override;
  void LayoutControls() override;
  void GetControlRects(RECT* r7605, RECT* r7604, RECT* r7603, RECT* r7602, RECT* r7601,
                       RECT* rScroll) override;
  void UpdateScrollBar(BOOL bRecentre) override;
  virtual void DrawTable(CDC* pDC, const RECT& clip);

  BOOL GetRowTexts(int nRow, std::string& price, std::string& volume);
  BOOL CalcLayout(CDC* pDC, Layout* pLayout);
  void MeasureRows(CDC* pDC, CFontRef* pCellFont, Layout* pLayout);
  int GetCentredTopRow(int nVisible);
  void DrawHeaders(CDC* pDC, CFontRef* pTitleFont, const CRect& price, const CRect& volume);
  void DrawRow(CDC* pDC, CFontRef* pCellFont, const CRect& price, const CRect& volume, int nRow);
  // The column rectangles of group i (price and volume; the volume one empty when it does not
  // fit) from the area's right edge, the titles' band height given.
  void GroupColumns(const CRect& area, const Layout& layout, int nGroup, CRect* pPrice,
                    CRect* pVolume) const;

  CFlatScrollbar* GetScrollBar() { return &m_scrollBar; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The row drawn at place k of the table: the highest price first here, the array's order in
  // the volume-ordered table.
  virtual int RowAtPlace(int k, int n) const { return n - 1 - k; }
  // The steps of a rebuild with the pane and a key (symbol change and activation).
  void RebuildForShow(BOOL bResetZoom);

  CFlatScrollbar m_scrollBar;
  int m_nRowTips = 0;  // the row tips of the last drawing
};

class CTickPVHTableWnd1 : public CTickPVHTableWnd {
  DECLARE_DYNCREATE(CTickPVHTableWnd1)

 public:
  CTickPVHTableWnd1();
  void DrawTable(CDC* pDC, const RECT& clip) override;

 protected:
  int RowAtPlace(int k, int /*n*/) const override { return k; }
};
