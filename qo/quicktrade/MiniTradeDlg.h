#pragma once
// The mini trade windows: the trading model's small order panels (CMiniTradeBase) as pages of
// a tab control, one tab per trade type the active trading service and account support.
// CMiniTradeDlg is the floating window the frame manager keeps (a full and a restricted one),
// with a pin button that keeps it on top; CMiniTradeDlgReport the page the quick report pane
// embeds, which reports the chosen trade type to the pane and follows its symbol. Both take
// orders handed in with the model's order message (QOT_ORDER_EVENT, code QOT_ORDER_APPLY).
// UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "qo/quicktrade/MiniTradeRules.h"
#include "toolkit/ResizeDialog.h"
#include "toolkit/TabControl.h"
#include "win/Controls.h"

class CDealMgr;
class CMiniTradeBase;
class COrder;

// The tab order of the service: the trading model's own, else the default order.
std::vector<unsigned> MiniTradeOrderOf(const CDealMgr* deals, const std::string& tsid);

// The tab control of both windows: a click on a tab tells the host (QOM_MINI_TRADE_TAB) after
// the tab control has selected it, and shows the intraday odd-lot hint for that panel.
class CMiniTradeTabCtrl : public CXTPTabControl {
 public:
  void OnItemClick(CXTPTabManagerItem* pItem) override;
};

// What both windows share: the tab control, the panels (owned, in creation order) and the
// steps over them.
class CMiniTradePanels {
 public:
  CMiniTradePanels();
  ~CMiniTradePanels();

  static constexpr UINT kTabId = 6945;
  BOOL CreateTab(CWnd* pHost);
  CMiniTradeTabCtrl& Tab() { return m_tab; }
  // Makes the panels of the specs as hidden children of the tab control, with their host
  // pointers set and their creation hook called; the widest and tallest client size over them.
  void Create(const std::vector<MiniTradePanelSpec>& specs, CWnd* pHostDlg, CWnd* pHostParent);
  const std::vector<std::unique_ptr<CMiniTradeBase>>& Panels() const { return m_panels; }
  CSize GetLargest() const { return m_largest; }
  void HideAll();
  void Show(int tradeType);
  // The panel an item of the tab control shows; null when none.
  CMiniTradeBase* PanelOfItem(int nItem) const;
  CMiniTradeBase* SelectedPanel() const { return PanelOfItem(m_tab.GetCurSel()); }
  // Selects the first tab whose panel has the trade type; its panel, or null.
  CMiniTradeBase* SelectType(int tradeType);
  void NotifyTradeService(const std::string& serviceId, int flag);
  // Every panel's window and the tab control's go.
  void Destroy();

 private:
  CMiniTradeTabCtrl m_tab;
  std::vector<std::unique_ptr<CMiniTradeBase>> m_panels;
  CSize m_largest;
};

class CMiniTradeDlg : public CXTResizeDialog {
  DECLARE_DYNAMIC(CMiniTradeDlg)

 public:
  static constexpr UINT kTemplateId = 25170;
  // variant MINI_TRADE_FULL or MINI_TRADE_RESTRICTED, fixed for the window's life.
  CMiniTradeDlg(int variant, CWnd* pParent);
  ~CMiniTradeDlg() override;

  void HideAllPanels();
  // Shows the panels of the trade type (-1: all) as tabs; selects the first when none is.
  void ShowPanels(int tradeType);
  // Selects the order's panel and hands it the order; 0 for a null order, else 1.
  int ApplyOrder(COrder* pOrder, int bUseMarketPrice);
  int NotifyTradeService(const std::string& serviceId, int flag);

  int GetVariant() const { return m_nVariant; }
  void SetOwnerWnd(CWnd* pOwner) { m_pOwnerWnd = pOwner; }
  CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }
  BOOL IsPinned() const { return m_bPinned; }
  void TogglePinned();
  BOOL IsResizable() const { return m_bResizable; }
  CMiniTradePanels& Panels() { return m_panels; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  LRESULT OnOrderEvent(WPARAM wParam, LPARAM lParam);
  void FitSize();
  void ToggleResizable();
  void ApplyPinned();
  void MarketCheck();
  void LayOutChildren(int cx, int cy);

  CMiniTradePanels m_panels;
  BOOL m_bPinned = FALSE;
  CWnd* m_pOwnerWnd = nullptr;  // the main frame it was last opened over; not owned
  BOOL m_bResizable = FALSE;
  int m_nVariant;
  CButton m_pin;
};

class CMiniTradeDlgReport : public CXTResizeDialog {
  DECLARE_DYNAMIC(CMiniTradeDlgReport)

 public:
  static constexpr UINT kTemplateId = 25172;
  CMiniTradeDlgReport(CWnd* pParent, int initialTradeType);
  ~CMiniTradeDlgReport() override;

  // The active service's connection (connected: state 2 or 3) to every panel.
  void RefreshConnection();
  // Selects the first tab of the trade type (0 to 7; others are ignored).
  void SelectTradeType(int tradeType);
  CMiniTradePanels& Panels() { return m_panels; }
  CWnd* GetForwardWnd() const { return m_pForwardWnd; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override {}
  void OnCancel() override {}

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  LRESULT OnOrderEvent(WPARAM wParam, LPARAM lParam);
  // Selects the order's panel, tells the pane (1506) and hands the panel the order.
  int ApplyOrder(COrder* pOrder, int bUseMarketPrice);
  LRESULT FollowSymbol(const char* text);
  void ReportTradeType(int tradeType);

  CMiniTradePanels m_panels;
  CWnd* m_pForwardWnd = nullptr;  // not owned
  int m_nInitialTradeType;
};
