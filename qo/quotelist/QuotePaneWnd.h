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
// display commands; the columns, menus, caption links, selectors, list editing and printing.

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "qo/quotelist/QuoteAlertRules.h"
#include "qo/quotelist/QuotePaneTypes.h"
#include "qo/quotelist/QuoteRowBatch.h"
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
class CMenu;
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
  // The button's image (nButtonId 8068 left, 8069 right, in the scheme's style; the disabled
  // look without frame) stretched over rect of pDC; nothing without a scheme or bitmap.
  void DrawColumnButton(CDC* pDC, const CRect& rect, UINT nButtonId, CColorScheme* pScheme) const;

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
  // The text, colour and value of a cell as the grids show it: the list's own symbol and name
  // for fields 1 and 2 (the field table's text while they have none), other fields through the
  // quote cell formatter over the field table's text of the row.
  void FormatQuoteCell(CWnd* pWnd, CDC* pDC, int nCellWidth, CStockKey* pKey, CFontRef* pFont,
                       int nField, int nListRow, std::string& text, COLORREF* pColor,
                       int* pValue) const;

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
  // The width of the widest message of the list rows on the page; 0 when none has one.
  int WidestPageMessage();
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
  // Repaints the changed cells of the visible rows that show list rows of the field table.
  void RedrawChangedListRows();
  // The rows of the current page, from ScreenStart.
  int VisibleRowLimit() const;
  // Formats every title cell of a row again; 1 when a cell changed.
  int FormatRowFields(CStockKey* pKey, CStockKey* pSpot, CStockKey* pRelated, double price,
                      int nListRow, const void* pRecord, int nField);
  // The cell update of one changed list row (data notices); carriesRatio: the notices brought
  // the ratio bar's own value.
  void UpdateChangedRow(int nListRow, bool carriesRatio);
  // The burst's end the pane posted itself.
  void OnFlushRowNotices();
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
  // Ends the burst of quote notices: the rows whose later notices waited are drawn once with
  // their newest quote. A grid calls it before it paints, so a paint never shows a row older than
  // its notices.
  void FlushRowNotices();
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
  // Whether the ids name every row of the pane once.
  BOOL IsRowOrder(const std::vector<UINT>& ids) const;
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
  // Group id (upper case) to group name.
  const std::map<std::string, std::string>& GetGroupNames() const { return m_groupNames; }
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
  // ==== Columns, menus, caption links, selectors, list editing and printing ====
  // (QuotePaneColumns.cpp, QuotePaneMenus.cpp, QuotePaneCaption.cpp, QuotePaneSelectors.cpp,
  // QuotePaneEdit.cpp, QuotePanePrint.cpp)
 public:
  static constexpr UINT kCmdRemoveColumn = 8155;
  static constexpr UINT kCmdExportAll = 8034;
  static constexpr UINT kCmdExportFocus = 8035;
  static constexpr UINT kCmdResetPage = 6121;
  static constexpr UINT kCmdResetPagePosted = 6122;
  static constexpr UINT kCmdAddTypedSymbol = 6123;
  static constexpr UINT kCmdAddSymbol = 6118;
  static constexpr UINT kCmdEditSymbol = 8008;
  static constexpr UINT kHeaderMenu = 8151;
  static constexpr UINT kPaneMenu = 8101;
  // The trading model's account notice, and the list id the page view hands to a group.
  static constexpr UINT kMsgTradeAccount = 1335;
  static constexpr WPARAM kTradeAccountChosen = static_cast<WPARAM>(-16);
  // The trading model's families of the last order (CDealMgr::nAccLastType); others are stock.
  static constexpr int kAccFamilyFutOpt = 2;
  static constexpr int kAccFamilyHK = 3;
  // A selector's choice, posted to the pane itself (wParam the selector's id): the new list may
  // replace the page and its windows, which must not happen inside the selector's own notice.
  static constexpr UINT kMsgSelectorChosen = WM_APP + 0x51;
  // The end of a burst of quote notices, posted to the pane itself (CQuoteRowBatch).
  static constexpr UINT kMsgFlushRows = WM_APP + 0x52;

  // Grid notices 8063 to 8067 (header click, capture, row click, width drag, header double
  // click); every one is passed on to the default handling too.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The column as wide as its widest sub-row header or content.
  void AutoFitColumn(int nColumn);
  void ApplyTitleChange(BOOL bResetSort);
  // current takes changed and every difference is applied; FALSE without a pane record when the
  // list changed.
  BOOL ApplyModeData(CQuoteModeData* pCurrent, const CQuoteModeData* pChanged);
  void OpenSymbolLink(CStockKey* pKey, CStockList* pList);
  static BOOL IsFirstSubRowField51(const CTitleRef* pTitle, int nColumn);
  int MarkPageModified(int nKind);
  void OnRemoveColumn();
  void OnInsertField(UINT nField);
  // Field ids are command ids only on the header menu, which the pane tracks itself, or when sent
  // straight to the pane: routed commands of the frame share their numbers.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int m_bFieldMenuOpen = 0;
  void OnExportToSheet(BOOL bAllRows);
  void OnCommand6121();

  // The grid's right click on a row's link text: the row, the screen point, the cell's field.
  struct RowMenuRecord {
    int nRow = -1;
    int x = 0;
    int y = 0;
    int nField = 0;
  };
  virtual void OnRowContextMenu(const RowMenuRecord& record);
  void EnableColumnItems(CMenu* pSubMenu);
  BOOL HitTestGrids(int x, int y);
  BOOL GetMenuGridColumn(int& nColumn);
  BOOL AppendFieldMenus(CMenu* pMenu);
  // Field list texts edited at the header-menu column.
  BOOL InsertTitleField(std::string& text, unsigned nFieldId, int nCount);
  BOOL RemoveTitleField(std::string& text, int nCount);
  int GetMenuColumn() const { return m_nMenuColumn; }
  void SetMenuColumn(int n) { m_nMenuColumn = n; }
  int GetMenuGrid() const { return m_nMenuGrid; }

  // Caption strip: the special list's caption, the group link and the title link.
  void DrawListCaptionText(CDC* pDC);
  void DrawGroupLink(CDC* pDC);
  void DrawTitleLink(CDC* pDC);
  // Whether a link's rectangle stays clear of the list selector's window.
  bool LinkClearOfListSelector(const CRect& link) const;
  BOOL IsGroupLinkHot() const { return m_bGroupLinkHot; }
  BOOL IsTitleLinkHot() const { return m_bTitleLinkHot; }

  // Selectors: the chosen group's first list, the chosen list, the trading screens' account.
  void OnGroupSelected();
  void OnListSelected();
  LRESULT OnTradeAccountSync(WPARAM wParam, LPARAM lParam);
  // A trade-account list at set-up: the account of the last order, when the trading settings
  // synchronise views by account.
  void SyncTradeAccountList();

  // Editing of a user list.
  void OnAddTypedSymbol();
  void OnAddSymbol();
  void OnEditSymbol();
  void DoAddSymbolInList(BOOL bFromSymbolBox);
  // The symbol edit dialog's operations: text is the symbol the dialog shows next, first and
  // last whether the focus is on the first and the last data row.
  void FocusPreviousSymbol(std::string& text, char& first, char& last);
  void FocusNextSymbol(std::string& text, char& first, char& last);
  void DeleteFocusSymbol(std::string& text, char& first, char& last);
  void MoveFocusSymbolUp(std::string& text, char& first, char& last);
  void MoveFocusSymbolDown(std::string& text, char& first, char& last);
  void InsertSymbolAbove(const std::string& symbol, std::string& text, char& first, char& last);
  void InsertSymbolBelow(const std::string& symbol, std::string& text, char& first, char& last);
  void ReplaceFocusSymbol(const std::string& symbol, std::string& text, char& first, char& last);
  void GetEditFocusEdges(char& first, char& last) const;

  // Printing: a picture of the pane, or the whole list as a table over printer pages.
  int PrintPane(CDC* pDC, int nScale, int nPage, RECT rect, int dx, int dy) override;
  int PrintDraw(CDC* pDC, int nScale) override;
  int PreparePrint(int nScale, int left, int top, int right, int bottom, int, int) override;
  int GetPrintScale(int* pScale) override;
  virtual void RenderToDC(CDC* pDC, int nScale);
  void PrintPage(CDC* pDC, int nScale, int nPage);
  void DrawForPrint(CDC* pDC, int nScale);
  int BeginPrinting(int nScale, int left, int top, int right, int bottom);
  BOOL GetPrintScale(int& nScale);
  void EndPrinting() {}
  int PaginateColumns(int nPageWidth, int nScale);
  void SnapshotRows();
  int GetPrintRowsPerPage() const { return m_nRowsPerPage; }
  int GetPrintRowPages() const { return m_nRowPages; }
  int GetPrintColumnPages() const { return m_nColumnPages; }
  const std::vector<unsigned>& GetPrintWidths() const { return m_printWidths; }
  const std::vector<unsigned>& GetPageColumnStarts() const { return m_pageColumnStarts; }
  const std::vector<int>& GetPrintFields() const { return m_printFields; }
  COLORREF GetPrintColorA() const { return m_printColorA; }
  COLORREF GetPrintColorB() const { return m_printColorB; }
  // The snapshot's texts of a list row; null when it has none.
  const std::vector<std::string>* GetPrintRowTexts(int nListRow) const;

 protected:
  BOOL OnColumnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnColumnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  void DrawColumnButtons(CDC* pDC, int nScale, const CPoint& origin);
  void SelectPrintColors(CDC* pDC);
  void CollectPrintFields();
  void LoadAllQuotesForPrint();
  void SnapshotRow(CStockList* pList, CStockKey* pKey, CDC* pDC, int nListRow);
  void CachePrintValues(int nField, CStockKey* pKey, int nListRow, int nValue);
  void PrintHeaderRow(CDC* pDC, int nFirst, int nEnd, CRect rect);
  void PrintSubTitleRow(CDC* pDC, int nRow, CRect rect);
  void PrintCell(CDC* pDC, int nRow, int nColumn, CRect rect);
  void PrintChangeCell(CDC* pDC, CRect rect, int nValue, const std::string& text);
  // The edit dialog's moves and inserts, one direction or side picked by the flag.
  void MoveFocusSymbol(bool bUp, std::string& text, char& first, char& last);
  void InsertSymbolBeside(const std::string& symbol, bool bAbove, std::string& text, char& first,
                          char& last);
  // The insert and the grids after it: the focus grid follows the focus row.
  void FollowInsertedRow(int nKind);
  void ScrollFocusRowIntoView();
  BOOL InsertAtFocus(const std::string& symbol, BOOL bBefore);
  // The symbol is already a row: the focus goes there with message 35074.
  BOOL FocusExistingSymbol(const std::string& symbol);

  // ---- Outside services, replaceable for tests ----
  virtual BOOL ExportQuotesToSheet(const std::string& name, const std::string& ids,
                                   const std::string& fields);
  // QOVCall("", -1, command, ""): 39 symbol lists changed, 5 title sets changed.
  virtual void AnnounceChange(int nCommand);
  virtual std::string ReadSymbolBoxText();
  virtual BOOL ResolveSymbolBoxText(const std::string& text, std::string& id);
  virtual BOOL RunSymbolAddUI(const std::string& symbol);
  virtual BOOL RunGroupListUI(CListID* pList);
  virtual BOOL RunTitleEditUI(const std::string& id);
  virtual INT_PTR RunEditSymbolDialog(const std::string& text, char first, char last);
  // The message box of a text id, as the program shows it.
  virtual int AskUser(UINT nStringId, UINT nFlags);
  // Message 1538 with the list id to the page view, and the mode to the main frame.
  virtual void SendListToPageView(CListID& id);

  CPoint m_ptMenu;  // screen point of the last context menu
  // Print state, reset when printing begins.
  int m_nPrintRows = 0;
  int m_nRowsPerPage = 0;
  int m_nRowPages = 1;
  int m_nColumnPages = 1;
  std::vector<unsigned> m_printWidths;
  std::vector<unsigned> m_pageColumnStarts;
  std::vector<int> m_printFields;
  std::map<int, std::vector<std::string>> m_printRows;
  // A row's own values (48, 78) and its spot's (268, 269) apart: a title may show both.
  std::map<int, std::vector<int>> m_printRangeCache;      // field 48
  std::map<int, std::vector<int>> m_printSpotRangeCache;  // field 268
  std::map<int, std::vector<int>> m_printField103Cache;
  std::map<int, int> m_printField80Cache;
  std::map<int, int> m_printChangeCache;      // field 78
  std::map<int, int> m_printSpotChangeCache;  // field 269
  std::map<int, double> m_printField160Cache;
  std::map<int, int> m_printField161Cache;
  std::map<int, std::string> m_printField159Texts;
  COLORREF m_printColorA = 0;
  COLORREF m_printColorB = 0;
  CFontRef* m_pPrintFont = nullptr;  // not owned: the font cache's
  // ==== end of columns, menus, caption links, selectors, list editing and printing ====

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
  CQuoteRowBatch m_rowBatch;
  int m_bRowFlushPosted = 0;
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
  std::map<std::string, std::string> m_groupNames;  // upper-case group id to name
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
