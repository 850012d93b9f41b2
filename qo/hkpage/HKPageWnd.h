#pragma once
// The Hong Kong single-stock page: a tick pane used as a plain child window of the Hong Kong
// module view, with ten module windows about one Hong Kong symbol in a fixed arrangement
// (quote summary, symbol information, time and sales, in/out ratio strip, bid/ask ladder, two
// tab containers, credit rate, broker queue, news). It owns its settings and its key, and runs
// the modules' two timers. A module whose class is not part of the program yet stands in as a
// frame that says so.
//
// UI thread only.

#include <map>
#include <memory>
#include <string>

#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneWnd.h"

class CHKModuleViewWnd;
class CqoDoc;

// The stand-in of a module whose class the program does not have yet.
class CHKMissingModuleWnd : public CTickChildWnd {
  DECLARE_DYNAMIC(CHKMissingModuleWnd)

 public:
  static constexpr UINT kNoticeText = 68000;

  explicit CHKMissingModuleWnd(const char* pszClass = "") : m_strClass(pszClass ? pszClass : "") {}
  const std::string& GetMissingClass() const { return m_strClass; }
  BOOL CanRotate() override { return FALSE; }
  void OnDraw(CDC* pDC) override;

 private:
  std::string m_strClass;
};

class CHKPageWnd : public CTickPaneWnd {
  DECLARE_DYNCREATE(CHKPageWnd)

 public:
  static constexpr int kPageLayout = 6;
  static constexpr UINT kCycleTimer = 173;
  static constexpr UINT kCyclePeriod = 5000;
  static constexpr UINT kRefreshTimer = 174;
  static constexpr UINT kRefreshPeriod = 500;
  static constexpr UINT kNoFirstModuleText = 35083;
  static constexpr char kDefaultSymbol[] = "0005.hk";

  // One module slot: its class, or the tab container's four tab classes and title ids.
  struct ModuleEntry {
    const char* pszClass;
    const char* tabs[4];
    int titles[4];
  };
  // Slot 0 to 9; the table the page makes its modules from.
  static const ModuleEntry& GetModuleEntry(int nSlot);

  CHKPageWnd();
  ~CHKPageWnd() override;

  // ---- Pane and tick-pane operations ----
  CStockKey* GetStockKey() const override { return m_pKey.get(); }
  CTickModeData* GetTickModeData() const override { return &m_ModeData; }
  CPaneRecord* GetPaneRecord() const override { return nullptr; }
  void NotifyPageChanged(int /*nReason*/) override {}
  void SetNeedUpdate() override;
  void OnDraw(CDC* pDC) override;
  int PrintDraw(CDC* pDC, int nScale) override;
  using CTickPaneWnd::OnActivate;
  void OnActivate(int bActive) override { SetActive(bActive); }
  CWnd* GetToolChild() const override;
  CColorScheme* GetPaneColorScheme() const override;
  int IsPageTracking() const override;
  int GetSymbolText(std::string* pText) override;
  CStockList* GetStockList() override { return m_pList; }
  void LayoutChildren(CDC* pDC, int nLayout) override;
  CRuntimeClass* GetChildClass(int nClassIndex) override;
  BOOL CreateChildren() override;
  void ShowChildSet(int nLayout) override;

  // ---- Operations of the page ----
  void SetModuleView(CWnd* pView);
  CHKModuleViewWnd* GetModuleView() const { return m_pModuleView; }
  void SetActive(BOOL bActive);
  BOOL SetSymbol(const std::string& id, BOOL bForce);
  // A symbol clicked in a module's list becomes the page's (a double click forces it).
  BOOL TakeListSymbol(const std::string& id, BOOL bSecond) override { return SetSymbol(id, bSecond); }
  BOOL CreateStockKey(const std::string& id);
  BOOL CreateStockList();
  void ReloadData();
  void ApplyFontChange();
  std::string GetTabStateText() const;
  BOOL RestoreTabState(const std::string& text);
  void LoadTabStateFromDocument();
  // Command 6118 of the module view.
  void AddSymbolToList();
  // The document address's symbol (its query up to "|"); empty without a document.
  std::string GetDocumentSymbol() const;
  CqoDoc* GetModuleDocument() const;
  // The module of a slot (0 to 9); null for an empty slot.
  CTickChildWnd* GetModule(int nSlot) const { return GetChild(nSlot); }
  const std::map<int, int>& GetTabSelection() const { return m_TabSelection; }
  BOOL IsQuoteUpdated() const { return m_bQuoteUpdated; }
  BOOL IsTickUpdated() const { return m_bTickUpdated; }
  // Draws nothing: the page prints as a whole.
  virtual int PrintAsChild(int /*nValue*/) { return 0; }

 protected:
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnMouseMove(UINT nFlags, CPoint point) override { CWnd::OnMouseMove(nFlags, point); }
  void OnLButtonDown(UINT nFlags, CPoint point) override { CWnd::OnLButtonDown(nFlags, point); }
  void OnLButtonDblClk(UINT nFlags, CPoint point) override { CWnd::OnLButtonDblClk(nFlags, point); }
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The view owns the page.
  void PostNcDestroy() override {}

 private:
  LRESULT OnDataNotify(int nType, const void* pRecord);
  void ReleaseList();
  // The header windows of the module view, then every module with a window.
  template <class F>
  void ForEachNotified(F f);

  mutable CTickModeData m_ModeData;
  std::map<int, int> m_TabSelection;
  CHKModuleViewWnd* m_pModuleView = nullptr;
  std::unique_ptr<CStockKey> m_pKey;
  CStockList* m_pList = nullptr;  // one reference held
  BOOL m_bQuoteUpdated = FALSE;
  BOOL m_bTickUpdated = FALSE;
  BOOL m_bTimers = FALSE;
};
