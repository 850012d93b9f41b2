#pragma once
// The K-line pane (pane type 10): one page area charting one symbol at one frequency. It keeps
// the K-line settings of its record, creates the chart window its chart type asks for, pools and
// subscribes the settings' symbol, feeds its chart the newest history bars and three quote bars
// of the period still trading, and lays out the inspect column, the scroll bars and the buttons
// around the chart.

#include <memory>
#include <string>
#include <vector>

#include "qo/chart/InspectWnd.h"
#include "qo/chart/KChartQuoteBars.h"
#include "qo/pane/PaneWnd.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "win/CmdUI.h"
#include "win/Geometry.h"
#include "win/Messages.h"

class CFieldCodeMap;
class CKChartCommand;
class CMenu;
class CKChartModeData;
class CKChartStyleStore;
class CStockKey;
class CStockkeyPoolMgr;
class CTABaseWnd;
class CToolMgr;
class CToolTipCtrl;

class CKChartPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CKChartPaneWnd)

 public:
  static constexpr UINT kInspectWndId = 9096;
  static constexpr UINT kScrollBarId = 8551;
  static constexpr UINT kFreqButtonId = 8558;
  static constexpr UINT kZoomOutId = 8552;
  static constexpr UINT kZoomInId = 8553;
  static constexpr UINT kZoomResetId = 8554;
  static constexpr UINT kSettingsButtonId = 8555;
  static constexpr int kButtonCount = 5;
  static constexpr int kStripSize = 16;
  static constexpr int kSplitterWidth = 2;
  static constexpr int kDefaultInspectWidth = 165;
  static constexpr UINT kFirstChartId = 100;
  static constexpr UINT_PTR kRotateTimer = 1;

  CKChartPaneWnd();
  ~CKChartPaneWnd() override;

  // ---- Services of the chart windows ----
  // The pane's K-line settings (mode id 10); null when the record holds none.
  CKChartModeData* GetModeData() const;
  // The pooled key of the settings' symbol (LoadSymbol pools it); null without settings, symbol
  // or a key the data service knows, and while the pane is hidden.
  CStockKey* GetStockKey();
  CTABaseWnd* GetChartWnd() const { return m_pChartWnd; }
  CInspectWnd* GetInspectWnd() { return &m_wndInspect; }
  // The three quote bars (oldest first); null before the first symbol load.
  QOHistData* GetQuoteBars() const { return m_pQuoteBars.get(); }
  const KChartHistBars& GetHistBars() const { return m_hist; }
  // The frequency a chart of these settings uses for the key: day without settings; day for a
  // tick frequency of chart type 4 or 6; an adjusted daily, weekly or monthly code falls back to
  // the plain one when the key has no adjusted data.
  int GetEffectiveFreq(CStockKey* pKey, CKChartModeData* pData) const;
  // History request code: with "ShowTSEKData" on and a symbol of type 1 the daily and longer
  // codes 8, 9, 10, 14, 15, 16 become 24 to 29.
  static int MapTSEKFreq(const CStockKey* pKey, int nFreq);
  // The exchange serves only end-of-day data and the effective frequency is tick or minute.
  bool IsEODRestricted() { return IsEODIntradayFreq(); }
  // The rule itself, under the name the chart window base asks by.
  virtual bool IsEODIntradayFreq();

  // The horizontal and vertical bars, set with redraw.
  void SetScrollInfo(const SCROLLINFO* pInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(SCROLLINFO* pInfo) const;
  void SetScrollPos(int nPos);
  void GetScrollRange(int* pMin, int* pMax) const;
  void SetVScrollInfo(const SCROLLINFO* pInfo);
  void SetVScrollPos(int nPos);
  BOOL GetVScrollInfo(SCROLLINFO* pInfo) const;
  CFlatScrollbar& GetHScrollBar() { return m_wndHScroll; }
  CFlatScrollbar& GetVScrollBar() { return m_wndVScroll; }
  CQOIconButton& GetButton(int i) { return m_btn[i]; }
  CToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }
  CFieldCodeMap* GetCodeMap() const { return m_pCodeMap.get(); }

  // The drawing-tool manager of the pane's main frame (the page's); null outside one.
  virtual CToolMgr* GetChartToolMgr() const;

  void ScrollBy(int nBars);
  void ToggleAreaMaximize();
  void CycleSelectedArea(bool bForward);

  // Applies a changed copy of the settings to the pane's own; true when a visible setting
  // changed.
  bool ApplySettings(CKChartModeData* pCurrent, CKChartModeData* pNew);
  // Previous (6204) or next (6205) symbol of the watch list; true when the symbol changed.
  bool StepSymbol(UINT nCommand);
  void LoadSymbol();
  // Shows the symbol; bForce also when the settings lock the symbol or it is already shown.
  // True when the symbol changed.
  bool SetSymbolText(const std::string& text, bool bForce);
  // The split record of the page view holding the pane: chart windows defer repaints while it
  // exists.
  void* GetPageSplitRecord() const;
  // Hands the link text of the key and list to the owner main frame (key action 51).
  void PostSymbolLink(CStockKey* pKey, CStockList* pList);

  // ---- Quote bars ----
  // The pane's own: its key's history record into its quote-bar buffer.
  bool AddKChartQuoteData(CStockKey* pKey, int nFrom);
  // Builds the three quote bars of pKey from its history record into pBuffer (144 bytes held by
  // the caller); the frequency is the pane's effective one. False when nothing was built.
  bool AddKChartQuoteData(CStockKey* pKey, const KChartHistBars& history, QOHistData*& pBuffer,
                          int nFrom);
  // The same for a given frequency; today is the key's (end date, else trading date).
  static bool BuildKChartQuoteData(CStockKey* pKey, const KChartHistBars& history,
                                   QOHistData* pBuffer, int nFreq, int nFrom);
  // Shifts the buffer one slot towards slot 0 and builds the current bars of the frequency.
  static void BuildQuoteBars(CStockKey* pKey, QOHistData* pBuffer, int nFreq);
  // Merges the day's quote into slot 2.
  static void AddLastPriceToBar(CStockKey* pKey, QOHistData* pBuffer, int nFreq, int nBarCount);
  static bool IsNewPeriod(int32_t lastDate, int32_t today, int nFreq) {
    return kchart::IsNewPeriod(lastDate, today, nFreq);
  }
  // The date of the current quarter, half-year or year bar.
  static void AlignPeriodDate(CStockKey* pKey, int nFreq, int32_t& date);
  static bool IsLastHistBarCurrent(CStockKey* pKey, int nFreq);

  // ---- Drawn tools ----
  // The tool-data text of the pane record, with the tool ids of pages saved in layout version
  // 105 renumbered to today's; other pages' text unchanged.
  std::string MigrateToolData(const std::string& text) const;
  static constexpr int kOldToolPageVersion = 105;
  // Every item of every section of the text with its tool id renumbered.
  static std::string RenumberOldToolIds(const std::string& text);
  static int MapOldToolId(int nToolId);

  // ---- Layout ----
  virtual bool IsInspectorShown();
  // The top frame shows the pane without its scroll strips (display mode 2).
  virtual bool IsFrameDispModeTwo();
  const CRect& GetSplitterRect() const { return m_rcSplitter; }
  int GetCurrentChartType() const { return m_nChartType; }
  // Creates the chart window of the type (keeps the analysis chart within its family); true
  // when a chart window exists afterwards.
  bool CreateChartWnd(int nType);
  // The class of the chart type, null for none.
  static CRuntimeClass* GetChartWndClass(int nType);
  void RecalcLayout(CRect rect);

  // ---- Operations of the pane base ----
  void SetNeedUpdate() override;
  void OnDraw(CDC* pDC) override;
  int PrintDraw(CDC* pDC, int nScale) override;
  void DrawForPrint(CDC* pDC, int nScale);
  void ApplyModeData(CModeData* pSettings) override;
  // ---- The settings sheet (KChartPaneSettings.cpp) ----
  // The K-line sheet opened with that kind on a working copy, taken over on OK.
  void OnEditSettings(int nOpenKind);
  void OnActivate(int bActive) override;
  int GetSymbolText(std::string* pText) override;
  CStockList* GetStockList() override { return m_pStockList.get(); }
  int WantsKeyMessage(const MSG* pMsg) override;
  int AcceptSymbol(const std::string& symbol) override;
  CWnd* GetToolHost() const override;
  // The pane type's name; with bWithSymbol and a symbol, headed by the symbol's name.
  std::string GetTitle(int bWithSymbol) override;
  void SetShown(int nShown) override;
  bool CancelToolOperation();
  bool IsReloadPending() const { return m_bReloadPending; }
  // Before the key takes a data notice the pane keeps its trade time (field 47) and day volume
  // (field 52); the chart window compares the key's fields 47 and 48 with them afterwards.
  void RememberQuote(CStockKey* pKey);
  int32_t GetRememberedQuote(int i) const { return m_nRememberedQuote[i == 0 ? 0 : 1]; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // ---- Keys, typed codes and the wheel (KChartPaneInput.cpp) ----
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  // ---- The context menu (KChartPaneMenu.cpp) ----
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;

  // Notice handlers; each returns the message result.
  LRESULT OnMVDataNotify(int nType, const char* pRecord);
  LRESULT OnSettingNotify(int nCode, const char* pRecord);
  LRESULT OnSetList(CListID* pList);
  LRESULT OnColorSchemeChanged();
  LRESULT OnReloadData();

 private:
  void RequestHistory(CStockKey* pKey, int nFreq, int nFrom);
  void RefreshStockList();
  void ApplyScrollbarColors();
  void LayoutInspectWnd(CRect& rect);
  void LayoutControls(const CRect& rect);
  CRect CalcChartRect(const CRect& rect);
  // Bottom + 16 and, with bRight, right + 16 in display mode 2: the strips fall outside.
  void ExtendForDispModeTwo(CRect& rect, bool bRight);
  void MoveChart(const CRect& rc);
  // Main-chart and sub-chart heights of the settings' frequency back to 0.
  static void ResetAreaHeights(CKChartModeData* pData);
  void SetRotateTimer();
  void NewQuoteBars();
  int SchemeStyle();
  void DrawSplitter(const CRect& rc);
  CRect ClampSplitter(int x) const;

  CInspectWnd m_wndInspect;
  CFlatScrollbar m_wndHScroll;
  CFlatScrollbar m_wndVScroll;
  CQOIconButton m_btn[kButtonCount];
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  CTABaseWnd* m_pChartWnd = nullptr;  // not owned: the chart window deletes itself
  std::unique_ptr<CStockList> m_pStockList;
  std::unique_ptr<QOHistData[]> m_pQuoteBars;
  bool m_bRotate = false;
  std::unique_ptr<CFieldCodeMap> m_pCodeMap;
  int m_nChartType = 1;
  std::unique_ptr<CStockkeyPoolMgr> m_pKeyPool;
  std::string m_strPooledSymbol;
  CRect m_rcSplitter;
  KChartHistBars m_hist;
  bool m_bReloadPending = false;
  int32_t m_nRememberedQuote[2] = {};
  bool m_bDragging = false;
  CRect m_rcDrag;

  // ---- keys, typed codes and pane commands ----
 public:
  // A typed code of the pane's code map runs its chart command; false when the map has none.
  BOOL OnPageCommand(const std::string& code) override;
  // The page's shortcut keys: Add, Subtract, F2 to F4 and F6 to F24 go through the second
  // keyboard's handling; *pResult stays 1 (the page goes on with its own keys).
  int HandleTypedKey(int nChar, int* pResult) override;
  // 9242-9250 show candles with n - 1 sub-charts, 9251 toggles the price axis coordinates, 9252
  // switches between a plain and an adjusted frequency; 0 for other ids.
  int HandlePaneCommand(int nID) override;
  // The key handling of keyboard type 0 and 1; true when the key was handled.
  bool HandleKeyLayout0(UINT nKey, UINT nRepeat, UINT nFlags);
  bool HandleKeyLayout1(UINT nKey, UINT nRepeat, UINT nFlags);
  // Keys a drawing tool of a candle chart reads as its own (Page Up, Page Down, Right and Apps;
  // A, Q, a, q only while a drag holds the mouse or Ctrl is down) become 0x5B.
  UINT MapToolKey(UINT nKey) const;
  // Replaces the current command with the new one and runs it.
  void RunCommand(std::unique_ptr<CKChartCommand> pCommand);
  CKChartCommand* GetCurrentCommand() const { return m_pCommand.get(); }

  // ---- The context menu ----
  static constexpr UINT kChartMenuId = 8600;
  static constexpr UINT kEODMenuId = 8540;
  // Builds the chart's popup for a point (screen) outside the title: menu 8600's popup with the
  // frequency items trimmed, the sub-chart positions enabled only over a sub-chart, the
  // indicator submenus filled from the catalogue and every item's state from the commands.
  // Null when the resource has no such menu.
  std::unique_ptr<CMenu> BuildChartMenu(CPoint ptScreen);
  // Runs a command chosen in one of the pane's menus: the pane's own on the pane, the others
  // through the main frame.
  void RunMenuCommand(UINT nID);

 private:
  // Fills the indicator submenus (positions 3 to 7) with the catalogue's entries the chart can
  // show, each under its command.
  void FillIndicatorMenus(CMenu* pPopup);
  // Every command item's enable and check state as the commands' update handlers set them; an
  // item without a handler is disabled unless bOwnItemsOnly (a menu that holds others' items).
  void UpdateMenuItems(CMenu* pMenu, bool bOwnItemsOnly = false);
  // The area (0 the main chart, k the k-th shown sub-chart) under a screen point; -1 outside.
  int ChartAreaAt(CPoint ptScreen);
  // The main frame's symbol menu of a key shown below a title line (screen); bCompare for the
  // compare symbol's title, which also offers a new compare symbol.
  void ShowSymbolMenu(CStockKey* pKey, const CRect& rcTitle, bool bCompare);
  // The companion program's items for a symbol of an end-of-day market.
  void AppendCompanionItems(CMenu* pMenu, CStockKey* pKey);
  std::shared_ptr<CKChartCommand> m_pCommand;

  // ---- commands ----
 public:
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  // Chart-type commands 8624-8630: any other type maps to 8625, any other command to type 1.
  static UINT ChartTypeCommand(int nType);
  static int ChartTypeOfCommand(UINT nID);
  // Family and indicator id of a sub-chart indicator command; both -1 outside the table.
  static void IndicatorOfCommand(UINT nID, int* pFamily, int* pIndicator);
  // The menu id of an indicator id; 0 when no menu item stands for it.
  static UINT CommandOfIndicator(int nIndicator);
  // Index of the n-th shown sub-chart of the frequency (n = the selected sub-chart count); the
  // last shown one when n lies outside; -1 when none is shown.
  int LastShownSubChart() const;
  int GetShownSubChartIndex() const { return m_nShownSubChart; }
  // The page view holds an active page (the frame's menus and bars act on it).
  virtual bool HasActivePage() const;

 private:
  void InstallCommands();
  void OnFontSizeCommand(UINT nID);
  void OnFreqCommand(UINT nID);
  void OnChartTypeCommand(UINT nID);
  void OnOverlayCommand(UINT nID);
  void OnSubChartIndicator(UINT nID);
  void OnZoomCommand(UINT nID);
  void OnToggleHighLow();
  // The frequency submenu of the chart menu under the frequency button.
  void OnFreqMenuButton();
  void OnAddToList();
  void OnSearchSymbol();
  // 8644: a symbol searched for becomes the compare symbol of every frequency.
  void OnSearchCompareSymbol();
  void UpdateSubChartCommand(CCmdUI* pCmdUI);
  void UpdateFreqCommand(CCmdUI* pCmdUI);
  void UpdateChartTypeCommand(CCmdUI* pCmdUI);
  void UpdateOverlayCommand(CCmdUI* pCmdUI);
  void MarkPageModified(int nLevel);

  win::CCommandMap m_commands;
  bool m_bCommandsInstalled = false;
  int m_nShownSubChart = -1;

 public:
  // ---- Chart style modes (KChartPaneStyles.cpp) ----
  // The pane's style store, made on first use.
  CKChartStyleStore* GetStyleStore();
  // Reloads the store with a copy of the settings as the base of its modes.
  void ReloadStyleStore();
  // Commands 8561 (save as a mode), 8560 (pick one) and 8562 (manage them).
  void OnSaveStyle();
  void OnPickStyle();
  void OnManageStyles();
  // Applies the store's mode of that name as picking it does; true when one was applied.
  bool ApplyStyle(const std::string& name);
  // The checked modes as commands 25600 + k in the submenu just before 8561.
  void InsertStyleItems(CMenu* pPopup);
  static constexpr UINT kFirstStyleCommand = 25600;

 private:
  void InstallStyleCommands();
  // The page is locked, or there are no settings: the style commands do nothing.
  bool StylesBlocked();
  std::unique_ptr<CKChartStyleStore> m_pStyleStore;
  // The checked modes' names behind 25600 + k of the last context menu.
  std::vector<std::string> m_styleMenuNames;
};
