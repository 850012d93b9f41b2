#pragma once
// The quick bar of the second-generation quick-trade window. CQuickBarTabWnd2 (the window's
// child 6633) holds a tab strip of symbols (6945) over CQuickBarWnd2 (6634), the inner host of
// the three bars: slot 0 stocks (1012, command 1020), slot 1 futures (1013, 1021), slot 2
// options (1014, 1022), slot 3 empty (1023). A tab remembers its bar's symbol and values; the
// inner host passes every bar notice (1484) to the tab host, which turns it into calls on the
// window (IQuickTradeHost2) or opens the account dialog.

#include <memory>
#include <string>
#include <vector>

#include "qo/quicktrade/QuickBarSlots.h"
#include "qoTrade/AccInfo.h"
#include "toolkit/TabControl.h"
#include "win/Wnd.h"

class COrder;
class CQuickAccountDlg;
class CQuickBarBase2;
class IQuickTradeHost2;
struct TabData;

class CQuickBarWnd2 : public CWnd {
 public:
  static constexpr UINT kFirstCommand = 1020;
  static constexpr UINT kLastCommand = 1023;
  static constexpr COLORREF kBackColor = 0xFF0000;

  CQuickBarWnd2();
  ~CQuickBarWnd2() override;

  void SelectBar(UINT nID);
  CQuickBarBase2* GetCurrentBar() const;
  int GetCurrentSlot() const { return m_slots.CurrentIndex(); }
  std::vector<CQuickBarBase2*> GetBars() const;
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CQuickBarSlots m_slots{kFirstCommand, kLastCommand};
};

class CQuickBarTabWnd2 : public CWnd {
 public:
  static constexpr UINT kTabId = 6945;
  static constexpr UINT kInnerId = 6634;
  static constexpr int kTabHeight = 20;
  static constexpr UINT kNoNameText = 62715;
  static constexpr COLORREF kBackColor = 0xFF0000;
  // The bar's requests beside QB3_NOTIFY's symbol, values and account notices.
  static constexpr WPARAM kWriteTab = 3;
  static constexpr WPARAM kUpdateTab = 4;
  static constexpr WPARAM kOpenAccount = 5;

  CQuickBarTabWnd2();
  ~CQuickBarTabWnd2() override;

  void SetHost(IQuickTradeHost2* pHost) { m_pHost = pHost; }  // not owned

  int ResetBar();
  int FillOrder(COrder* pOrder);
  int GetAccount(AccInfo* pAccount);
  // The current bar's product kind and symbol; FALSE without a bar.
  BOOL GetCurrentTab(int& nKind, std::string& symbolId);
  // A log-out closes the account dialog first; every bar then hears the trade state.
  void NotifyTradeState(int nFirst, int bLoggedIn);

  CQuickBarWnd2* GetInner() const { return m_pInner.get(); }
  CXTPTabControl& GetTabs() { return m_tabs; }
  const std::vector<std::unique_ptr<TabData>>& GetTabData() const { return m_tabData; }
  CQuickAccountDlg* GetTrackedDialog() const { return m_pTracked; }
  // 1484 as the inner host passes it on.
  LRESULT OnBarNotify(WPARAM wParam, LPARAM lParam);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillTabs();
  void OnTabChanged();
  TabData* CurrentTab() const;
  // The window follows the tab's symbol and the tab shows its name.
  void TakeTab(TabData& tab);
  LRESULT OpenAccountDialog(int nPageKind);
  void CloseTracked();

  std::vector<std::unique_ptr<TabData>> m_tabData;
  CXTPTabControl m_tabs;
  std::unique_ptr<CQuickBarWnd2> m_pInner;
  IQuickTradeHost2* m_pHost = nullptr;
  CQuickAccountDlg* m_pTracked = nullptr;  // not owned: the dialog shown now
};
