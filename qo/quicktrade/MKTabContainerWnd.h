#pragma once
// CMKTabContainerWnd: the tick child window of the mini quote windows that holds up to four
// tick child windows made from run-time classes, one at a time behind a tab strip (layout 1)
// or the first one above the selected other (layout 2). Its children ask their parent for the
// symbol key, settings and drawing buffer as they ask a tick pane; the container answers
// (ITickPaneHost) by asking the nearest tick pane or mini quote strip above it, and passes the
// notices it gets on to the children it shows.

#include <memory>

#include "qo/pane/OwnerDrawTabCtrl.h"
#include "qo/quicktrade/MiniQuoteLayout.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickPaneHost.h"

struct CRuntimeClass;
class CMiniTradeQuoteWnd;

class CMKTabContainerWnd : public CTickChildWnd, public ITickPaneHost {
  DECLARE_DYNCREATE(CMKTabContainerWnd)

 public:
  static constexpr UINT kTabCtrlId = 9115;
  static constexpr int kSlotBackground = 20;
  static constexpr int kSlotGradientFrom = 435;
  static constexpr int kSlotGradientTo = 436;

  CMKTabContainerWnd();
  ~CMKTabContainerWnd() override;

  // ---- Set-up, before Create ----
  void SetChildClasses(CRuntimeClass* const classes[kMKTabPlaces]);
  // String ids of the tab captions; a negative id gives no tab.
  void SetTabTitles(const int ids[kMKTabPlaces]);
  void SetShowTabs(int nShow) { m_nShowTabs = nShow; }

  // ---- Its own operations ----
  virtual void RefreshNow();
  virtual CRuntimeClass* GetChildClass(int nIndex) const;
  // The nearest tick pane above; null when none.
  virtual CWnd* GetTickPane() const;
  virtual void SetOwnerWnd(CWnd* pOwner) { m_pOwnerWnd = pOwner; }
  virtual BOOL IsInTickPane() const { return GetTickPane() ? TRUE : FALSE; }
  // 0 without settings or for an index outside 0 to 3.
  BOOL SelectTab(int nIndex);

  int GetCurrentTab() const { return m_nCurrent; }
  BOOL IsPlaceHidden(int nIndex) const;
  CTickChildWnd* GetChild(int nIndex) const;
  COwnerDrawTabCtrl& GetTabCtrl() { return m_tabs; }

  // ---- The tick-child protocol ----
  BOOL CanUseTool(int nToolId) override { return FALSE; }
  // No drawing tool works on it, so it hosts none for a parent.
  CWnd* GetParentWnd() const override { return nullptr; }
  int GetPaneHost() override;
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  CWnd* GetParentPane() const override;
  CStockKey* GetStockKey() const override;
  CDC* GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) override;
  CTickModeData* GetModeData() const override;
  CWnd* FindParentPane(CWnd** ppChildBelow) const override;

  // ---- What its children ask of it as of their pane ----
  CWnd* GetHostWnd() override { return this; }
  CTickModeData* GetTickModeData() const override { return GetModeData(); }
  int GetUpdateFlag() const override;
  void SetPaneState(int nState) override;
  int GetPageSplitInfo() const override;
  int IsPageTracking() const override;
  // The children stand in their places, so the child the container shows is the one of the
  // current tab (control id place + 1).
  int ResolveSubchart(int nSubchart, int nLayout) override { return m_nCurrent + 1; }
  BOOL HandleChildKey(int nVirtKey) override;
  BOOL GetStyleCursor(HCURSOR* pCursor) override { return FALSE; }
  CWnd* GetToolChild() const override { return nullptr; }
  CColorScheme* GetPaneColorScheme() const override;
  CToolMgr* GetPaneToolMgr() const override { return nullptr; }
  int BroadcastPaneSymbol(const std::string& symbol, BOOL bToMainFrame, BOOL bGroup,
                          const std::string& text, int nBoxValue) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override { return FALSE; }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override {}
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // The nearest tick pane host or mini quote strip above (one of the two, or neither).
  struct Above {
    ITickPaneHost* pPane = nullptr;
    CMiniTradeQuoteWnd* pStrip = nullptr;
  };
  Above FindAbove() const;
  BOOL CreateChildren();
  void CreateTabs();
  void ShowChildren();
  void LayOut();
  void DestroyTabsAndChildren();
  void OnTabChanged();
  void OnFontCommand(UINT nCommand);
  bool IsShown(int nIndex) const;
  // False while the tab strip would have less than its height.
  bool HasRoom() const;

  CRuntimeClass* m_classes[kMKTabPlaces] = {};
  int m_titles[kMKTabPlaces] = {};
  std::unique_ptr<CTickChildWnd> m_children[kMKTabPlaces];
  COwnerDrawTabCtrl m_tabs;
  int m_hidden[kMKTabPlaces] = {1, 0, 1, 1};
  int m_nCurrent = 1;
  int m_nTabAlign = 1;
  CWnd* m_pOwnerWnd = nullptr;  // not owned
  int m_nShowTabs = 1;
};
