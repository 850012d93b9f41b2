#pragma once
// The order and cancel rankings of the tick pane: for the market chosen in the selector strip,
// two lists of ten ranked symbols side by side (or stacked when narrow), one rank symbol each.
// CSingleOrderCancelRank ranks single orders ("03AB.SH" / "03AA.SH" for the first market, B as
// third character for the second) with their time, volume and price; CAccOrderCancelRank the
// accumulated volume ("04.."). The twins share one implementation, COrderCancelRankWnd, which
// takes their differences from a table (OrderCancelTraits) rather than from overrides.
//
// UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "qo/ranking/ExchSelWnd.h"
#include "qo/tick/TickChildWnd.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoUI/FlatScrollbar.h"

// Where the two windows differ.
struct OrderCancelTraits {
  const char* ids[2][2];  // [market][list]
  std::vector<int> columns;
  UINT volumeTitle;  // title of column 51
  UINT listTitles[2];
  BOOL poolOnFirstShowOnly;
  BOOL hScrollVisible;  // the horizontal bar's style at creation
  BOOL measureOnSize;   // WM_SIZE measures both lists before the layout
  int cellInset;
  BOOL childCursor;            // WM_SETCURSOR: the tick child's cursor (else the default)
  LRESULT marketAnswer;        // the answer to 1332
  BOOL notifyPane;             // a data notice repaints through the pane when it has a split record
  BOOL headersNeedPaneSymbol;  // header measuring needs the pane's symbol (else list 0's key)
  BOOL paintOnUpdateFlag;      // paints while the pane's update flag is set (else with a host)
};

class COrderCancelRankWnd : public CTickChildWnd {
  DECLARE_DYNAMIC(COrderCancelRankWnd)

 public:
  static constexpr int kColumns = 9;
  static constexpr int kRows = 10;
  static constexpr int kStripHeight = 30;
  static constexpr int kBarSize = 16;
  static constexpr int kMinSpacing = 4;
  static constexpr UINT kSelectorId = 109;
  static constexpr UINT kVScrollId = 7600;
  static constexpr UINT kHScrollId = 8551;
  // Column kinds: tick fields of the rows, and two of their own.
  static constexpr int kRankKind = 3;
  static constexpr int kNameKind = 2;
  static constexpr int kTimeKind = 258;
  static constexpr int kVolumeKind = 51;
  static constexpr int kPriceKind = 48;
  static constexpr UINT kRankTitle = 62540;
  static constexpr UINT kNameTitle = 62541;
  static constexpr UINT kTimeTitle = 62545;
  static constexpr UINT kPriceTitle = 62547;
  static constexpr UINT kTimeCaption = 62543;
  // Layout reasons.
  static constexpr int kMarketSwitch = 1;
  static constexpr int kFontChange = 2;
  static constexpr int kDataNotice = 3;
  static constexpr int kResize = 4;
  static constexpr int kReload = 5;

  explicit COrderCancelRankWnd(const OrderCancelTraits& traits);
  ~COrderCancelRankWnd() override;

  // ---- CTickChildWnd ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  virtual BOOL IsAvailableForSymbol();
  BOOL CanRotate() override { return IsAvailableForSymbol(); }

  // ---- Own ----
  virtual std::vector<int> MeasureHeaderWidths(int nList, BOOL* pChanged);
  virtual std::vector<int> MeasureRowWidths(BOOL* pChanged);
  virtual BOOL UpdateColumnWidths(BOOL bHeaders, BOOL bRows, int nList);
  virtual std::string GetColumnTitle(int nKind);
  virtual std::string GetListTitle(int nList);
  virtual void RebuildRows();

  // The price text of a raw value with the symbol's decimal places (below 3 kept whole, above
  // 2 cut to two), with separators; "--" for a missing value.
  static std::string FormatPrice(int32_t value, int nDecimals);
  // The text of a cell of a list's row ("--" past the data, the rank always).
  std::string CellText(int nList, int nRow, int nKind) const;
  // The text a row's cell is measured by: the cell's text, the price's raw tick string with
  // separators.
  std::string MeasuredText(int nList, int nRow, int nKind) const;
  // The code of a row: the first 6 characters of tick field 1, trailing blanks removed; empty
  // without one.
  std::string RowCode(int nList, int nRow) const;
  // Two lists stacked when the width is below 2 x (S + 4 N).
  static BOOL ChooseStacked(BOOL bStacked, int nAvailable, int nWidthSum, int nColumns);
  // A scroll position kept across a layout: 0 without old information; else the old one unless
  // past the new end, and one at the old end stays at the end.
  static int KeptPosition(BOOL bHadInfo, int nOldPos, int nOldEnd, int nNewEnd);

  const std::string& GetRankSymbolID(int nList) const { return m_RankSymbolID[nList]; }
  CStockKey* GetListKey(int nList) const { return m_ListKey[nList]; }
  const std::vector<int>& GetRowIndex(int nList) const { return m_RowIndex[nList]; }
  const std::vector<int>& GetColumnWidths() const { return m_ColumnWidths; }
  BOOL IsStacked() const { return m_Stacked; }
  int GetHotRow() const { return m_HotRow; }
  int GetRowHeight() const { return m_RowHeight; }
  CExchSelWnd& GetSelector() { return m_ExchSel; }
  CFlatScrollbar& GetVScroll() { return m_VScroll; }
  CFlatScrollbar& GetHScroll() { return m_HScroll; }
  CRect GetListArea() const;
  int HitTest(CPoint point) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  void UpdateLayoutMode();
  void RecalcLayout(int nReason);
  void DrawLists(CDC* pDC);
  void DrawTitle(CDC* pDC, int nList, const CRect& title, const CRect& area);
  void DrawHeader(CDC* pDC, int nList, const CRect& header, const CRect& area, int nSpacing);
  void DrawRows(CDC* pDC, int nList, const CRect& rows, const CRect& area, int nSpacing,
                int nVisibleRight, BOOL bStretchLast);
  void DrawCellFrame(CDC* pDC, const RECT& cell);
  int WidthSum() const;
  COLORREF Slot(int n);
  void SelectMarket(int nIndex);
  void Click(CPoint point, BOOL bDouble);
  int CalcRowHeight();

  const OrderCancelTraits& m_Traits;
  CExchSelWnd m_ExchSel;
  std::vector<int> m_ColumnWidths;
  int m_ColumnCount[2] = {};
  int m_ColumnIds[2][kColumns] = {};
  CFlatScrollbar m_VScroll;
  CFlatScrollbar m_HScroll;
  CStockKey* m_ListKey[2] = {};
  CStockkeyPoolMgr m_KeyPool{0};
  std::vector<int> m_RowIndex[2];
  std::string m_RankSymbolID[2];
  BOOL m_HScrollShown = FALSE;
  BOOL m_VScrollShown = FALSE;
  BOOL m_Stacked = FALSE;
  int m_HotRow = -1;
  RECT m_NameRect[2] = {};
  BOOL m_PoolReady = FALSE;  // the pool was set up on a first show
  int m_RowHeight = 0;
};

class CSingleOrderCancelRank : public COrderCancelRankWnd {
  DECLARE_DYNCREATE(CSingleOrderCancelRank)

 public:
  CSingleOrderCancelRank();
  static const OrderCancelTraits& Traits();
};

class CAccOrderCancelRank : public COrderCancelRankWnd {
  DECLARE_DYNCREATE(CAccOrderCancelRank)

 public:
  CAccOrderCancelRank();
  static const OrderCancelTraits& Traits();
};
