#pragma once
// The base of the time-and-sales list windows of the tick pane: the trades of the pane's symbol
// in time order (oldest at the top) under a header of column titles, with a flat scroll bar on
// the right and columns chosen by the symbol kind. Entries of the symbol's extra series (28) are
// merged into the trades at the trade position each names; positions that the series marks show
// the mark text after their price.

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
class CStockKey;

// Whether the text fits the rectangle's width. FALSE without a DC or for an empty text; when not
// even a short sample ("9..." for digits, else one double-byte character and "...") fits, the
// text becomes resource text 39113 and the answer is FALSE. Otherwise TRUE: the caller's
// ellipsis drawing shortens what is too long.
BOOL TextFitsRect(CDC* pDC, std::string* pText, const CRect& rect, BOOL bDigits);

class ZAVBaseWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(ZAVBaseWnd)

 public:
  static constexpr UINT kScrollBarId = 7600;
  static constexpr int kTradeSeries = 1;
  static constexpr int kExtraSeries = 28;
  static constexpr int kLayoutCount = 6;
  static constexpr int kMaxColumns = 7;
  // Tick field ids of each layout (0 ends one) and their counts.
  static const int kLayoutFields[kLayoutCount][kMaxColumns];
  static const int kLayoutColumns[kLayoutCount];

  ZAVBaseWnd();
  ~ZAVBaseWnd() override;

  // ---- Rules ----
  // Inserts the complement of each pair's entry (position, entry; sorted ascending) into a copy
  // of the trade indexes at its position, the last pair first; a position beyond the array
  // appends. The pairs appended that way go to pBeyond.
  static std::vector<int> MergeByPosition(const std::vector<int>& trades,
                                          const std::vector<std::pair<int, int>>& pairs,
                                          std::vector<std::pair<int, int>>* pBeyond);
  // (right - widths - left) / (count - 1), between 10 and 70.
  static int CalcColumnGap(int nLeft, int nWidths, int nRight, int nCount);
  // 0 to 4 by symbol kind.
  static int GetLayoutIndex(int nSymbolKind);
  static BOOL IsExtraTickSymbol(CStockKey* pKey);
  static BOOL RequestExtraTicks(CStockKey* pKey, BOOL bRequest);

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
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  // Scrolls so that the first row holding the value is the first one shown.
  virtual void ShowTickIndex(int nValue);

  // ---- Own operations, in slot order ----
  virtual void GetTitleRect(CRect* pRect, CDC* pDC, BOOL bWithScrollBar);
  virtual void GetScrollBarRect(CRect* pRect, CDC* pDC);
  virtual BOOL RecalcColumnWidths(int nUnused, BOOL bMeasureRows);
  virtual void GetRowsRect(CRect* pRect, CDC* pDC, BOOL bWithScrollBar);
  virtual void OnNewTicks(BOOL bFlag);
  virtual void OnTickUpdated();
  virtual std::string GetColumnTitle(int nField);
  // The title of a time-and-sales column by field; the price column's depends on the symbol type.
  static std::string ColumnTitleOf(CStockKey* pKey, int nField);
  virtual int GetTickFieldText(int nValue, int nField, std::string* pText, int nFormat);
  virtual int GetTickFieldValue(int nValue, int nField);
  virtual void BuildRows(BOOL bReset);
  virtual void DrawContent(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
  virtual void DrawTable(CDC* pDC, const CRect& clip, const CRect& title, const CRect& rows,
                         int nCount, const int* pFields, int nFirst, int nLast);
  virtual void DrawHeader(CDC* pDC, const CRect& title, int nCount, const int* pFields);
  virtual void DrawRows(CDC* pDC, const CRect& clip, const CRect& rows, int nCount,
                        const int* pFields, int nFirst, int nLast);
  virtual void DrawHeaderCell(CDC* pDC, CRect rect, int nField);
  virtual void DrawCell(CDC* pDC, const CRect& rect, int nRow, int nField);
  virtual void DrawTimeCell(CDC* pDC, const CRect& rect, int nRow, int nField);
  virtual void DrawQuoteCell(CDC* pDC, const CRect& rect, int nRow, int nField);
  virtual void DrawAskCell(CDC* pDC, const CRect& rect, int nRow, int nField);
  virtual void DrawPriceCell(CDC* pDC, const CRect& rect, int nRow, int nField);
  virtual void DrawVolumeCell(CDC* pDC, const CRect& rect, int nRow, int nField);
  virtual void DrawTotalVolumeCell(CDC* pDC, const CRect& rect, int nRow, int nField);
  virtual void DrawTextCell(CDC* pDC, const CRect& rect, int nRow, int nField);
  virtual BOOL IsTickUpdated(int nTickID);
  virtual std::vector<int> MeasureTitleWidths(BOOL* pWider);
  virtual std::vector<int> MeasureRowWidths(BOOL* pWider);
  virtual int GetVisibleRowCount(CDC* pDC);

  // ---- Other operations ----
  BOOL NeedsScrollBar(CDC* pDC);
  void GetVisibleRowRange(BOOL bScrolling, int* pFirst, int* pLast);
  // 1 symbol changed, 2 font changed, 3 data changed, 4 size changed, 5 reload.
  void UpdateScroll(int nReason);
  void DrawRegion(CDC* pDC, const CRect& rect);

  const std::vector<int>& GetRows() const { return m_rows; }
  const std::vector<int>& GetColumnWidths() const { return m_widths; }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetHeaderHeight() const { return m_nHeaderHeight; }
  CFlatScrollbar* GetScrollBar() const { return m_pScrollBar.get(); }
  const SCROLLINFO& GetScrollState() const { return m_scrollInfo; }
  BOOL HasScrollState() const { return m_bHasScrollInfo; }
  // The mark after a row's price: the entry's own text for an extra-series row, the mark texts
  // for marked trades; empty for none.
  std::string GetRowMark(int nValue);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

  // The layout of the current symbol's kind.
  int CurrentLayout();
  BOOL IsDisplayMode2();
  void PaneRedraw();
  void CalcHeights();
  void ApplyScrollColours();
  int GetMarkWidth(CDC* pDC);
  // Price colours: text and background slots; the text 39118 for no price.
  void PriceSlots(int nValue, int* pText, int* pBack);
  void DrawCellText(CDC* pDC, CRect rect, std::string text, int nTextSlot, int nBackSlot,
                    BOOL bDigits);
  int FormatParam(int nRow, int nField);
  // A volume field of trade v formatted for its cell; empty without a key.
  std::string VolumeText(int v, int nField);
  CFontRef* RowFont(int nField);

  int m_nLastRow = -1;
  std::vector<int> m_widths;
  std::unique_ptr<CFlatScrollbar> m_pScrollBar;
  std::vector<int> m_tradeIndex;
  std::vector<int> m_merged;
  std::vector<int> m_rows;
  std::set<int> m_setA;
  std::set<int> m_setB;
  CRect m_rcClient;
  CRect m_rcTitle;
  CRect m_rcTitle2;
  std::vector<int> m_reserved;
  int m_nHeaderHeight = 0;
  int m_nRowHeight = 0;
  int m_nLastUpper = FIELD_NO_VALUE;
  int m_nLastLower = FIELD_NO_VALUE;

  SCROLLINFO m_scrollInfo{};
  BOOL m_bHasScrollInfo = FALSE;
  std::string m_markA;
  std::string m_markB;
  // Left edge of each column of the last table drawn.
  std::vector<int> m_columnLefts;
};
