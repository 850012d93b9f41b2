#pragma once
// The bid/ask pane (pane type 7): the order-book statistics of one market symbol ("TSE.TW",
// "OTC.TW") over the trading day. The pane owns the symbol key and the table of time rows built
// from the key's statistics tick lists; its only child, the bid/ask split window, shows them as a
// chart and a table, which read the rows back through IBidAskDataSource.
//
// Rows: column 0 the time (seconds of the day), 1-3 bid orders, ask orders and trades, 5-7 the
// matching volumes (with "UpDownLimit" off the orders entered at the limit prices are taken
// out), 9-11 the ratios 1/5, 2/6, 3/7 x 10000; 4, 8 and 12 stay missing. Rows are placed by the
// frequency: one per minute (101), per five minutes (105) or per new time (115).

#include <memory>
#include <string>
#include <vector>

#include "qo/pane/PaneWnd.h"
#include "qo/bidask/BidAskDataSource.h"
#include "win/CmdUI.h"

class CBidAskChart;
class CBidAskModeData;
class CBidAskQuoteTable;
class CBidAskSplitWnd;
class CFieldCodeMap;
class CStockkeyPoolMgr;

class CBidAskPaneWnd : public CPaneWnd, public IBidAskDataSource {
  DECLARE_DYNCREATE(CBidAskPaneWnd)

 public:
  static constexpr UINT kSplitId = 1;
  static constexpr UINT kMenuId = 8501;
  static constexpr int kSeriesCount = 5;
  // The tick list that stands in when the selected series have no records.
  static constexpr int kFallbackTickID = 2;

  // ---- Commands ----
  static constexpr UINT kCmdShowTitle = 7502;
  static constexpr UINT kCmdFontLarger = 6105;
  static constexpr UINT kCmdFontSmaller = 6106;
  static constexpr UINT kCmdFontDefault = 6107;
  static constexpr UINT kCmdFreqMinute = 8512;
  static constexpr UINT kCmdFreqFiveMinutes = 8513;
  static constexpr UINT kCmdFreqTick = 8514;
  static constexpr UINT kCmdFirstChartType = 8515;  // 8514 + "Type"
  static constexpr UINT kCmdLastChartType = 8524;
  static constexpr UINT kCmdSettings = 6115;
  static constexpr UINT kCmdFrameRequest = 6121;
  static constexpr UINT kCmdFrameAnswer = 6122;

  CBidAskPaneWnd();
  ~CBidAskPaneWnd() override;

  // ---- What the split window's children read ----
  int GetCellValue(int nRow, int nCol) const override;
  int GetRowCount() const override;
  CStockKey* GetStockKey() const override { return m_pKey; }
  BOOL IsSeriesSelected(int n) const override;
  int SeriesToTickID(int n) const override;
  int GetSeriesValue(int nTickIndex, int nField, int nSecondField, BOOL bPlain) const override;
  void ClearRows() override { m_rows.clear(); }
  BOOL IsDialogOpen() const override { return m_bDialogOpen; }
  CRuntimeClass** GetChildClassList(int nIndex) const override;

  // ---- Operations of the pane base ----
  void SetNeedUpdate() override;
  void OnDraw(CDC* pDC) override;
  int PrintPane(CDC* pDC, int nScale, int nPage, RECT rect, int dx, int dy) override;
  int PrintDraw(CDC* pDC, int nScale) override;
  void ApplyModeData(CModeData* pSettings) override;
  void OnActivate(int bActive) override;
  int WantsKeyMessage(const MSG* pMsg) override;
  CWnd* GetToolHost() const override;
  void OnShowStateChanged(int bHidden) override;
  int HandlePageCommand(int nCommand) override;
  std::string GetTitle(int bActive) override;
  void SetShown(int nShown) override;
  // Places the split window under the title band again, lets its panes recompute, repaints.
  virtual void RelayoutSplit();

  // ---- The rules on their own ----
  // "DataType" into series numbers: each digit other than 0 selects the series of its place
  // (the last digit series 4 ... the fifth from the right series 0), rightmost first; 0 (and a
  // value that selects nothing) gives series 0 alone.
  static std::vector<int> DecodeSeries(int nDataType);
  // Series to the key's tick list: 1 -> 35, 2 -> 36, 3 -> 37, 4 -> 34, others 33.
  static int SeriesTickID(int n);
  // Whether a row time (seconds of the day) closes a bar of the frequency: whole minutes for
  // 101, whole minutes of a multiple of five for 105.
  static BOOL IsBarBoundary(int nTime, int nFreq);
  // a x 10000 / b rounded half up; 0 when b is 0 or a value is missing.
  static int Ratio(int a, int b);
  // The title format of the symbol and frequency (string ids 40213 to 40221).
  static UINT GetTitleFormatId(const std::string& symbol, int nFreq);

  // ---- State, for the split window and tests ----
  CBidAskModeData* GetSettings() const;
  CBidAskSplitWnd* GetSplitWnd() const { return m_pSplit.get(); }
  CBidAskChart* GetChart() const;
  CBidAskQuoteTable* GetTable() const;
  const std::vector<int>& GetSeries() const { return m_series; }
  BOOL IsFallback() const { return m_bFallback; }
  BOOL IsReloadPending() const { return m_bReloadPending; }
  const std::vector<std::vector<int>>& GetRows() const { return m_rows; }
  CFieldCodeMap* GetFieldCodeMap() const { return m_pFieldCodeMap.get(); }
  int GetTitleHeight() const;
  std::string GetTitleText() const;

  // Series from the settings' "DataType".
  void SelectSeries();
  // The settings' symbol into the pool: quote and the selected tick lists read.
  void LoadKey();
  void DropKey();
  void RebuildRows();
  // The newest record as a row (new records of notice types 4 and 5).
  void AddNewestTick();
  // Whether a data notice concerns the pane's symbol and, for tick notices, a selected series.
  BOOL IsPaneNotice(int nType, const void* pRecord) const;
  // Takes over new settings; 1.
  int ApplySettings(CBidAskModeData* pNew);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  // ---- The key's data (a test puts its own records here) ----
  // Adds the symbol to the pool and gives its key; null when the symbol cannot be added.
  virtual CStockKey* AddKeyToPool(const std::string& symbol);
  virtual void ClearPool();
  // Reads the key's quote and the tick lists the pane follows.
  virtual void UpdateKeyData(BOOL bOnlyChanged);
  virtual int GetTickCount(int nTickID) const;
  virtual int GetTickValue(int nTickID, int nIndex, int nField) const;
  // The key's answer to a data notice: non-zero when it concerns the key.
  virtual int KeyDataNotify(int nType, const void* pRecord);

 private:
  void InstallCommands();
  // The tick list of a series as the rows read it: tick list 2 while falling back.
  int RowTickID(int n) const;
  BOOL IsFallbackMode() const;
  // The smallest record count of the selected series' tick lists.
  int SmallestTickCount(BOOL bRaw) const;
  // The row of tick index i; FALSE when the record has no time.
  BOOL BuildRow(int nIndex, std::vector<int>& row) const;
  void PlaceRow(int nIndex, std::vector<int> row);
  LRESULT OnDataNotice(int nType, const void* pRecord);
  void OnSymbolNotice(const char* pszSymbol);
  void LayoutSplit();
  void PlaceSplit();
  void MarkPageModified(int nLevel);
  void RearrangePanes(int bOldChart, int bOldTable);
  void DrawPaneInto(CDC* pDC, int nScale);
  BOOL IsToolOnChart(CBidAskChart* pChart) const;

  // ---- Commands ----
  void OnToggleTitle();
  void OnFontCommand(UINT nID);
  void OnFreqCommand(int nFreq);
  void OnChartTypeCommand(UINT nID);
  void OnSettingsSheet();
  void OnReload();

  BOOL m_bReloadPending = FALSE;
  std::unique_ptr<CStockkeyPoolMgr> m_pPool;
  CStockKey* m_pKey = nullptr;  // not owned
  BOOL m_bHasKey = FALSE;
  BOOL m_bDialogOpen = FALSE;
  int m_showCol[12] = {};
  std::unique_ptr<CBidAskSplitWnd> m_pSplit;
  std::unique_ptr<CFieldCodeMap> m_pFieldCodeMap;
  int m_nDataType = 0;
  std::vector<int> m_series{0};
  std::vector<std::vector<int>> m_rows;
  BOOL m_bFallback = FALSE;
  win::CCommandMap m_commands;
};
