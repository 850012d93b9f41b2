#pragma once
// The time-and-sales pane (pane type 5): watches the trades of the symbols of one symbol list and
// shows them in the view its settings choose (the alert grid, the trade event list or the trade
// ticker). The pane owns the settings' view, the symbol list, the trade alert registration with
// the engine, the title band, the grid's vertical scroll bar and its two column-scroll buttons.

#include <map>
#include <memory>
#include <string>

#include "qo/pane/PaneWnd.h"
#include "win/Gdi.h"
#include "win/Wnd.h"
#include "win/CmdUI.h"

class CColorScheme;
class CFlatScrollbar;
class CListID;
class CStockListHolder;
class ITSGridView;
class ITSPaneView;
class ZAVEventListView;
class ZAVModeData;

// A column-scroll button of the pane: image (id - 8068) + (colour style mod 3) * 2 of bitmap
// strip 90 (16 x 9 cells; the lower row for the disabled look), stretched over the button, with a
// 3-D frame while enabled. Drawn by the window itself; a click reaches the parent as BN_CLICKED.
class CPaneArrowButton : public CWnd {
  DECLARE_DYNAMIC(CPaneArrowButton)

 public:
  static constexpr UINT kBitmapId = 90;
  static constexpr int kCellWidth = 16;
  static constexpr int kCellHeight = 9;

  CPaneArrowButton() = default;
  ~CPaneArrowButton() override = default;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // The strip of the resource library; FALSE (and an arrow drawn in its place) without it.
  BOOL LoadStrip();
  BOOL HasStrip() const { return m_strip.GetSafeHandle() != nullptr; }
  BOOL IsPressed() const { return m_bPressed; }
  // The strip cell for the colour style: (id - 8068) + (style mod 3) * 2.
  static int ImageIndex(UINT nID, int nStyle);
  // Draws the face into pDC inside rc (the pane's printing passes its own rectangle).
  void DrawFace(CDC* pDC, const CRect& rc);

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnEnable(BOOL bEnable) override { Invalidate(); }

 private:
  CColorScheme* GetColors() const;
  CBitmap m_strip;
  BOOL m_bPressed = FALSE;
};

class ZAVPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(ZAVPaneWnd)

 public:
  static constexpr int kModeId = 5;
  static constexpr UINT kScrollBarId = 9291;
  static constexpr UINT kRightButtonId = 8069;
  static constexpr UINT kLeftButtonId = 8068;
  static constexpr UINT kMenuId = 9001;
  static constexpr int kRightBand = 16;
  static constexpr int kNoField = static_cast<int>(0x80000000u);
  // The view kinds the settings choose.
  enum ViewKind { kViewNone = -1, kViewGrid = 0, kViewEvents = 1, kViewTicker = 2 };

  ZAVPaneWnd();
  ~ZAVPaneWnd() override;

  // ---- Operations of the pane base ----
  void SetNeedUpdate() override;
  void OnDraw(CDC* pDC) override;
  int PrintPane(CDC* pDC, int nScale, int nPage, RECT rect, int dx, int dy) override;
  int PrintDraw(CDC* pDC, int nScale) override;
  void ApplyModeData(CModeData* pSettings) override;
  void OnShowStateChanged(int bHidden) override {}
  std::string GetTitle(int bActive) override;
  void SetShown(int nShown) override;
  // Hands the value to the view while updates are live, lays out, repaints, marks the page.
  virtual void RefreshView(int nValue);

  // ---- What the views ask of the pane ----
  ZAVModeData* GetTSModeData() const;
  CStockListHolder* GetStockListHolder() const { return m_pHolder.get(); }
  int GetViewSuspendState() const { return m_nSuspendState; }
  void SetSelectedSymbol(const std::string& symbol) { m_strSelected = symbol; }
  const std::string& GetSelectedSymbol() const { return m_strSelected; }
  int GetRowFieldValue(int nColumn) const;
  int GetColumnFieldID(int nColumn) const;
  int GetFixedColumnCount() const;
  void ShowSymbolMenu(CPoint point, int nRow);
  void ShowSymbolMenuFor(CPoint point, int nGroup, const std::string& symbol);
  void ShowPaneMenu(CPoint point);

  // ---- State, for the frame and tests ----
  ITSPaneView* GetView() const { return m_pView; }
  ViewKind GetViewKind() const { return m_nViewKind; }
  ZAVEventListView* GetEventList() const { return m_pEvents; }
  BOOL IsReloadPending() const { return m_bReloadPending; }
  BOOL IsAlertRegistered() const { return m_bAlertRegistered; }
  const std::map<short, std::string>& GetExchangeTexts() const { return m_exchTexts; }
  const CRect& GetTitleRect() const { return m_rcTitle; }
  const CRect& GetViewRect() const { return m_rcView; }
  CFlatScrollbar* GetScrollBar() const { return m_pScrollBar.get(); }
  CPaneArrowButton* GetLeftButton() const { return m_pLeftButton.get(); }
  CPaneArrowButton* GetRightButton() const { return m_pRightButton.get(); }
  // How often the pane rebuilt its view and list.
  int GetRebuildCount() const { return m_nRebuilds; }
  // Settings change: 1 when taken (the caller repaints), 0 when nothing was taken.
  int ApplySettings(const ZAVModeData& settings);

  // The new scroll position of the grid for a scroll code from position p with v visible rows
  // and last row index m; nThumb is the position a thumb code carries.
  static int ScrollPosition(UINT nCode, int p, int v, int m, int nThumb);
  // The scroll code a wheel delta asks for: 0 unless a whole multiple of 120.
  static UINT WheelScrollCode(int nDelta);
  // The key of an exchange change notice (types 2, 35 and 36) and the symbol text of type 2.
  static short NoticeKey(int nType, const void* pRecord);
  static std::string NoticeSymbolText(const void* pRecord);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnMouseLeave() override {}
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // Message handlers.
  LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnListNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnGroupList(WPARAM wParam, LPARAM lParam);
  void OnColorChanged();

  // A new view of the kind, not yet created.
  virtual ITSPaneView* MakeView(ViewKind nKind);
  // Drops list and view, makes the view of the settings' kind, registers the list's symbols.
  void Rebuild();
  // Gives the view the suspend value (remembered); the view's previous state.
  int SuspendView(int nSuspend);
  void DropView();
  // Suspends the view, rebuilds, repaints and restores the view's state.
  void Reload();
  // Reload now when the window is visible, else when it is shown again.
  void ReloadOrDefer();
  void Layout();
  void LayoutGrid();
  void UpdateColumnButtons();
  void MarkPageModified(int nKind);
  ITSGridView* Grid() const;
  BOOL IsGridView() const;
  ZAVModeData* Settings() const { return GetTSModeData(); }
  // The larger font of the settings' text font, or null.
  CFont* TitleFont() const;
  void ComputeRects(CRect* pClient, CRect* pTitle);
  void RemoveAlert();
  void BindSettingsList();
  void SetTopRow(int nRow);
  void ApplyScrollRange();
  void InstallCommands();

  // Commands.
  void OnToggleTitle();
  void OnColumns(UINT nID);
  void OnMarquee(UINT nID);
  void OnFontSize(UINT nID);
  void OnEditSettings();
  void OnAddToList();
  void OnAddAllToGroup();
  void OnSort(UINT nID);
  void OnScrollColumns(UINT nID);
  void OnFitColumns();

 private:
  BOOL m_bReloadPending = FALSE;
  ITSPaneView* m_pView = nullptr;  // owned: DropView frees it (a window) or releases it
  std::unique_ptr<CStockListHolder> m_pHolder;
  int m_nSuspendState = 0;
  int m_nSelectedRow = -1;
  CColorScheme* m_pColors = nullptr;  // not owned: the frame's
  std::string m_strSelected;
  std::string m_strSecond;
  std::unique_ptr<CFlatScrollbar> m_pScrollBar;
  CBrush m_brBackground;
  std::map<short, std::string> m_exchTexts;
  CRect m_rcTitleButton;
  std::unique_ptr<CPaneArrowButton> m_pRightButton;
  std::unique_ptr<CPaneArrowButton> m_pLeftButton;
  BOOL m_bDestroyed = FALSE;
  BOOL m_bAlertRegistered = FALSE;

  // The concrete view behind m_pView (one of them at most); not owned.
  ViewKind m_nViewKind = kViewNone;
  ITSGridView* m_pGrid = nullptr;         // not owned
  ZAVEventListView* m_pEvents = nullptr;  // not owned
  ITSPaneView* m_pTicker = nullptr;       // not owned
  CRect m_rcTitle;
  CRect m_rcView;
  int m_nRebuilds = 0;
  win::CCommandMap m_commands;
};

// The title of a trade-view column code: strings 63856 to 63864 for codes -1 to -9, else string
// 42002 + code. 1.
int GetTSFieldTitle(int nCode, std::string* pText);
// The field id of a column code (0 symbol id, 1 name by the "NameField" setting 0 to 4, 2 time
// ... 11); the extra codes -9 to -1 stand for themselves; kNoField for any other code.
int GetTSColumnFieldID(int nCode, int nNameField);
