#pragma once
// The quote list pane (pane type 4): the symbols of one symbol list as rows and the quote fields
// of one column title set as columns, kept live by the market-data hub's notices. The pane area
// is a matrix of Row x Column grid windows showing consecutive slices of one display order,
// under a caption strip (list name, group and list selectors, two links) and beside a strip of
// a vertical scroll bar and the partial-sort and paging buttons.
//
// Built so far: the data model, creation of the children, the full set-up, layout, drawing,
// sizing, destruction and the row array's insert and remove; the title's fixed and first scrolled
// columns and the column buttons' state; the binding of the list, the underlying list and the
// title, the subscription of the visible window with its spot and related key pools, data and
// pane notices, the list selector, cell cues, K-bar values and the message column; sorting,
// keys, scrolling, timers, sub-title rows, paging across the grids, the group selector and the
// display commands. Menus, editing, printing and the caption links are not available yet.

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "qo/quotelist/QuoteAlertRules.h"
#include "qo/quotelist/QuotePaneTypes.h"
#include "qo/quotelist/QuoteRowRef.h"
#include "qo/quotelist/QuoteRowSort.h"
#include "qo/marketdata/StockList.h"
#include "qo/pane/PaneWnd.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoSymbol/SymbolRecords.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOCustomizeComboBox.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/Geometry.h"

class CColorScheme;
class CListID;
class CColumnTextTracker;
class CFontRef;
class CProgressDlg;
class CQuoteFieldTable;
class CQuoteListGridWnd;
class CQuoteModeData;
class CStockKey;
class CTitleRef;
struct SymbolInfo;

// An owner-drawn arrow button that scrolls the grids' columns; it owns its bitmap.
class CColumnScrollButton : public CButton {
 public:
  ~CColumnScrollButton() override;
  // Bitmap nID of the resource library; FALSE when it has none.
  BOOL LoadBitmap(UINT nID);
  CBitmap* GetBitmap() const { return m_pBitmap.get(); }

 private:
  std::unique_ptr<CBitmap> m_pBitmap;
};

class CQuotePaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CQuotePaneWnd)

 public:
  static constexpr int kModeId = 4;
  // Control ids of the children.
  static constexpr UINT kFirstGridId = 8050;
  static constexpr UINT kCycleButtonId = 8057;
  static constexpr UINT kScrollBarId = 8058;
  static constexpr UINT kColumnLeftId = 8068;
  static constexpr UINT kColumnRightId = 8069;
  static constexpr UINT kGroupComboId = 1290;
  static constexpr UINT kListComboId = 1291;
  static constexpr UINT kPartialSortButtonId = 105000;
  // Timers.
  static constexpr UINT kTitleCycleTimer = 8061;
  static constexpr UINT kPagingTimer = 8060;
  static constexpr UINT kWidthTimer = 1;
  static constexpr UINT kBkCueTimer = 5;
  static constexpr UINT kSignalCueTimer = 6;
  static constexpr UINT kMessageTimer = 7;
  // The field id of the message column.
  static constexpr int kMessageField = 1000;

  CQuotePaneWnd();
  ~CQuotePaneWnd() override;

  // ---- Operations of the pane base ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void SetNeedUpdate() override;
  void OnDraw(CDC* pDC) override;
  // Applies quote settings and repaints.
  void ApplyModeData(CModeData* pSettings) override;
  // The focused row's symbol; 0 without list or rows, out of range or on a sub-title row.
  int GetSymbolText(std::string* pText) override;
  CStockList* GetStockList() override { return m_pStockList.get(); }
  // Adds or removes the grids' clock listeners; the grid count.
  int EnableClock(int bOn);
  int OnToolKey() { return 0; }
  // Whether the symbol is a row of the pane.
  BOOL FindTargetPane(const std::string& symbol);

  // ---- The settings sheet (QuotePaneSettings.cpp) ----
  // Command 6115 opens the sheet on a copy of the settings; OK applies the copy.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  void OnEditSettings();

  // ---- New operations ----
  CQuoteModeData* GetQuoteModeData() const;
  // The settings' list id, fetched with flag 0 whenever that one is a trading account list.
  CListID* GetModeListID(CQuoteModeData* pSettings, int nFlag);

  // ---- For the grids and the other parts of the pane ----
  int GetPageRowCount() const;
  int GetGridCount() const;
  int GetLastRow() const;
  int ClampScreenStart(int nStart, int nHeight) const;
  int GridOfFocusRow(int nHeight) const;
  int PageOfRow(int nRow, int nHeight) const;
  BOOL HasMoreRowsThanFit(int nHeight) const;
  BOOL ColumnsOverflow(int nWidth) const;
  BOOL FindSymbolRow(const std::string& symbol, int* pIndex) const;
  // The symbol's key in the row pool, else the spot pool; null for an empty text.
  virtual CStockKey* FindPoolKey(const std::string& symbol) const;
  void InvalidateGrids(BOOL bUpdateNow);
  void ShowGrids();
  void HideGrids(int n);
  void SetGridAlign(int nAlign);
  void StopGridTimers();
  void SetMenuListRow(int n) { m_nMenuListRow = n; }
  int GetMenuListRow() const { return m_nMenuListRow; }
  void ApplyGridRowSettings();
  static int CountIds(const int* pIds);
  // A copy of the focus row goes behind the focus (at the focus with bCopyOnly, or when every row
  // is a sub-title row); the rows at or behind it move one row down the list.
  void InsertRowRef(int bCopyOnly);
  // Drops element nIndex; the rows behind it move one row up the list.
  void RemoveRowRef(int nIndex, int nListRow);

  // ---- Title columns ----
  // The title's leading columns are the symbol and a name.
  BOOL HasNameColumns() const;
  // The first column that scrolls sideways: 0, 1 or 2.
  int FirstScrollColumn() const;
  void UpdateFixedColumns();
  // Whether the title (or the message column) shows the field; without it, bResetSort drops the
  // sort.
  BOOL TitleHasField(int nField, BOOL bResetSort);
  // The header's width of a title column (or of the message column after them), with room for
  // the sort mark; 0 without the text font.
  int GetHeaderWidth(int nSubRow, int nColumn);
  // The column buttons are enabled while there is something to scroll to on their side.
  void UpdateColumnButtons();
  int GetFixedColumns() const { return m_nFixedColumns; }

  // The text of one cell: the symbol id and name from the list, other fields from the key.
  void FormatCellText(int nListRow, int nField, CStockKey* pKey, std::string& text) const;

  // ---- Set-up steps ----
  void LoadPaneSettings();
  void UpdateToolButtons();
  void CreateGrids();
  // Destroys and frees the grids.
  void DestroyGrids();
  void CreateFonts();
  void SetGridCjkHeight();
  void ApplyGridSettings(BOOL bRefill);
  int GetCaptionHeight() const;
  void RecalcLayout(int cx, int cy, BOOL bResubscribe);
  // Grid area, column buttons, right-hand strip and grids only.
  void RecalcLayoutKeepScroll(int cx, int cy);
  // Rows one grid shows in a grid-area height.
  int RowsPerGrid(int nHeight) const;
  void LayoutGrids(const CRect& area);
  void PlaceScrollControls(BOOL bScroll, BOOL bOverflow, CRect& area);
  void UpdateGrid(int i);
  void DrawCaption(CDC* pDC);
  void DrawGridDividers(CDC* pDC);
  void SetComboFonts();
  void SetComboColors();
  void LoadGroupAttrs();
  // The rectangle of grid i inside the grid area.
  CRect GetGridRect(int i, const CRect& area) const;

  // ---- Binding and notices ----
  void StartCycleTimers();
  void StartCueTimers();
  BOOL BindStockList(int* pCreated, int nFlag);
  void BindTitle();
  // The display order with its sub-title rows; with bRestoreSavedOrder the saved sort order
  // when it still fits the rows (QuotePaneSort.cpp).
  void RebuildRows(BOOL bRestoreSavedOrder = TRUE);
  void SubscribeVisibleRows(int nFirst, BOOL bKeepTable);
  void GetListCaption(std::string& text) const;
  LRESULT OnDataNotify(int nType, const void* pRecord);
  // Repaints the title cells of every grid row that shows the list row.
  void RedrawListRow(int nListRow);

  // ==== Binding, key pools, cell cues and the message column ====
  // (QuotePaneBinding.cpp, QuotePanePools.cpp, QuotePaneCues.cpp, QuotePaneMessages.cpp)
  // -- Binding --
  // The list of the underlying symbols (field 159) while the title shows field 159 or 160.
  void BindUnderlyingList();
  void IndexUnderlyingList(int nReserved, bool bKeepData);
  // Ids of up to nCount rows from nFirst, each followed by a comma.
  void BuildIdsText(int nFirst, int nCount, std::string& list) const;
  // The spot ids of every row (or the current page's), comma-separated; empty on failure.
  std::string BuildSpotIdsText(bool bPageOnly) const;
  void RebuildFieldTable(int nCount, int nFirst);
  void ReloadList(bool bResetSort, bool bNotifyPage, bool bReserved);
  void ReloadAll();
  void FillListCombos();
  void PublishFocusSymbol(int nRow);
  void OnFocusChanged(bool bMarkPage, bool bCaption);
  void MarkPageModified(int nLevel);
  // The pane frame's title: the list's display name and the pane type's name.
  std::string GetTitleText() const;
  std::string GetTitle(int bActive) override;
  // Fields 159 and 160: the stock value over the summed volumes of the related symbols.
  static int ComputeUnderlyingRatio(CStockList* pList, const CStockTable& map, CStockKey* pKey,
                                    std::string& text);
  // Formats again the field-table rows that relate to the underlying list's row.
  void RefreshRowsOfUnderlying(int nUnderlyingRow);
  LRESULT OnPaneNotify(int nKind, const void* pRecord);
  LRESULT OnSyncSymbol(const std::string& symbol);
  LRESULT OnSyncList(CListID* pList, const std::string& text);
  LRESULT OnSetListID(const std::string& text);
  LRESULT OnRefreshData();
  // Messages of this area; TRUE when handled.
  BOOL OnBindingMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  CStockList* GetUnderlyingList() const { return m_pUnderlyingList; }
  const CStockTable& GetUnderlyingKeys() const { return m_underlyingKeys; }
  CQuoteFieldTable* GetFieldTable() const { return m_pFieldTable.get(); }
  BOOL IsListChanged() const { return m_bListChanged; }
  BOOL IsWidthDirty() const { return m_bWidthDirty; }
  // -- Key pools --
  enum { kRowPool = 0, kSpotPool = 1, kReadPool = 2 };
  void SubscribeRows();
  BOOL CollectSpotFields(std::vector<int>& out);
  BOOL CollectOptionFields(std::vector<int>& out);
  BOOL CollectReadFields(std::vector<int>& out);
  void RebuildSpotPool(bool bVisibleOnly);
  void ReloadSpotPrices();
  void UpdateSpotPrice(const std::string& spotId);
  // The stored spot price; the missing price (and false) without one.
  double LookupSpotPrice(const std::string& spotId, bool* pFound) const;
  BOOL IsSpotSymbol(const std::string& id) const;
  void OnSpotNotice(CStockKey* pKey, const void* pRecord);
  void RebuildReadPool(bool bVisibleOnly);
  std::string GetRelatedSymbolID(const std::string& id);
  BOOL IsReadSymbol(const std::string& id) const;
  void OnReadNotice(CStockKey* pKey, const void* pRecord);
  void OnOptionNotice(int nSubType);
  void RecalcOptionFields();
  CStockKey* FindSpotKey(const std::string& id) const;
  const std::string& GetSpotIds() const { return m_spotIds; }
  const std::string& GetReadIds() const { return m_readIds; }
  const std::map<std::string, double>& GetSpotPrices() const { return m_spotPrices; }
  const std::map<std::string, std::string>& GetReadIdMap() const { return m_readIdMap; }
  // -- Cell cues and K-bar values --
  void UpdateRowCues(int nListRow, CStockKey* pKey, CQuoteModeData* pSettings, bool bQuoteChanged);
  void SetRowBkCue(int nListRow, CStockKey* pKey);
  void SetCellCue(int nListRow, int nField, CStockKey* pKey);
  int GetCueColor(int nListRow, int nField, CStockKey* pKey, bool* pActive) const;
  void ExpireBkCues(bool bApply);
  void ExpireSignalCues(bool bApply);
  const std::map<std::pair<int, int>, CCellCue>& GetBkCueMap() const { return m_bkCueMap; }
  const std::map<std::pair<int, int>, CCellCue>& GetSignalCueMap() const { return m_signalCueMap; }
  const std::map<int, CKBarValues>& GetKBarMap() const { return m_kbarMap; }
  void RefreshKBarValues(bool bVisibleOnly);
  bool UpdateKBarValues(int nListRow, CStockKey* pKey);
  void RedrawFieldCells(int nGrid, int nVisibleRow, int nField);
  void RedrawFieldListCells(int nGrid, int nVisibleRow, const int* pFields, int nCount);
  void GetColumnsOfField(int nField, std::vector<int>& out) const;
  int GetDataRowCount() const;
  LRESULT OnRedrawRows();
  void RedrawMessageAndRows();
  void RefreshVisibleRows();
  // -- Message column --
  BOOL IsCheckedAlertSymbol(const std::string& id) const;
  void UpdateAlertMessages(CQuoteModeData* pSettings, const std::string& alertId);
  std::string BuildAlertMessage(const std::string& symbol, CQuoteModeData* pSettings,
                                const std::string& alertId, int* pValue);
  BOOL FindAlertTick(const std::string& symbol, CStockKey* pAlertKey, int* pValue);
  std::string GetAlertMarketText(const std::string& alertId, int* pMarket) const;
  static BOOL GetAlertKind(const std::string& alertId, int* pKind);
  int FormatAlertText(std::string& text, const std::string& alertId, int nMarket, int nKind,
                      double price);
  void ExpireAlertMessages();
  void ClearAlertMessages();
  // Repaints the message cell of every visible row whose symbol has a message.
  void RedrawMessageCells();
  int MeasureMessageWidth(int nField, const std::string& text, bool bDefaultFont);
  const std::map<std::string, CMessageRecord>& GetMessageMap() const { return m_messageMap; }
  // The clock of cues and messages (whole seconds).
  virtual time_t CueNow() const { return time(nullptr); }
  // An item of the list selector: a list's record (user and account lists) or a group entry's.
  using ListItem = std::variant<QOSymbolListInfo, GroupInfo>;
  const std::vector<ListItem>& GetListItems() const { return m_listItems; }

 protected:
  // The key of an id in one of the three pools; null when none.
  virtual CStockKey* PoolKey(int nPool, const std::string& id) const;
  virtual BOOL AddPoolKey(int nPool, const std::string& id);
  virtual void ClearPool(int nPool);
  // Asks the pools for fresh data of the listed ids.
  virtual void RefreshPoolData(int nPool, const std::string& ids);
  // The ticks of one alert tick list, oldest first, as the alert list's key holds them.
  virtual void ReadAlertTicks(CStockKey* pAlertKey, int nTickList,
                              std::vector<quotealert::AlertTick>& out);
  // Repaints one cell of a grid (visible row, column).
  void RedrawGridCell(int nGrid, int nVisibleRow, int nColumn);
  // Repaints the changed cells of a visible row of a grid.
  void RedrawGridChangedRow(int nGrid, int nVisibleRow);
  // The rows of the current page, from ScreenStart.
  int VisibleRowLimit() const;
  // Formats every title cell of a row again; 1 when a cell changed.
  int FormatRowFields(CStockKey* pKey, CStockKey* pSpot, CStockKey* pRelated, double price,
                      int nListRow, const void* pRecord, int nField);
  // The cell update of one changed list row (data notices).
  void UpdateChangedRow(int nListRow, const void* pRecord, int nType);
  // Records of the list groups' base attributes searched for the message colour.
  bool FindGroupDirection(const std::string& symbol, int* pDirection) const;

  std::vector<ListItem> m_listItems;

 public:
  // ---- State ----
  CTitleRef* GetTitle() const { return m_pTitle.get(); }
  CFontRef* GetTextFont() const { return m_pTextFont.get(); }
  CFontRef* GetDigitFont() const { return m_pDigitFont.get(); }
  CFontRef* GetCaptionFont() const { return m_pCaptionFont.get(); }
  CColorScheme* GetColorScheme() const { return m_pColorScheme; }
  int GetSortField() const { return m_nSortField; }
  int GetSortState() const { return m_nSortState; }
  BOOL IsInCellUpdate() const { return m_bInCellUpdate; }
  const std::vector<CQuoteRowRef>& GetRows() const { return m_rows; }
  int GetRowCount() const { return m_nRowCount; }
  int GetFocusRow() const { return m_nFocusRow; }
  void SetFocusRow(int n) { m_nFocusRow = n; }
  int GetFocusGrid() const { return m_nFocusGrid; }
  CQuoteListGridWnd* GetGrid(int i) const;
  std::vector<CQuoteListGridWnd*> GetGrids() const;
  CFlatScrollbar& GetScrollBar() { return m_scrollBar; }
  CQOTwoStateBtn& GetCycleButton() { return m_btnCycle; }
  CQOTwoStateBtn& GetPartialSortButton() { return m_btnPartialSort; }
  CColumnScrollButton& GetColumnButton(int n) { return n == 0 ? m_btnColLeft : m_btnColRight; }
  CQOCustomizeComboBox& GetGroupCombo() { return m_cbGroup; }
  CQOCustomizeComboBox& GetListCombo() { return m_cbList; }
  const CRect& GetLink1Rect() const { return m_rcLink1; }
  const CRect& GetLink2Rect() const { return m_rcLink2; }
  int GetSubTitleRows() const { return m_nSubTitleRows; }
  int GetKeyListHandle() const { return m_hKeyList; }
  const CStockTable& GetVisibleKeys() const { return m_visibleKeys; }
  int GetGroupCount() const { return m_nGroupCount; }

  // ---- Column width measuring (QuotePaneWidths.cpp) ----
  // Grid alignment 1 for every grid, then every column measured; the measuring's result.
  int FitColumnWidths(BOOL bForce);
  // Measures every column (title rows 0 to 2 and the message column) and stores the widths in
  // the settings (a larger one, or any with bForce); unless bMeasureOnly the grids take them.
  // With bMeasureOnly pFont measures every column (the print font). TRUE when one was measured.
  BOOL MeasureColumnWidths(CFontRef* pFont, int nIgnored, BOOL bMeasureOnly, BOOL bForce);
  // The width one column needs for one title row: its header and the rows on screen.
  int MeasureColumn(int nTitleRow, int nColumn, CFontRef* pFont, BOOL bMeasureOnly);
  // The width a cell of the field needs for the text (both fonts the print font with
  // bPrintFont); 0 without settings or fonts.
  int MeasureFieldWidth(int nField, const std::string& text, BOOL bPrintFont);
  // The grids draw from the pane's field table, cue maps and K-bar values.
  friend class CQuoteListGridWnd;

  // Program-wide state shared by all quote list panes.
  static std::map<std::string, int>& AlertListKinds();
  static int& SortNowFlag();
  static int& SortDialogState();

  // ---- Sorting, keys, scrolling, timers, sub-title rows, focus, paging, grid matrix and
  // display commands (QuotePaneSort.cpp, QuotePaneKeys.cpp, QuotePanePaging.cpp,
  // QuotePaneMatrix.cpp, QuotePaneCommands.cpp) ----
 public:
  // A header click (bToggle): unsorted, descending, ascending in turn; the engine first fetches
  // every row's quote, and the rows are sorted when it is done.
  void SortByField(int nField, bool bToggle);
  // Sorts the rows now by the field, in the segments between sub-title rows when partial sort is
  // on; state 0 puts them back into list order.
  void SortRowsLocally(int nField);
  // The focus back on the settings' symbol after a rebuild; the clamped screen start.
  int RestoreFocusRow();
  // The saved order, when it fits the rows and the sort column is still shown.
  BOOL ApplySavedSort();
  void RestoreSavedOrder();
  void SaveSortOrder();
  // Every row's id, each followed by a comma.
  std::string BuildIdsText() const;
  // The engine's progress of the background request (data notice 26).
  LRESULT OnBackProcStatus(const void* pRecord);
  // Message 1450 of the progress dialog: 1 finished, 2 cancelled.
  void OnBackProcAbort(WPARAM wParam);

  void BuildRowsWithSubTitles();
  void RestoreListOrder();
  void SkipSubTitleFocus(bool bDown);
  void ClampFocusRow(bool bDown);
  int FindDataRow(bool bDown) const;
  void GetFocusEdges(bool& bFirst, bool& bLast) const;
  void FocusActiveSymbol();
  bool CollectSubTitleRows(std::vector<int>& rows) const;
  void PushRowsToGrids(CQuoteModeData* pSettings);
  void ApplyPartialSort(CQuoteModeData* pSettings);
  void PageFocusAcrossGrids(bool bDown);
  void MoveFocusGrid(bool bNext);
  void RefreshOnShow();
  std::string GetMessageHeaderMark();
  void ApplyUpdateBackColor();
  static bool IsSpecialSymbol(const CStockKey* pKey);
  static bool IsAlertField(int nField);
  static std::string AppendIdText(const std::string& text, const std::string& id);
  static void AddSymbolToTable(CStockTable& table, const std::string& symbol, int nValue);

  void ScrollToFocus();
  void ScrollFocusIntoView();
  void SetFocusCell(int nRow, int nGridId);
  void MoveFocusToNextGrid(bool bNext);
  void SelectFocusInGrid();
  // Widens the columns to the longest texts seen; whether a width changed.
  BOOL GrowColumnWidths();

  void LoadGroupNames();
  BOOL FillGroupCombo();
  BOOL FindGroupIndex(int nType, const std::string& groupId, int* pIndex);
  static BOOL GroupSetsDiffer(CQuoteModeData& a, CQuoteModeData& b);
  static void SplitListText(const std::string& text, std::string& first, std::string& rest);
  BOOL FindNextGridWithRows(bool bForward, int* pGrid);
  void MoveFocusToGrid(bool bForward);
  int GetNeighbourGrid(bool bForward, int* pRow, int* pColumn);
  BOOL IsOnWarrantPage();
  // The sort text a linked pane hands over with the list-sync notice.
  void OnSortText(const std::string& text);
  void ApplySortIndexText(const std::string& text);
  BOOL SortDiffers(int nState, int nField, const std::vector<UINT>& index);
  void ApplyColumnsToGrids();
  void FitColumnWidthsToContent(CColumnTextTracker* pTracker);

  void OnColumnCount(UINT nID);
  void OnAutoFitColumns();
  void OnShowSubTitle();
  void OnPartialSortMode(UINT nID);
  void OnPartialSortButton();
  void OnCycleMode();
  void OnColumnLeft();
  void OnColumnRight();
  void OnShowTitle();
  void OnShowHeader();
  void OnShowUpDownSymbol();
  void OnShowSuttle();
  void OnFontSize(UINT nID);
  void OnMoveFocus(UINT nID);
  LRESULT OnColorSchemeChange();
  void SetShown(int nShown) override;
  // The display commands and their update rules; TRUE when one took the command.
  BOOL DispatchDisplayCommand(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

  int GetTitleCycle() const { return m_nTitleCycle; }
  int GetPrevFocusRow() const { return m_nPrevFocusRow; }
  void SetFocusGrid(int n) { m_nFocusGrid = n; }
  BOOL IsWidthsFitted() const { return m_bWidthsFitted; }
  const std::map<int, std::string>& GetGroupNames() const { return m_groupNames; }
  BOOL IsEmptyGroupSkipped() const { return m_bEmptyGroupSkipped; }
  int GetBackProcHandle() const { return m_hBackProc; }

 protected:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  // Outside services, replaceable for tests: the engine's background request over an id list
  // (its result; the handle in *pHandle) and its abort; the modal progress dialog; whether the
  // pane's frame is the active pane of its page view; marking the page modified.
  virtual int StartBackProc(const std::string& ids, int* pHandle);
  virtual void AbortBackProc(int nHandle);
  virtual void RunProgressDialog(int nTotal);
  virtual void CloseProgressDialog();
  virtual BOOL IsActivePaneFrame();
  virtual void MarkPageChanged(int nKind);

 private:
  // The grid-area height below the caption strip.
  int GridAreaHeight() const;
  int RowsPerGridNow() const;
  // The sort key of every row for the field; FALSE when the message column has no message at
  // all (the keys of the last sort stay).
  BOOL ComputeSortKeys(int nField);
  CSortKeyCache m_sortKeyCache;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // ---- Outside services, replaceable for tests ----
  // The colour table of the owning main frame; null outside one.
  virtual CColorScheme* GetFrameColorTable();
  // Whether the pane lies in the active page of its main frame (always outside a main frame).
  virtual BOOL IsInActivePage();
  // The subscription of the visible window's ids: the key list's handle (0 none).
  virtual int SubscribeKeys(const std::string& ids);
  virtual void ReleaseKeys();
  // Lets the row keys take a data notice.
  virtual void KeysDataNotify(int nType, const void* pRecord);
  // Asks the key for the new quote.
  virtual void UpdateKeyQuote(CStockKey* pKey);

  std::unique_ptr<CQuoteFieldTable> m_pFieldTable;
  std::unique_ptr<CStockList> m_pStockList;
  CStockList* m_pUnderlyingList = nullptr;  // one reference held, released on destroy
  std::unique_ptr<CTitleRef> m_pTitle;
  std::vector<CQuoteRowRef> m_rows;
  int m_nRowCount = 0;
  CStockTable m_visibleKeys;
  CStockTable m_underlyingKeys;
  int m_cxLast = 0;
  int m_cyLast = 0;
  int m_nSortField = -1;
  int m_nMenuRow = -1;
  int m_nMenuListRow = -1;
  int m_nSortState = 0;
  std::unique_ptr<CProgressDlg> m_pProgressDlg;
  int m_hBackProc = 0;
  CFlatScrollbar m_scrollBar;
  std::vector<std::unique_ptr<CQuoteListGridWnd>> m_grids;
  CQOTwoStateBtn m_btnCycle;
  CColumnScrollButton m_btnColLeft;
  CColumnScrollButton m_btnColRight;
  CToolTipCtrl m_toolTip;
  std::unique_ptr<CFontRef> m_pTextFont;
  std::unique_ptr<CFontRef> m_pDigitFont;
  std::unique_ptr<CFontRef> m_pCaptionFont;
  CColorScheme* m_pColorScheme = nullptr;  // not owned: the frame's
  int m_nFocusRow = 0;
  int m_nPrevFocusRow = 0;
  int m_nFocusGrid = 0;
  int m_nTitleCycle = 0;
  int m_bGridCapture = 0;
  int m_bKeyPaging = 0;
  int m_bMenuOpen = 0;
  int m_bWidthDirty = 1;
  int m_nFixedColumns = 2;
  int m_nLastSortField = 0;
  int m_bInCellUpdate = 0;
  int m_nWidthTick = 2;
  std::unique_ptr<CColumnTextTracker> m_pWidthTracker;
  CStockkeyPoolMgr m_keyPool;
  int m_hKeyList = 0;
  int m_nMenuColumn = -1;
  int m_nMenuGrid = -1;
  char m_bPartialSort = 1;
  char m_bShowSubTitle = 1;
  CQOTwoStateBtn m_btnPartialSort;
  int m_nSubTitleRows = 0;
  std::map<std::pair<int, int>, CCellCue> m_bkCueMap;
  std::map<std::pair<int, int>, CCellCue> m_signalCueMap;
  std::map<int, CKBarValues> m_kbarMap;
  std::map<int, std::string> m_groupNames;
  char m_bEmptyGroupSkipped = 0;
  std::map<std::string, CMessageRecord> m_messageMap;
  int m_nMessageTimerMs = 60000;
  char m_bShowMessageField = 0;
  int m_nGroupCount = 0;
  std::vector<std::unique_ptr<SymbolInfo[]>> m_ppGroupAttrs;
  std::vector<int> m_pGroupAttrCounts;
  CStockkeyPoolMgr m_spotPool;
  std::string m_spotIds;
  std::map<std::string, double> m_spotPrices;
  char m_bSpotFields = 0;
  std::vector<int> m_spotFields;
  CStockkeyPoolMgr m_readPool;
  std::string m_readIds;
  std::map<std::string, std::string> m_readIdMap;
  char m_bReadFields = 0;
  std::vector<int> m_readFields;
  char m_bListChanged = 0;
  char m_bWidthsFitted = 0;
  CQOCustomizeComboBox m_cbGroup;
  CQOCustomizeComboBox m_cbList;
  CRect m_rcLink1;
  char m_bGroupLinkHot = 0;
  CRect m_rcLink2;
  char m_bTitleLinkHot = 0;
  mutable CRect m_rcListCombo;

 private:
  void RecalcLayoutKeepScroll(int cx, int cy, BOOL bResubscribe, BOOL bFull);
};
