#pragma once
// The time-and-sales list of the tick pane: one row per trade of the pane's symbol under a row of
// column titles, with a flat scroll bar and a row-order button at the right. The extended-price
// ticks (tick list 28) are merged into the trades at the trade position each names; ticks of
// that list that carry a mark text mark a trade instead of becoming a row.
//
// A row is a tick reference: 0 or more is an index into the window's tick list, a negative r is
// index ~r of tick list 28. New ticks are taken incrementally from data notices; the view stays
// at the newest row when it was there, newest first or oldest first as the page setting
// "LatestAtTop" says. Columns follow the symbol type (six layouts); widths follow the texts.
// Painting is in TickTSPaint.cpp.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "feed/Fields.h"
#include "qo/tick/TickChildWnd.h"
#include "win/Geometry.h"
#include "win/Messages.h"

class CDC;
class CFlatScrollbar;
class CFontRef;
class CQOTwoStateBtn;
class CStockKey;
class CToolTipCtrl;

class CTickTSWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickTSWnd)

 public:
  static constexpr UINT kScrollBarId = 7600;
  static constexpr UINT kOrderButtonId = 105000;
  // WM_COMMAND carries the low 16 bits of a control id: the order button's clicks.
  static constexpr UINT kOrderCommand = kOrderButtonId & 0xFFFF;  // 39464
  static constexpr int kTradeTickList = 1;
  static constexpr int kExPriceTickList = 28;  // TICK_EXPRICE
  static constexpr int kLayoutCount = 6;
  static constexpr int kMaxColumns = 7;
  static constexpr int kBarWidth = 16;

  CTickTSWnd();
  ~CTickTSWnd() override;

  // ---- Rules ----
  // Column layout of a symbol type (0..4; 5 has no column).
  static int GetLayoutIndexOf(int nSymbolType);
  static BOOL HasExPriceTicks(CStockKey* pKey);
  // Whether this list merges the key's tick list 28 into its rows (the trade list does for the
  // symbols that have it; a list of another tick list does not).
  virtual BOOL TakesExPriceTicks(CStockKey* pKey) const { return HasExPriceTicks(pKey); }
  // Asks the key for tick list 28 when wanted; TRUE when asked.
  static BOOL RequestExPriceTicks(CStockKey* pKey, BOOL bWanted);
  // (width - sum of widths) / (count - 1), clamped to 10..70; 0 for fewer than two columns.
  static int CalcColumnGap(int nWidth, int nWidthSum, int nCount);
  // The first-drawn and last-drawn row of rows rows for a scroll state; see GetVisibleRowRange.
  static void CalcVisibleRange(int nRows, BOOL bLatestAtTop, BOOL bScrolling, const SCROLLINFO& si,
                               int* pFirst, int* pLast);
  // The scroll position after a change for reason nReason (1 symbol, 2 font, 3 data, 4 size,
  // 5 reload, 6 order), from the bar's old state; rows - 1 = nLastRow, v visible rows.
  static int CalcScrollPos(int nReason, const SCROLLINFO& old, int nLastRow, int nVisible,
                           BOOL bLatestAtTop);

  // ---- Tick-child protocol ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  // The pane's print path.
  void FillBackground(CDC* pDC, int nOffsetFactor) override { PrintToDC(pDC, nOffsetFactor); }
  // The whole window into pDC, controls included; the pane has moved the viewport by factor x
  // this window's position already.
  void PrintToDC(CDC* pDC, int nOffsetFactor);
  // Brings the row of a tick reference into view (the chart inspector's tick).
  void ScrollToTick(int nTickRef) override;

  // ---- Own operations, in slot order ----
  virtual std::string GetColumnTitle(int nField);
  virtual int GetTickText(int nTickRef, int nField, std::string& text, int nFormat);
  virtual int GetTickValue(int nTickRef, int nField);
  virtual void DrawRows(CDC* pDC, const CRect& clip, const CRect& rows, int nCount,
                        const int* pFields, int nFirst, int nLast, int nGap);
  virtual void DrawBidAskCell(CDC* pDC, CFontRef* pDigit, CFontRef* pText, const CRect& cell,
                              int nRow, int nField, int nRight, int nSymbolType);
  virtual void DrawVolumeCell(CDC* pDC, CFontRef* pDigit, CFontRef* pText, const CRect& cell,
                              int nRow, int nField, int nRight, int nSymbolType);
  virtual int GetLayoutIndex(int nSymbolType) { return GetLayoutIndexOf(nSymbolType); }
  virtual BOOL IsTickUpdated(int nTickList);
  virtual void DrawList(CDC* pDC, const CRect* pClip);
  virtual void RecalcLayout(int cx, int cy);

  // ---- Rows ----
  void InitTickIndexArray(BOOL bClear);
  void AppendRows(int nBegin, int nEnd, const std::vector<int>& merged);
  BOOL IsMarkATick(int nIndex) const { return m_setMarkATick.count(nIndex) != 0; }
  BOOL IsMarkBTick(int nIndex) const { return m_setMarkBTick.count(nIndex) != 0; }
  int GetRowCount() const { return static_cast<int>(m_aryRowIndex.size()); }
  int GetVisibleRowCount() const;
  BOOL NeedsScrollBar() const;
  void GetVisibleRowRange(BOOL bScrolling, int& nFirst, int& nLast) const;
  void UpdateScrollBar(int nReason);
  void OnTicksAdded();
  void ResetColumnWidths();

  // ---- Columns and painting (TickTSPaint.cpp) ----
  void LayoutControls();
  int GetColumnGap() const;
  CRect GetHeaderCellRect(int nCol) const;
  CRect GetCellRect(int nCol, int nRow) const;
  std::vector<int> CalcHeaderWidths(BOOL* pChanged);
  std::vector<int> CalcCellWidths(BOOL* pChanged);
  BOOL UpdateColumnWidths(BOOL bTitles, BOOL bCells);
  void DrawTable(CDC* pDC, const CRect& clip);
  void DrawHeader(CDC* pDC, const CRect& clip, const CRect& header, int nCount, const int* pFields);
  void DrawHeaderCell(CDC* pDC, const CRect& cell, int nField, int nRight);
  void DrawCell(CDC* pDC, CFontRef* pDigit, CFontRef* pText, const CRect& cell, int nRow,
                int nField, int nRight, int nSymbolType);
  void DrawTimeCell(CDC* pDC, CFontRef* pDigit, CFontRef* pText, const CRect& cell, int nRow,
                    int nField, int nRight, int nSymbolType);
  void DrawPriceCell(CDC* pDC, CFontRef* pDigit, CFontRef* pText, const CRect& cell, int nRow,
                     int nField, int nRight, int nSymbolType);
  void DrawAskCell(CDC* pDC, CFontRef* pDigit, CFontRef* pText, const CRect& cell, int nRow,
                   int nField, int nRight, int nSymbolType);
  void DrawTotalVolumeCell(CDC* pDC, CFontRef* pDigit, CFontRef* pText, const CRect& cell,
                           int nRow, int nField, int nRight, int nSymbolType);
  void DrawTextCell(CDC* pDC, CFontRef* pDigit, CFontRef* pText, const CRect& cell, int nRow,
                    int nField, int nRight, int nSymbolType);
  BOOL FitCellText(CDC* pDC, std::string& text, const CRect& cell, BOOL bDigits);
  // (FALSE, 0) without a DC, a key or visible rows.
  std::pair<BOOL, int> CalcLabelWidth(CDC* pDC);
  int GetVolumeUnit(int nField, CStockKey* pKey, int nTickRef);
  int GetPriceFormatFlag(int nField, CStockKey* pKey, int nTickRef);

  // ---- State, for the pane and tests ----
  const std::vector<int>& GetRows() const { return m_aryRowIndex; }
  const std::vector<int>& GetMergedTicks() const { return m_aryOriTickMergePriceIndex; }
  const std::vector<int>& GetColumnWidths() const { return m_aryColWidth; }
  int GetLayout() const { return m_nLayout; }
  int GetLastRow() const { return m_nLastRow; }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetHeaderHeight() const { return m_nHeaderHeight; }
  BOOL IsLatestAtTop() const { return m_bLatestAtTop; }
  const CRect& GetRowsRect() const { return m_rcRows; }
  const CRect& GetHeaderRect() const { return m_rcHeader; }
  const SCROLLINFO& GetScrollState() const { return m_sbInfo; }
  CFlatScrollbar* GetScrollBar() const { return m_pSbVert.get(); }
  CQOTwoStateBtn* GetOrderButton() const { return m_pBtnOrder.get(); }
  CToolTipCtrl* GetOrderTip() const { return m_pTtOrder.get(); }
  // Price (text slot, back slot) of a value by the reference and limit prices.
  void GetPriceSlots(int nValue, int* pText, int* pBack) const;
  // Volume text slot of a row (by price move or trade side).
  int GetVolumeSlot(int nRow) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnToggleOrder();

  // Rebuild for notices of types 1 to 3.
  void RebuildOnNotice();
  void CalcHeights();
  void ApplyOrderSetting();
  BOOL IsDisplayModeTwo();
  void RecalcClientLayout();
  void SetBarInfo(const SCROLLINFO& si);
  // The scroll position that shows the row of a tick; FALSE when it is not a row or the
  // position stays.
  BOOL MoveToTick(int nTickRef);
  // The rows drawn at once after a scroll (the whole client when a column widened).
  void RedrawScrolledRows();
  void DrawCellText(CDC* pDC, CFontRef* pFont, CRect cell, int nRight, std::string text,
                    int nTextSlot, int nBackSlot, BOOL bDigits);
  std::string VolumeText(int nTickRef, int nField);

  int m_aryLayoutField[kLayoutCount][kMaxColumns];
  int m_aryLayoutCount[kLayoutCount];
  int m_nLastRow = -1;
  int m_nExTickDone = 0;
  int m_nTickDone = 0;
  int m_nExTickMerged = 0;
  std::vector<int> m_aryColWidth;
  std::unique_ptr<CFlatScrollbar> m_pSbVert;
  std::vector<int> m_aryOriTickMergePriceIndex;
  std::vector<int> m_aryPrevMergeIndex;
  std::vector<int> m_aryRowIndex;
  std::set<int> m_setMarkATick;
  std::set<int> m_setMarkBTick;
  std::unique_ptr<CToolTipCtrl> m_pTtOrder;
  std::unique_ptr<CQOTwoStateBtn> m_pBtnOrder;
  int m_nLayout = 1;
  CRect m_rcContent;
  CRect m_rcHeader;
  CRect m_rcRows;
  int m_nHeaderHeight = 0;
  int m_nRowHeight = 0;
  long m_lRefPrice = 0;
  BOOL m_bLatestAtTop = FALSE;
  int m_nTickList = kTradeTickList;
  long m_lLimitUp = FIELD_NO_VALUE;
  long m_lLimitDown = FIELD_NO_VALUE;

  // What was last set on the scroll bar (an all-zero mask: it holds nothing).
  SCROLLINFO m_sbInfo{};
  std::string m_strMarkA;
  std::string m_strMarkB;
};
