#pragma once
// The option board (pane type 6): the option chain of one product as a T board, the call grid
// left, the strikes (or months) in the middle and the put grid right, the series selector over
// the middle column, the underlying's and the related future's quotes in the band at the top and
// a row scroll bar at the right. Its settings are COptionModeData (mode 6).
//
// The board owns the chain (month and strike groups), the current series and three key pools:
// the product's keys, the rows' underlyings and the subscribed contracts of the visible rows.
// The grids draw from them through the operations below (GetGridRows and friends).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/FrameMgrHost.h"
#include "qo/document/ColorScheme.h"
#include "qo/optionboard/OptionGridWnd.h"
#include "qo/optionboard/OptionSeries.h"
#include "qo/optionboard/OptionSpreadGridWnd.h"
#include "qo/pane/PaneWnd.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOCustomizeComboBox.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

class CBrush;
class CColorScheme;
class COptCallPutContractWnd;
class COptionModeData;
class CQuoteFieldTable;
class CStockKey;
class CStockkeyPoolMgr;

// A horizontal scroll button of the board: an arrow drawn by the window itself over its whole
// face, a raised frame while enabled and a sunken one while pressed; a click goes to the parent
// as WM_COMMAND with BN_CLICKED. (The platform's buttons draw themselves, so this one is a plain
// window.)
class COptionArrowButton : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // 1102 and 1103 point right, 1104 and 1105 left.
  BOOL PointsRight() const;
  // The face into a device context at (0, 0) with the window's size (paint and print).
  void Draw(CDC* pDC);

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* /*pDC*/) override { return TRUE; }
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;

 private:
  bool m_Pressed = false;
};

// A small square at one end of a middle cell (ids 100 + row call side, 200 + row put side).
struct RowHotArea {
  int id = -1;
  CRect rect;
  int side = 0;  // 1 call, 0 put
};

class COptionPaneWnd : public CPaneWnd, public IClockListener {
  DECLARE_DYNCREATE(COptionPaneWnd)

 public:
  // Selectors, commands, menus, product groups
  static constexpr UINT kPaneMenuId = 9150;
  static constexpr UINT kCmdByMonth = 9151;
  static constexpr UINT kCmdByStrike = 9152;
  static constexpr UINT kCmdFirstShowType = 9153;  // to 9156, show types 1 to 4
  static constexpr UINT kCmdFitWidths = 9157;
  static constexpr UINT kCmdAddToList = 6120;
  static constexpr UINT kCmdResetSystemPage = 6121;
  static constexpr UINT kCmdExportBoard = 8034;
  static constexpr UINT kCmdExportSymbol = 8035;
  // A row's menu (100 + row call side, 200 + row put side), sent to the board itself.
  static constexpr UINT kRowMenuMessage = 1451;
  // The sheet's settings against the running ones, applied change by change; FALSE without
  // either object.
  BOOL ApplySettings(COptionModeData* pCurrent, const COptionModeData* pNew);
  void ApplyModeData(CModeData* pSettings) override;
  // The product's display name and the pane type's name.
  std::string GetTitle(int bActive) override;
  void SetShowType(int nType);
  void ApplySeriesKind();
  void ApplyDisplayFlags();
  // After applied settings (the sheet's, or the frame's through ApplyModeData): the flags, the
  // product group, the contract window, the switches, the series again in the new strike order,
  // the quote panes' pair, the layout and the title.
  void AfterSettingsApplied(COptionModeData* pSettings);
  // The middle column's and the spread strip's text widths in the current fonts.
  void RemeasureWidths();
  void StoreSeriesInSettings();
  std::string SeriesSettingText() const;
  void SetComboFonts();
  void SetComboColours();
  void FillSwitchCombos();
  void PlaceSwitchCombos();
  void PlaceArbitrageFutureCombo();
  BOOL FillProductCombo(const std::string& productId);
  void SelectProductGroup(COptionModeData* pSettings);
  void SelectProductInCombo();
  void RebuildProductList();
  void RepairGroupPath();
  void ReplaceGroupPathProduct(const std::string& productId);
  void FillArbitrageFutureCombo();
  // With arbitrage shown: the product's futures offered and the first one subscribed; else the
  // selector hidden.
  void RefreshArbitrageFuture();
  void SelectArbitrageFuture();
  std::string DeriveArbitrageFutureId() const;
  virtual CStockKey* GetArbitrageFutureKey() const;
  BOOL HasWeeklyMonths() const;
  static int FindComboText(CComboBox* pCombo, const std::string& text);
  // The spreadsheet export's texts: the fields ("1,2," and each quote field's id and a comma)
  // and the rows' symbols of the sides shown.
  std::string ExportFieldText() const;
  std::string ExportSymbolText() const;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  // Message 1451: the symbol menu of a row's contract (wParam the row's id, lParam the point).
  LRESULT OnRowMenu(WPARAM wParam, LPARAM lParam);
  CQOCustomizeComboBox& GetProductCombo() { return m_ProductCombo; }
  CQOCustomizeComboBox& GetArbitrageFutureCombo() { return m_ArbitrageFutureCombo; }
  CQOCustomizeComboBox& GetCallSwitch() { return m_CallCombo; }
  CQOCustomizeComboBox& GetPutSwitch() { return m_PutCombo; }
  const std::vector<std::string>& GetProductIds() const { return m_ProductIds; }
  const std::vector<std::string>& GetArbitrageProducts() const { return m_ArbitrageProducts; }
  const std::string& GetArbitrageFutureID() const { return m_ArbitrageFutureID; }
  int GetSeriesType() const { return m_SeriesType; }
  BOOL IsCycling() const { return m_CycleMode != 0; }
  int GetCycleSec() const { return m_CycleSec; }

 private:
  BOOL OnSelectorCommand(UINT nID, UINT nCode);
  BOOL OnBoardCmdMsg(UINT nID, int nCode, void* pExtra);
  void OnSeriesSelected();
  void OnCallSwitchSelected();
  void OnPutSwitchSelected();
  void OnSwitchSelected(BOOL bCallSwitch);
  void OnProductSelected();
  void OnArbitrageFutureSelected();
  void OnCycleButton();
  void OnArrowButton(UINT nID);
  void OnSeriesKindCommand(int nKind);
  void OnShowTypeCommand(int nType);
  void OnFitWidths();
  void OnFontCommand(UINT nID);
  void OnAddToList();
  void OnExport(BOOL bBoard);
  void SetPageModified(int nKind);
  // The page's key of a quote strip's name under the point (client coordinates), else null.
  CStockKey* HeaderLinkKeyAt(CPoint point) const;
  BOOL TrackHeaderLinkMenu(CStockKey* pKey, CPoint screen);
  // The contract a row id of the menus names (100 + row calls, 200 + row puts; transposed, the
  // rows across are the contracts: 100 + column); null for a placeholder or outside the series.
  const OptionContract* MenuRowContract(int nID) const;
  // Transposed: a right click on a grid cell gives its column's contract's menu id (100 + column
  // calls, 200 + column puts), else -1.
  int TransposedMenuRowAt(CPoint screen) const;
  void TrackPaneMenu(CPoint screen);
  // Clears the menu flags when the frame still shows these settings; a held-back redraw follows.
  void EndMenu(const CModeData* pShown);
  std::vector<std::string> m_ProductIds;         // parallel to the product combo's items
  std::vector<std::string> m_ArbitrageProducts;  // parallel to combo 1294's items
  std::string m_ArbitrageFutureID;
  int m_MenuRowID = -1;

 public:
  // ---- Control ids, timers ----
  static constexpr UINT kCallGridId = 10;
  static constexpr UINT kPutGridId = 11;
  static constexpr UINT kCycleButtonId = 1101;
  static constexpr UINT kFirstArrowId = 1102;  // to 1105
  static constexpr UINT kFirstRadioId = 1106;  // to 1109
  static constexpr UINT kSeriesComboId = 1290;
  static constexpr UINT kCallComboId = 1291;
  static constexpr UINT kPutComboId = 1292;
  static constexpr UINT kProductComboId = 1293;
  static constexpr UINT kArbitrageComboId = 1294;
  static constexpr UINT kPriceGapComboId = 1295;
  static constexpr UINT kScrollBarId = 9165;
  static constexpr UINT kCallQuotePaneId = 9140;
  static constexpr UINT kPutQuotePaneId = 9141;
  static constexpr UINT kContractWndId = 9142;
  static constexpr UINT kPagingTimer = 9160;
  static constexpr UINT kSeriesTimer = 9162;
  static constexpr int kSeriesTimerMs = 200;
  static constexpr int kProductSlotWidth = 160;
  static constexpr int kScrollWidth = 16;
  // The board's computed arbitrage columns.
  // The page-modified kind of the board's look and places.
  static constexpr int kModifiedLook = 2;
  static constexpr int kFirstArbitrageField = 1000;
  static constexpr int kLastArbitrageField = 1003;

  COptionPaneWnd();
  ~COptionPaneWnd() override;

  // ---- The pane base ----
  void SetNeedUpdate() override;
  void OnDraw(CDC* pDC) override;
  // The out value 1 when a product's underlying relation names the symbol; always answered.
  int IsRelatedSymbol(const std::string& symbol, int* pResult);
  void OnClockTick() override;

  virtual COptionModeData* GetOptionModeData() const;
  virtual std::map<std::pair<int, int>, double>& GetArbitrageMap() { return m_ArbitrageValues; }
  virtual std::string GetRelatedID() const { return m_RelatedID; }
  virtual BOOL LoadContractList(std::vector<std::string>& out, BOOL bProduct, BOOL bKeep);
  virtual void SubscribeVisibleRows(BOOL bVisibleOnly);
  virtual void SplitTBoard(const CRect& area, int nMiddleWidth, CRect& callRect, CRect& putRect);
  // By show type: the T board's split, the one side right of the middle column, or no grids.
  void SplitGridArea(const CRect& area, int nMiddleWidth, CRect& callRect, CRect& putRect);
  // The corner, call and put header rectangles over the grid row.
  void LayoutColumnHeaders(const CRect& grid);

  // ---- What the grids read ----
  BOOL GetGridRows(const COptionGridWnd* pGrid, std::vector<OptionContract*>** ppRows,
                   std::vector<OptionContract*>** ppOtherRows, CStockkeyPoolMgr** ppPool);
  CQuoteFieldTable* GetGridCalcTable(const COptionGridWnd* pGrid) const;
  BOOL GetColumnFieldID(int nIndex, int& nField) const;
  int GetFirstVisibleRow() const { return m_Series ? m_Series->firstRow : -1; }
  int GetRowCount() const;
  int GetSortState(int& nState, int& nGrid) const;
  // The first scrolled column a grid reports; the arrows and the Left key read it.
  void SetCallFirstColumn(int nColumn) { m_PutFirstCol = nColumn; }
  void SaveColumnWidths();
  // The owning frame's colour table, fetched on first use.
  virtual CColorScheme* GetColors();

  // ---- Series (loading, selection, subscription) ----
  BOOL ReloadSeries(BOOL bReload, BOOL bProduct, BOOL bRebuild, BOOL bKeepSelector,
                    BOOL bKeepModeButtons);
  void LoadUnderlyingRelations();
  void BuildContractGroups(const std::vector<std::string>& ids);
  // Appends the contracts of the products the product's extended attribute 19 ("V1") lists.
  void ListRelatedContracts(CStockKey* pProduct, std::vector<std::string>& out);
  void FillSeriesCombo();
  // The series of the settings' ActiveItem, else the default (stored back), selected.
  void SelectSeriesFromSettings();
  void SortCurrentGroup();
  void ApplySeriesSelection(BOOL bReset, BOOL bResort);
  BOOL MakeCurrentSeries();
  int FindAtTheMoneyRow();
  void CentreAtTheMoney();
  void UpdateScrollBar(BOOL bShow);
  // Advances one automatic page (timer 9160); FALSE when nothing moved.
  BOOL PageRows();
  // The product key of the settings' symbol from the product pool, or null.
  CStockKey* GetProductKey();
  // The underlying's price for the at-the-money row: field 48, else field 6; missing as
  // -2147483648.0.
  double GetSpotPrice() const;

  // ---- Layout ----
  void Relayout(BOOL bStrips);
  int MeasureLabelWidth(CDC* pDC);
  // A column's title (the title library's name; "%" after the change ratio) and its widths.
  std::string FieldTitle(int nField) const;
  int MeasureTitleWidth(CDC* pDC, int nField);
  int MeasureColumnWidth(CDC* pDC, int nField);
  BOOL GetRowCellRect(int nRow, BOOL bCallSide, BOOL bMiddle, CRect& rect) const;

  // ---- The quote band: the call and put quote panes and the contract window (9140-9142) ----
  // The windows the settings' ShowQuote and the show type ask for: missing ones created, others
  // destroyed.
  void CreateQuotePanes();
  void DestroyQuotePanes();
  // Each create destroys a window of its kind first; FALSE when the window did not come up.
  BOOL CreateCallQuotePane();
  BOOL CreatePutQuotePane();
  BOOL CreateContractWnd();
  void DestroyCallQuotePane();
  void DestroyPutQuotePane();
  void DestroyContractWnd();
  // The first call and / or put of the series to the panes and the contract window.
  void SendPairToQuotePanes(BOOL bCall, BOOL bPut);
  // After a reload: the stored pair again, a side whose contract left the product afresh.
  void ShowStoredPair();
  void SelectPairByIds(const std::string& callId, const std::string& putId);
  BOOL BelongsToProduct(const std::string& symbol) const;
  void ReloadQuotePanes();
  void ApplyQuotePaneFonts();
  void SetContractWndShowType();
  void LoadSeparator();
  void DefaultSeparator();
  // Takes the band and the separator from the content rectangle (its bottom moves up to the
  // separator) and moves the band's windows.
  virtual void LayoutQuotePanes(CRect& content);
  CWnd* GetCallQuotePane() const { return m_CallQuotePane; }
  CWnd* GetPutQuotePane() const { return m_PutQuotePane; }
  COptCallPutContractWnd* GetContractWnd() const { return m_ContractWnd; }
  const CRect& GetSeparatorRect() const { return m_SeparatorRect; }
  const CRect& GetCallBandRect() const { return m_CallBandRect; }
  const CRect& GetContractBandRect() const { return m_ContractBandRect; }
  const CRect& GetPutBandRect() const { return m_PutBandRect; }
  const CRect& GetContentRect() const { return m_ContentRect; }
  // The settings sheet (command 6115); TRUE when it was closed with OK.
  BOOL OnModeSettings();

  // ---- State, for tests ----
  const OptionMonthGroups& GetMonthGroups() const { return m_MonthGroups; }
  const OptionStrikeGroups& GetStrikeGroups() const { return m_StrikeGroups; }
  const OptionSeries* GetSeries() const { return m_Series.get(); }
  int GetVisibleRows() const { return m_VisibleRows; }
  const std::string& GetVisibleSymbols() const { return m_VisibleSymbolText; }
  const std::string& GetSpotID() const { return m_SpotID; }
  const CRect& GetMiddleRect() const { return m_MiddleRect; }
  const CRect& GetCallHeaderRect() const { return m_CallHeaderRect; }
  const CRect& GetPutHeaderRect() const { return m_PutHeaderRect; }
  const CRect& GetHeaderRect() const { return m_HeaderRect; }
  const CRect& GetSpotStripRect() const { return m_SpotStripRect; }
  const CRect& GetRelatedStripRect() const { return m_RelatedStripRect; }
  COptionGridWnd& GetCallGrid() { return m_CallGrid; }
  COptionGridWnd& GetPutGrid() { return m_PutGrid; }
  CQOCustomizeComboBox& GetSeriesCombo() { return m_SeriesCombo; }
  CFlatScrollbar& GetScrollBar() { return m_ScrollBar; }
  CQOTwoStateBtn& GetCycleButton() { return m_CycleButton; }
  BOOL IsAtmCentred() const { return m_AtmCentred; }
  const std::vector<RowHotArea>& GetCallHotAreas() const { return m_CallHotAreas; }
  const std::vector<RowHotArea>& GetPutHotAreas() const { return m_PutHotAreas; }
  // The text of a middle cell (a strike, or a month while the series is by strike).
  std::string GetMiddleText(int nRow) const;
  // The texts of the middle column's visible cells, top down: the rows' labels (empty for a row
  // without the shown side's contract in a one-sided board), or while transposed the titles of
  // the fields that run down.
  std::vector<std::string> MiddleCellTexts() const;
  // The quote strip's texts: name, price, change.
  std::string GetStripText(const std::string& symbol) const;
  // One item of a quote strip (name, price, change, change in percent): its text in the text or
  // the digit font and its colour slot (-1 the symbol's own colour); the price's marker (a letter,
  // or an arrow: 1 up, -1 down) and the change's triangle (1 up, -1 down) before its text.
  struct QuoteStripItem {
    std::string text;
    bool digits = false;
    int slot = 0;
    std::string marker;
    int markerSlot = 0;
    int arrow = 0;
    int triangle = 0;
  };
  // The items of a key's strip; bMarkers adds the status marks "*" and "#" (the underlying's).
  static std::vector<QuoteStripItem> QuoteStripItems(CStockKey* pKey, BOOL bMarkers);
  // The width the strip of a key needs, stopping at the first item past the band's right edge.
  int MeasureQuoteStrip(CDC* pDC, CStockKey* pKey);
  // A hot area's command (100 + row a call square, 200 + row a put square): the row's contract
  // to the page and its call and put as the settings' contracts.
  void OnRowCommand(UINT nID);
  // The hot squares' tips: the row's contract id and name.
  void UpdateRowTooltips();
  CToolTipCtrl& GetToolTip() { return m_ToolTip; }
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CStockKey* GetSpotKey() const;
  CStockKey* GetRelatedKey() const;
  // Subscribes the related future's read id and maps it to the related future.
  void AddRelatedReadID();
  int GetShowType() const { return m_ShowType; }
  void SetShowTypeForTest(int n) { m_ShowType = n; }
  void SetArbitrageForTest(BOOL b) { m_ShowArbitrage = b != FALSE; }

  // Input, scrolling and sorting
  // The strike area (a middle cell between its squares) under the point; stores its index.
  BOOL HitTestStrikeArea(CPoint point, CRect& rect);
  // The row hot area under the point: the call array's i-th, then the put array's.
  BOOL HitTestHotArea(CPoint point, int& nID, CRect& rect);
  // The strike of a strike area: its call and put to the quote panes and the contract window.
  void SelectStrikePair(int nIndex);
  // A header click on one side's column: descending, ascending, natural order.
  void ToggleSort(BOOL bCall, int nColumn);
  // Reorders both sides' rows by the sort field; the row count when there is nothing to do.
  virtual int SortRows();
  // Back to the series' natural order.
  virtual void UnsortRows();
  // The grids' columns from their first again, the call side of a T board against the middle.
  virtual void ResetGridScroll();
  // The column arrows 1102-1105: shown at the ends of the side headers while columns are out of
  // sight on that side, else hidden. Both grids share the arrows unless arbitrage is shown.
  virtual void PlaceArrowButtons();
  void PlaceSharedArrowButtons();
  void PlacePerGridArrowButtons();
  void ShowSideArrowButtons();
  COptionArrowButton& GetArrowButton(int nIndex) { return m_ArrowButtons[nIndex]; }
  // No sort, stored in the settings (a new series).
  void ResetSort();
  void ClearSortState();
  // A field's sort value for a row's key; INT32_MIN when missing.
  int GetSortValue(CStockKey* pKey, int nRow, int nField);
  void SetAutoFitWidths(BOOL b) {
    m_AutoFitWidths = b != FALSE;
    m_CallGrid.SetUseFitWidths(b ? 1 : 0);
    m_PutGrid.SetUseFitWidths(b ? 1 : 0);
  }
  // Which strip name lies under the point (1 the underlying's, 2 the related symbol's, else 0)
  // and its rectangle.
  int UpdateNameHover(CPoint point, CRect& rect);
  // Message 1452: the hot area's contract opens its page through the main frame.
  LRESULT OnRowLink(UINT nID);
  const std::vector<CRect>& GetMiddleHotAreas() {
    CollectMiddleHotAreas();
    return m_MiddleHotAreas;
  }
  int GetSortField() const { return m_SortColumn; }
  int GetSortSide() const { return m_SortCall; }
  int GetSortStateValue() const { return m_SortState; }
  int GetNameHover() const { return m_NameHover; }
  BOOL IsSeparatorGrabbed() const { return m_SeparatorGrabbed; }
  const CRect& GetSpotNameRect() const { return m_SpotNameRect; }
  // The board with its child windows, each at its place (the page's print and picture).
  int PrintDraw(CDC* pDC, int nScale) override;
  virtual void DrawForPrint(CDC* pDC, int nScale);
  static constexpr UINT kRowLinkMessage = 1452;
  // The hot areas' command ids: 100 + row the call squares, 200 + row the put squares.
  static constexpr UINT kFirstCallAreaId = 100;
  static constexpr UINT kFirstPutAreaId = 200;
  static constexpr UINT kEndAreaId = 300;

 protected:
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void CollectMiddleHotAreas();
  CStockKey* HotAreaKey(UINT nID) const;
  // The hovered strip name's underline and the frames of the hovered and pressed strike areas
  // and squares.
  void DrawHoverFrames(CDC* pDC);
  BOOL QuotePanesShown() const;
  // The separator's track: an inverted bar on the screen, so drawing it twice erases it.
  void DrawSeparatorTrack(const CRect& rect);
  void TrackSeparator(CPoint point);
  void EndSeparatorDrag(CPoint point);
  void OnColumnResized(int nColumn, int nWidth);
  int m_NameHover = 0;  // 0 none, 1 the underlying's name, 2 the related symbol's
  CRect m_SpotNameRect;
  CRect m_RelatedNameRect;
  std::vector<CRect> m_MiddleHotAreas;
  std::vector<int> m_MiddleHotRows;  // the visible row of each strike area
  int m_MiddleHotIndex = 0;
  CRect m_MiddleHoverRect;
  bool m_MiddleHover = false;
  CRect m_MiddlePressRect;
  bool m_MiddlePress = false;
  RowHotArea m_HotArea;
  bool m_HotHover = false;
  bool m_HotPress = false;
  BOOL m_SeparatorGrabbed = FALSE;
  bool m_SeparatorDragging = false;
  CRect m_SeparatorTrack;  // where the track is drawn now
  int m_PutFirstCol = 0;
  int m_PutLastCol = 0;
  int m_CallLastCol = 0;
  bool m_TrackingLeave = false;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* /*pDC*/) override { return TRUE; }
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The engine's answers, which a test replaces with a table.
  virtual BOOL ReadContractIDs(const std::string& productId, std::vector<std::string>& out);
  virtual BOOL ReadContractAttrText(const std::string& id, std::string& out);
  virtual BOOL ReadUnderlyingRelation(const std::string& productId, std::string& out);
  // The products whose contracts join the product's chain: extended attribute 19, "V1".
  virtual BOOL ReadLinkedProducts(CStockKey* pProduct, std::string& out);

 private:
  // Spread quotes (show type 4)
 public:
  static constexpr UINT kSpreadComboId = 1296;
  // The spread grid (child 12) and its series combo (1296), made afresh; FALSE when a window
  // did not come up. Destroying takes both.
  BOOL CreateSpreadGrid();
  void DestroySpreadGrid();
  void SetupSpreadColumns();
  void SetSpreadColumnWidths();
  // Widens each column to its widest cell text plus a wide character (not saved).
  void FitSpreadColumnWidths();
  // The rows of the current series for the spread type and the chosen gap.
  void BuildSpreadRows();
  void SubscribeSpreadRows(BOOL bVisibleOnly);
  void CalcSpreadRows(BOOL bVisibleOnly);
  void CalcSpreadRow(int nRow, BOOL bMark);
  // A contract's notice: its rows recalculated with their changes marked, and redrawn.
  void OnSpreadSymbolNotify(const std::string& id);
  void ExpireSpreadMarks();
  void ClearSpreadCells();
  void RestoreSpreadDefaults();
  void ReadSpreadType();
  void ShowSpreadType();
  void FillPriceGapCombo();
  void SetSpreadControlFont();
  // The spread strip at the right of the selector band (show type 4), else its controls hidden.
  void LayoutSpreadControls();
  void HideSpreadControls();
  void LayoutSpreadArrows();
  void DrawSpreadTitle(CDC* pDC);
  void ReserveScrollWidth(CRect& rect, BOOL bScrollBar);
  void ClearQuoteBands();
  // The width of "國" in the enlarged text font; 0 without a DC.
  int MeasureWideChar(CDC* pDC);
  // Info notices 14 and 15 refresh the calculated columns of the visible rows; 0 for others.
  int OnCalcInfoNotify(int nKind);
  void RefreshCalcFields();
  // The board's columns that show a field the option calculation fills.
  std::vector<int> CollectCalcFields() const;
  // The board's calls: the view made or taken down at a settings change, the grid placed in the
  // grid area, the visible rows subscribed, calculated and handed to the grid, the view's
  // controls' commands.
  void ApplySpreadView();
  void LayoutSpreadGrid(const CRect& area, BOOL bScrollBar);
  void RefreshSpreadRows(BOOL bVisibleOnly);
  BOOL OnSpreadCommand(UINT nID, UINT nCode);
  void OnPriceGapSelected();
  void OnSpreadSeriesSelected();
  COptionSpreadGridWnd* GetSpreadGrid() const { return m_SpreadGrid.get(); }
  CQOCustomizeComboBox* GetSpreadCombo() const { return m_SpreadCombo.get(); }
  const std::vector<SpreadRow>& GetSpreadRows() const { return m_SpreadRows; }
  int GetSpreadQuoteType() const { return m_SpreadQuoteType; }
  CQOCustomizeComboBox& GetPriceGapCombo() { return m_PriceGapCombo; }
  const CRect& GetSpreadSelectorRect() const { return m_SpreadSelectorRect; }

 protected:
  // The clock's second the change marks count in.
  virtual int SpreadClockSecond() const;

 private:
  void FillSpreadSeriesCombo();
  std::string SpreadRowsSignature() const;
  std::unique_ptr<COptionSpreadGridWnd> m_SpreadGrid;
  std::unique_ptr<CQOCustomizeComboBox> m_SpreadCombo;
  std::vector<SpreadRow> m_SpreadRows;
  std::vector<SpreadColumnDef> m_SpreadColumnDefs;
  int m_SpreadQuoteType = 1;
  CRect m_SpreadSelectorRect;
  int m_SpreadGap = 12;
  std::string m_SpreadBuiltFor;  // the series, type and gap the rows were built for
  void FreeGroups();
  void SetFirstRow(int nRow);
  void StoreScrollPos();
  void CollectRowUnderlyings();
  void SetupColumns(BOOL bResetScroll = FALSE);
  void RebuildHotAreas();
  void PlaceSelectors();
  void PlaceScrollBar();
  void UpdateVisibleRowCount();
  LRESULT OnDataNotify(int nType, const void* pRecord);
  // The option products or their futures changed (information kinds 17 and 21).
  void OnProductInfoNotice();
  // A notice of a product key: the strips laid out again, a column of field 272 redrawn.
  void OnProductKeyNotice(int nType);
  // After a notice: the trial-match notice shown or taken away when the market's phase changed.
  void ReconcileTrialMatchNotice();
  // A contract's notice: the row of its side among the visible rows redrawn when its key took it.
  BOOL OnContractNotice(int nType, const void* pRecord, const std::string& id);
  LRESULT OnSetSymbolText(const char* pszText);
  void OnSchemeChanged();
  void OnReloadData();
  // Reloads the series when shown; marks the board to reload when shown again otherwise.
  void ReloadWhenShown();

 public:
  // ---- Redraws and the trial-match notice ----
  void RedrawAll();
  void RedrawGrids();
  void RedrawQuotePanes();
  void RedrawSelectors();
  void RedrawRadioButtons();
  // The strike text of the shown side's row nearest the underlying's price; empty in a series by
  // strike (unless spreads are shown) or without a price.
  std::string NearestStrikeText() const;
  // The market is in its trial match: the contract of the row nearest the money says so.
  virtual BOOL IsTrialMatch() const;
  void DrawTrialMatchNotice(CDC* pDC);
  const CRect& GetNoticeRect() const { return m_NoticeRect; }
  // Non-zero while the page view splits a pane: notices and highlights wait meanwhile.
  virtual int GetPageSplitInfo() const;
  // The board's controls (the spread radios ask as statics): transparent, colour 21 on the
  // board's background brush.
  HBRUSH OnCtlColor(CDC* pDC, HWND hControl);

 private:
  CRect m_NoticeRect;                   // empty while no trial-match notice is shown
  std::unique_ptr<CBrush> m_BackBrush;  // colour 20, made anew at a scheme change
  // Whether a product's relation text holds the symbol; the symbol becomes the product.
  BOOL FindProductOfSymbol(std::string& symbol) const;
  void DrawMiddleColumn(CDC* pDC);
  void DrawGridHeaders(CDC* pDC);
  void DrawRowHotAreas(CDC* pDC);
  // The separator and a frame round each window of the quote band.
  void DrawQuoteBand(CDC* pDC);
  // The underlying's strip, then the related symbol's.
  virtual void DrawSpotStrip(CDC* pDC);
  virtual void DrawRelatedStrip(CDC* pDC);
  // The underlying's or the related symbol's name, price with its marker, change and change in
  // percent, each followed by 12 pixels, as far as the rectangle holds them.
  void DrawQuoteStrip(CDC* pDC, const CRect& rect, CStockKey* pKey, BOOL bMarkers);
  void LayoutSpotStrip();
  void LayoutRelatedStrip();
  BOOL IsOnActivePage() const;

  // ---- Members, in the order of the settings' use ----
  std::string m_SymbolID;
  std::string m_SpotID;
  std::string m_RelatedID;
  int m_SeriesType = 1;
  int m_CycleMode = 1;
  int m_CycleSec = 10;
  bool m_DrawQuoteStrips = true;
  std::unique_ptr<CStockkeyPoolMgr> m_ProductPool;
  std::unique_ptr<CStockkeyPoolMgr> m_CalcPool;
  std::unique_ptr<CStockkeyPoolMgr> m_ContractPool;
  int m_ContractList = 0;  // quote list handle of m_ContractPool
  std::map<std::string, std::string> m_UnderlyingRelations;
  std::map<std::string, std::string> m_RelatedReadIDs;
  std::map<std::string, std::string> m_ContractSet;
  int m_MonthIndex = -1;
  int m_StrikeIndex = -1;
  std::unique_ptr<OptionSeries> m_Series;
  int m_VisibleRows = 0;
  CRect m_HeaderRect;
  CRect m_SpotStripRect;
  CRect m_RelatedStripRect;
  CRect m_GridRect;
  CRect m_CornerHeaderRect;
  CRect m_CallHeaderRect;
  CRect m_PutHeaderRect;
  COptionArrowButton m_ArrowButtons[4];
  CFlatScrollbar m_ScrollBar;
  CQOCustomizeComboBox m_SeriesCombo;
  CQOCustomizeComboBox m_CallCombo;
  CQOCustomizeComboBox m_PutCombo;
  CQOCustomizeComboBox m_ProductCombo;
  CQOTwoStateBtn m_CycleButton;
  CToolTipCtrl m_ToolTip;
  std::vector<UINT_PTR> m_RowTools;  // the hot squares' tool ids now added
  int m_CallColCount = 0;
  int m_PutColCount = 0;
  OptionMonthGroups m_MonthGroups;
  OptionStrikeGroups m_StrikeGroups;
  bool m_InMenu = false;
  bool m_ChangedDuringMenu = false;
  std::string m_WidestLabel;
  int m_HeaderComboCount = 1;
  std::vector<RowHotArea> m_CallHotAreas;
  std::vector<RowHotArea> m_PutHotAreas;
  bool m_StrikeAscending = true;
  COptionGridWnd m_CallGrid;
  COptionGridWnd m_PutGrid;
  CRect m_MiddleRect;
  int m_GridBusy = 0;
  int m_SortCall = 1;
  int m_SortState = 0;
  int m_SortColumn = -1;
  std::vector<int> m_TitleIDs;
  int m_PagingPaused = 0;
  std::vector<std::string> m_VisibleSymbols;
  std::string m_VisibleSymbolText;
  CColorScheme* m_Colors = nullptr;  // the owning frame's, not owned
  bool m_AtmCentred = false;
  // The first row is still where centring put it (no scroll since): a new size centres again.
  bool m_AutoCentred = false;
  std::unique_ptr<CQuoteFieldTable> m_CallCalc;
  std::unique_ptr<CQuoteFieldTable> m_PutCalc;
  int m_ShowType = 1;
  bool m_ShowQuote = false;
  CRect m_FrameRect;
  CRect m_ContentRect;
  bool m_ShowArbitrage = false;
  int m_CallFirstCol = -1;
  std::map<std::pair<int, int>, double> m_ArbitrageValues;
  CQOCustomizeComboBox m_ArbitrageFutureCombo;
  bool m_Transposed = false;
  int m_LabelWidth = 0;
  CQOCustomizeComboBox m_PriceGapCombo;
  CButton m_SpreadRadios[4];
  bool m_Ready = false;
  bool m_HiddenDirty = false;  // a notice came while hidden: reload when shown
  std::vector<std::string> m_ProductSymbols;
  bool m_ClockListening = false;
  // The quote band's windows (owned: destroyed and deleted here), null when not created.
  CWnd* m_CallQuotePane = nullptr;
  CWnd* m_PutQuotePane = nullptr;
  COptCallPutContractWnd* m_ContractWnd = nullptr;
  CRect m_CallBandRect;
  CRect m_ContractBandRect;
  CRect m_PutBandRect;
  CRect m_SeparatorRect;
  double m_SeparatorRatio = 0;
  int m_SeparatorGrab = 0;       // the pointer's height over the separator's top while dragging
  int m_ColumnHeaderHeight = 0;  // the board's column-header row, from the layout

  // Columns, arbitrage fields and calculation tables
 public:
  // The field list: quote fields and every field shown (the computed ones too); bAutoFit the
  // measured widths (else the stored ones), bResetScroll both grids back to column 0.
  virtual void SetFieldList(const std::vector<int>& fields, BOOL bAutoFit, BOOL bResetScroll);
  virtual void RebuildColumns();
  void BuildColumns();
  int ColumnCount() const;
  int RowHeight();
  BOOL IsAutoFit() const { return m_AutoFitWidths; }
  const std::vector<int>& GetShownTitleIDs() const { return m_ShownTitleIDs; }
  const std::vector<int>& GetTitleIDs() const { return m_TitleIDs; }
  const std::vector<std::string>& GetColumnTitles() const { return m_ColumnTitles; }
  // The computed fields of a row again; the put grid's cells that changed redrawn at once.
  virtual BOOL UpdateArbitrageCells(int nRow, CStockKey* pKey);
  // A row's computed value times 1000; -2147483648.0 when none.
  virtual double GetArbitrageValue(int nRow, int nField);
  BOOL ComputeArbitrageField(int nRow, int nField, int nColumn, BOOL bFlash);
  double SyntheticPrice(int nField, CStockKey* pCall, CStockKey* pPut, double strike);
  void RecomputeArbitrage(BOOL bVisibleOnly);
  void RefreshArbitrageColumns();
  // The grids' part of a reload.
  void InitGrids();
  // The selectors' colours, fonts and items, and the spread strip's font.
  void ApplyLook();
  // A transposed column's label width: the text font's 0.8 wide character and "9999999" (the
  // sample itself when not transposed).
  int MeasureValueWidth(CDC* pDC, const std::string& sample);
  // The sides' calculation tables over the rows shown (or all); TRUE when a table was filled.
  BOOL RunOptionCalc(BOOL bVisibleOnly, BOOL bRebuild);
  // The grid's rows as GetGridRows gives them, with the calculation pool (the rows'
  // underlyings).
  BOOL GetGridCalcRows(const COptionGridWnd* pGrid, std::vector<OptionContract*>** ppRows,
                       std::vector<OptionContract*>** ppOtherRows, CStockkeyPoolMgr** ppPool) {
    if (!GetGridRows(pGrid, ppRows, ppOtherRows, nullptr)) return FALSE;
    if (ppPool) *ppPool = m_CalcPool.get();
    return TRUE;
  }
  CQuoteFieldTable* GetCallCalc() const { return m_CallCalc.get(); }
  CQuoteFieldTable* GetPutCalc() const { return m_PutCalc.get(); }
  CStockkeyPoolMgr* GetCalcPool() const { return m_CalcPool.get(); }
  // A key of the contract pool (a visible row's), or null.
  CStockKey* GetStockKeyForTest(const std::string& id) const;
  // A notice came while hidden: the board reloads when shown.
  BOOL IsHiddenDirty() const { return m_HiddenDirty; }
  // Ends the highlights whose time is up; the computed cells' after two ticks.
  void ExpireCellFlashes();
  // The future the computed fields and the basket trade against.
  virtual CStockKey* ArbitrageFuture() const;
  // Shown or hidden by the page: the pools let go while hidden, picked up again when shown.
  void OnShowStateChanged(int bHidden) override;
  void SetActive(BOOL bActive);

 private:
  // The pane notices of kind 3 (settings changes) this board takes.
  void OnPaneSettingNotice(const void* pRecord);
  // A group change of the option products (notice types 13 and 14).
  void OnGroupNotice(const void* pRecord);
  // A notice of the arbitrage future: every visible row's computed fields again.
  void OnArbitrageFutureNotice(const std::string& id);
  // A contract's notice into its side's calculation table.
  void UpdateCalcRow(const OptionContract& contract, CStockKey* pKey, bool bCall, int nType,
                     const void* pRecord);
  // A calculated row's intrinsic and time values from its underlying.
  void ComputeInnerTimeValues(const OptionContract& contract, std::pair<int32_t, int32_t>& values,
                              std::pair<std::string, std::string>& texts);
  std::vector<int> m_ShownTitleIDs;
  std::vector<std::string> m_ColumnTitles;
  BOOL m_AutoFitWidths = TRUE;
};
