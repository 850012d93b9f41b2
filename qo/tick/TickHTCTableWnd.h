#pragma once
// The HT tick table of the tick pane ("CTickHTCTableWnd", child kind 40): one of four tick lists
// of the pane's symbol as a table, chosen by the page setting "HTType" (ht_table::HTTypeOf).
// Every row names another instrument by its code (tick field 1), shown by name, its prices in
// that instrument's format. Types 2 and 4 grow with the market and take the newest-at-top
// setting ("LatestAtTop", the order button); types 1 and 3 are snapshots reloaded whole; types 3
// and 4 group their rows in bands by tick field 417. Painting in TickHTCTablePaint.cpp.

#include <memory>
#include <string>
#include <vector>

#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickHTTable.h"
#include "win/Geometry.h"
#include "win/Messages.h"

class CBrush;
class CDC;
class CFlatScrollbar;
class CFontRef;
class CQOTwoStateBtn;
class CToolTipCtrl;

class CTickHTCTableWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickHTCTableWnd)

 public:
  static constexpr UINT kOrderButtonId = 1103;
  static constexpr UINT kScrollBarId = 7609;
  static constexpr int kBarWidth = 16;
  static constexpr int kTitleBand = 32;

  CTickHTCTableWnd();
  ~CTickHTCTableWnd() override;

  // ---- Tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  // The print path: the whole window into pDC, controls included.
  void FillBackground(CDC* pDC, int nOffsetFactor) override { PrintToDC(pDC, nOffsetFactor); }
  void PrintToDC(CDC* pDC, int nSign);

  // ---- Own operations ----
  int GetHTType() const;
  bool GetTickKind(int& nKind) const;
  int GetColumnCount() const;
  int GetColumnField(int nColumn) const;
  std::string GetColumnTitle(int nField) const;
  void ReloadRows(int nKind, BOOL bClear);
  int GetTickInt(int nKind, int nIndex, int nField) const;
  void LayoutControls(int cx, int cy);
  void UpdateScrollBar(int nReason);
  void GetVisibleRowRange(bool bNeedsScroll, int& nStart, int& nEnd) const;
  bool UpdateColumnWidths();
  int GetColumnGap() const;
  bool IsLatestAtTop() const;
  void SyncLatestAtTop(BOOL bToggle, BOOL bNotify);
  void OnKindsChanged(int nCount, const short* pKinds);
  void OnTicksAdded();
  void Refresh();
  void ScanMarker(int nStart, int nEnd);

  // ---- Painting (TickHTCTablePaint.cpp) ----
  void DrawContent(CDC* pDC, const CRect& rect);
  bool FitCellText(CDC* pDC, std::string& text, const CRect& cell, BOOL bDigits);
  // The text of a cell and its colour slot (27 unless the column colours it).
  std::string CellText(int nRow, int nField, int* pSlot) const;

  // ---- State, for the pane and tests ----
  const std::vector<ht_table::HTRowEntry>& GetRows() const { return m_aryRowEntry; }
  const std::vector<int>& GetColumnWidths() const { return m_aryColWidth; }
  const CRect& GetContentRect() const { return m_rcContent; }
  const CRect& GetHeaderRect() const { return m_rcHeader; }
  const CRect& GetRowsRect() const { return m_rcRows; }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetLastRow() const { return m_nLastRow; }
  bool IsMarkerShown() const { return m_bShowMarker; }
  const SCROLLINFO& GetScrollState() const { return m_sbInfo; }
  CFlatScrollbar* GetScrollBar() const { return m_pSbVert.get(); }
  CQOTwoStateBtn* GetOrderButton() const { return m_pBtnOrder.get(); }
  CToolTipCtrl* GetOrderTip() const { return m_pTtOrder.get(); }
  int GetVisibleRowCount() const;
  bool NeedsScrollBar() const;
  // The cell of column col at drawn row k (header: k = -1).
  CRect GetCellRect(int nCol, int k) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The controls' colours: the window's background, the notice's text colour.
  HBRUSH OnCtlColor(CDC* pDC);
  void OnToggleOrder();

 private:
  void CalcHeights();
  void LayoutClient();
  // The rows read again, then the layout, the bar and the columns after them.
  void ReloadAndLayout();
  void SetBarInfo(const SCROLLINFO& si);
  bool IsDisplayModeTwo();
  void DrawNotice(CDC* pDC);
  void DrawTitleLine(CDC* pDC, const CRect& rect);
  void DrawHeader(CDC* pDC);
  void DrawRows(CDC* pDC, const CRect& clip);
  void DrawBands(CDC* pDC, const std::vector<int>& drawn);
  void DrawCell(CDC* pDC, const CRect& cell, int nRow, int nField, int nBackSlot);
  std::vector<int> DrawnRows() const;
  // Symbol table 1 knows the code of the row's tick.
  bool IsKnownCode(int nRow) const;
  std::string PriceText(int nRow, int nField) const;
  std::string CodeText(int nRow) const;

  std::unique_ptr<CQOTwoStateBtn> m_pBtnOrder;
  std::unique_ptr<CToolTipCtrl> m_pTtOrder;
  std::unique_ptr<CFlatScrollbar> m_pSbVert;
  std::vector<ht_table::HTRowEntry> m_aryRowEntry;
  std::vector<int> m_aryColWidth;
  std::unique_ptr<CBrush> m_pBrBack;
  CRect m_rcContent;
  CRect m_rcHeader;
  CRect m_rcRows;
  int m_nHeaderHeight = 0;
  int m_nRowHeight = 0;
  bool m_bLatestAtTop = false;
  int m_nLastRow = -1;
  bool m_bShowMarker = false;
  // What was last set on the scroll bar (an all-zero mask: it holds nothing).
  SCROLLINFO m_sbInfo{};
};
