#pragma once
// The bid/ask detail table child of the tick pane ("CTickBATableWnd"): the order book of the
// pane's symbol in the form its symbol type asks for. Stocks show the five best levels and, below
// them, the day's price-volume lists of both sides (tick list 3), with volume bars when there is
// room; futures and index symbols their order statistics; emerging stocks and posted quotes the
// dealer quote cards of tick list 9, Hong Kong stocks the broker queue; types without a detail
// table a notice.
// The window holds no symbol: it reads the pane's key on every paint and keeps only the
// price-volume lists it built from the key's list, their totals and the list's scroll bar.
//
// Painting and the tables are in TickBATablePaint.cpp, the dealer boards and the broker queue in
// TickBADealerPaint.cpp, the pure arithmetic in TickBATableCells.h and TickBADealer.h.

#include <memory>
#include <string>
#include <vector>

#include "qo/tick/BAPriceLevel.h"
#include "qo/tick/TickBADealer.h"
#include "qo/tick/TickChildWnd.h"
#include "win/Geometry.h"

class CBrush;
class CButton;
class CDC;
class CFlatScrollbar;
class CQOTwoStateBtn;
class CStockKey;

class CTickBATableWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickBATableWnd)

 public:
  static constexpr UINT kScrollBarId = 7609;
  static constexpr UINT kNoUpDownId = 1101;
  static constexpr UINT kUpDownId = 1102;
  static constexpr UINT kFirstSourceId = 1103;
  static constexpr int kSourceCount = 4;
  static constexpr int kScrollReserve = 18;

  CTickBATableWnd();
  ~CTickBATableWnd() override;

  // ---- Rules by symbol type ----
  // Types 1, 12, 27 and 16 of the Hong Kong queue's sub types.
  static BOOL HasScrollableListOf(int nSymbolType, int nSubType);
  static BOOL IsQueueSubType(int nSubType);
  static BOOL IsDealerType(int nSymbolType) { return nSymbolType == 12 || nSymbolType == 27; }
  // The tick lists a symbol type reads (Hong Kong queue lists come from the key).
  static std::vector<int> TickSeriesOf(int nSymbolType, int nSubType);
  // Field 97 of the match statistics window, in units of 10000.
  static std::string FormatScaledAmount(int nValue);
  // The statistics value of fields 117 to 119: volume / count, 0 when both are 0.
  static int StatsAverage(int nCount, int nVolume);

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
  BOOL IsAvailable();

  // ---- Lists and state ----
  BOOL HasScrollableList();
  void ResetTables();
  std::vector<int> GetTickSeriesList();
  // Both sides' price levels from tick list 3, sorted by price; FALSE without a key or memory.
  BOOL BuildPriceVolumeLists();
  const CBAPriceLevelArray& GetLeftList() const { return m_leftList; }
  const CBAPriceLevelArray& GetRightList() const { return m_rightList; }
  int GetLeftListTotal() const { return m_nLeftListTotal; }
  int GetRightListTotal() const { return m_nRightListTotal; }
  BOOL IsScrollBarActive() const { return m_bScrollBarActive; }
  CFlatScrollbar* GetScrollBar() const { return m_pScrollBar.get(); }
  int GetStatsSource() const { return m_nStatsSource; }
  BOOL GetNoUpDown() const { return m_bNoUpDown; }

  // ---- Dealer quotes and the broker queue (TickBADealerPaint.cpp) ----
  BOOL BuildDealerQuotes();
  BOOL BuildBrokerQueue();
  void RegisterInfoData(CStockKey* pKey);
  void DrawDealerTable(CDC* pDC, CRect table, BOOL bHeaderLine);
  void DrawPostedQuoteBoard(CDC* pDC, CRect table);
  void DrawQueueTable(CDC* pDC, CRect table);
  // The sums of the volumes of the used quotes of each side.
  void SumDealerVolumes(double* pLeft, double* pRight) const;
  int GetLeftDealerCount() const { return m_nLeftDealerCount; }
  int GetRightDealerCount() const { return m_nRightDealerCount; }
  const DealerQuote& GetLeftDealer(int i) const { return m_leftDealers[i]; }
  const DealerQuote& GetRightDealer(int i) const { return m_rightDealers[i]; }
  const BrokerQueueData& GetQueueData() const { return m_queueData; }
  const std::vector<UINT>& GetQueueRows() const { return m_queueRows; }
  const std::vector<UINT>& GetLeftQueueRows() const { return m_leftQueueRows; }
  const std::vector<UINT>& GetRightQueueRows() const { return m_rightQueueRows; }
  const std::vector<int>& GetTradeSplit() const { return m_tradeSplit; }

  // ---- Notices ----
  BOOL MatchNotice(int nType, const void* pRecord, int nSeries);
  BOOL MatchStatsNotice(int nType, const void* pRecord);
  BOOL IsOwnListNotice(int nType, const void* pRecord);
  BOOL IsOwnQuoteNotice(int nType, const void* pRecord);
  void HandleSeriesNotice(int nType, const void* pRecord, BOOL bText);

  // ---- Scrolling ----
  CRect GetListRect(CDC* pDC, BOOL bSkipLevels, BOOL bReserve);
  CRect GetScrollBarRect(const CRect& area);
  void UpdateScrollBar(int nReason);

  // ---- Cells (TickBATablePaint.cpp) ----
  void DrawLabelCell(CDC* pDC, CRect cell, const CRect& table, int nLabelId, int nAlign,
                     BOOL bVariant, BOOL bSecondBlock);
  void DrawValueCell(CDC* pDC, CRect cell, const CRect& table, int nField, int nAlign, BOOL bStats,
                     BOOL bFirstRecord, BOOL bListTotals, int nBlock);
  // The text and value of a value cell as DrawValueCell shows them.
  int GetValueText(int nField, BOOL bStats, BOOL bFirstRecord, BOOL bListTotals, int nBlock,
                   std::string* pText);
  // The formatted total of field 106 or 107 (the list's total with bListTotals), without the
  // parentheses its cell adds.
  int SideTotalText(int nField, BOOL bListTotals, std::string* pText);
  void FitCellText(CDC* pDC, std::string* pText, const CRect& cell, BOOL bNumeric);
  // Right-aligns (nAlign 2) a text that fits, keeps the cell inside the table and cuts the text
  // to what is left: the one placing rule of every cell of these tables.
  void PlaceCellText(CDC* pDC, CRect* pCell, const CRect& table, int nAlign, BOOL bNumeric,
                     std::string* pText);

  // ---- Tables (TickBATablePaint.cpp) ----
  void DrawTable(CDC* pDC, const CRect& table, BOOL bIntoDC);
  void DrawStockTable(CDC* pDC, CRect table);
  void DrawStockListTable(CDC* pDC, CRect table);
  void DrawLevelsWithBars(CDC* pDC, CRect table, int nLevels);
  void MeasureLevelColumns(CDC* pDC, int nLevels);
  void MeasureListColumns(CDC* pDC);
  int GetMaxLevelVolume();
  int GetMaxListVolume() const;
  int GetListVolume(int nRow, int nSide) const;
  void DrawNoDetailNotice(CDC* pDC, const CRect& table, UINT nTextId);

  // ---- Order statistics (TickBATablePaint.cpp) ----
  int GetStatsValue(int nField, std::string* pText, BOOL bFirst);
  int GetDualStatsValue(int nField, std::string* pText, int nBlock);
  // A statistics value's text; the match statistics window shows field 97 in units of 10000.
  std::string StatsText(int nField, int nValue) const;
  void DrawStatsBand(CDC* pDC);
  void DrawStatsTitle(CDC* pDC);
  void DrawStatsTable(CDC* pDC, CRect table);
  void DrawStatsTableAll(CDC* pDC, CRect table);
  void DrawIndexStats(CDC* pDC, CRect table, BOOL bFourColumns);
  void LayoutStatsControls();
  const CRect& GetStatsTitleRect() const { return m_rcStatsTitle; }

  const int* GetColumnWidths() const { return m_colWidth; }
  const int* GetWideColumnWidths() const { return m_wideColWidth; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // The hidden scroll bar and the control-colour brush every table of this family starts with.
  BOOL CreateTableBase();
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // Invalidates, or leaves the repaint to the pane while its page defers updates.
  void RequestRedraw();
  void LoadStatsSettings();
  void ApplyButtonFont();
  void UpdateSourceButtons();
  void OnNoUpDownClicked();
  void OnStatsSourceCommand(int nSource);
  void ReloadSeries(CStockKey* pKey);
  void RebuildByType(CStockKey* pKey);
  // The rows of the list area and the list's length, by symbol type.
  void ListRows(CDC* pDC, const CRect& area, int* pVisible, int* pTotal);
  // Applies the scroll-bar reserve of the list tables to a table's right edge.
  void ApplyScrollReserve(CRect* pTable);
  int RowHeightTall(CDC* pDC);
  // The price-volume list's rows shown in rc under its header row, as the scroll bar stands;
  // FALSE when none is.
  BOOL ShownListRows(const CRect& rc, int nHeader, int nRowHeight, int* pFirst, int* pLast);
  int RowHeightDigit(CDC* pDC);
  int TextWidth(CDC* pDC, int nFont, const std::string& text);

  int DrawLevels(CDC* pDC, const CRect& rc, int nGap, int nUniform, int nLevels);
  int DrawLevelsWide(CDC* pDC, const CRect& rc, int nGap, int nBarMax, int nLevels);
  void DrawPriceVolumeList(CDC* pDC, const CRect& rc, int nGap, int nUniform);
  void DrawPriceVolumeListWide(CDC* pDC, const CRect& rc, int nGap, int nBarMax);
  void DrawListCell(CDC* pDC, CRect cell, const CRect& table, int nField, int nRow, int nSide);
  void DrawBar(CDC* pDC, CRect cell, int nBarMax, int nValue, BOOL bLeft);
  // Column rectangles of one row from the widths, the gap and the table.
  std::vector<CRect> ColumnRects(const CRect& table, int top, int height, const int* widths,
                                 int nCount, int nGap, int nUniform, const int* gapsAfter);
  void LayoutStatsColumns(CDC* pDC, BOOL bIndex, BOOL bFiveColumns);
  // The trade split of the emerging stock's header line: the day's inner and outer volume and
  // those of the last 16 minutes, from the base window's minute records of the trades.
  void FillTradeSplit(CStockKey* pKey);
  void BucketTradeTicks(CStockKey* pKey, int nFrom, int nTo);
  void ResetTradeBuckets();
  void MeasureQuoteColumns(CDC* pDC);
  void DrawBestQuoteRow(CDC* pDC, const CRect& table, int top);
  void DrawDealerHeaderLine(CDC* pDC, const CRect& rc);
  void DrawDealerQuotes(CDC* pDC, const CRect& area);
  void DrawDealerCard(CDC* pDC, const CRect& card, const DealerQuote& quote, int nSide, int nIndex);
  void MeasurePostedHeader(CDC* pDC);
  void DrawPostedHeader(CDC* pDC, const CRect& rc);
  void DrawPostedCards(CDC* pDC, const CRect& area);
  void DrawQueueHeader(CDC* pDC, const CRect& rc);
  void DrawBrokerQueue(CDC* pDC, const CRect& area);
  void DrawQueueRowFrame(CDC* pDC, const CRect& cell, int nLevel, int nSide, int r);
  void DrawQueuePriceCell(CDC* pDC, const CRect& cell, int nLevel, int nSide);
  int ScrollTop() const;
  // The text drawn in a font into a rect with the flags, in a colour slot.
  void DrawSlotText(CDC* pDC, int nFont, const std::string& text, CRect rc, UINT nFlags, int nSlot);
  // A value cell's field text with "+" before a positive value where the table shows it.
  std::string MeasuredValueText(int nField, BOOL bStats, BOOL bFirst, int nBlock);

  int m_colWidth[5] = {};
  int m_wideColWidth[6] = {};
  int m_nLeftListTotal = 0;
  int m_nRightListTotal = 0;
  CBAPriceLevelArray m_leftList;   // bid levels, read from the last entry down
  CBAPriceLevelArray m_rightList;  // ask levels, read from entry 0 up
  int m_postedHeaderWidth[6] = {};
  DealerQuote m_leftDealers[ba_dealer::kMaxDealers];
  DealerQuote m_rightDealers[ba_dealer::kMaxDealers];
  BrokerQueueData m_queueData;
  int m_nLeftDealerCount = 0;
  int m_nRightDealerCount = 0;
  std::vector<UINT> m_leftQueueRows;
  std::vector<UINT> m_rightQueueRows;
  std::vector<UINT> m_queueRows;
  std::vector<int> m_tradeSplit;
  std::unique_ptr<CFlatScrollbar> m_pScrollBar;
  BOOL m_bScrollBarActive = FALSE;
  std::unique_ptr<CButton> m_pNoUpDownButton;
  std::unique_ptr<CButton> m_pUpDownButton;
  std::unique_ptr<CQOTwoStateBtn> m_pSourceButtons[kSourceCount];
  int m_nWindowKind = 1;
  int m_nStatsSource = 1;
  BOOL m_bNoUpDown = FALSE;
  CRect m_rcStatsTitle;
  CRect m_rcStatsBand;
  std::unique_ptr<CBrush> m_pCtlColorBrush;
  int m_nLastLimitUp;
  int m_nLastLimitDown;
};
