#pragma once
// The edition's futures and options account equity page (帳戶權益, the futures group's tab): for
// the account in the account combo and a currency of the second combo, the broker's privilege
// answer (NXPRequest_TFXQueryPrivilege) is an HTML page the server prepares, shown in an HTML
// message window that fills the view under the title. With a refresh period in the service's
// settings it asks again by itself (timer 9238) and follows other views' requeries.
//
// UI thread only. The view owns its HTML window and the typed result it keeps.

#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/news/HtmlMessageWnd.h"
#include "qo/report/FutOptAnswer.h"
#include "qo/report/ViewTitleBase.h"
#include "win/Controls.h"

// The currencies of the view's settings text: comma-separated items "code=name" or "code"; an
// empty name takes mapName(code) (the service's display name), and an item whose name stays
// empty is not offered.
std::vector<std::pair<std::string, std::string>> ParsePrivilegeCurrencies(
    const std::string& text, std::string (*mapName)(const std::string& code, void* context),
    void* context);
// The request record of today (yyyymmdd) and the currency code; FALSE for an empty code or one
// of more than 5 characters.
BOOL MakePrivilegeInfo(const std::string& code, NXP_TFX_QUERYPrivilege_INFO& info);
// Whether the symbol is an item of the comma-separated symbol-list text.
bool IsPrivilegeListSymbol(const std::string& lists, const std::string& symbol);

class CRuvoViewFutOptTFXQueryPrivilege : public CViewTitleBase {
  DECLARE_DYNCREATE(CRuvoViewFutOptTFXQueryPrivilege)

 public:
  static constexpr UINT kTemplate = 876;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kCurrencyCombo = 671;
  static constexpr UINT kHtmlId = 6934;
  static constexpr UINT_PTR kRefreshTimer = 9238;

  CRuvoViewFutOptTFXQueryPrivilege();
  ~CRuvoViewFutOptTFXQueryPrivilege() override;

  void SetViewType(int nViewType) override { m_nViewType = nViewType; }
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnPaintView() override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override {
    return IsFutOptViewAccount(pAccount);
  }
  BOOL CanRestoreViewAccount() override { return FALSE; }
  BOOL IsAccountSyncView() override { return TRUE; }
  int GetRowTextFormat(int) override { return 1; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;

  // Fills the currency combo from the service's settings (or the service's currencies when the
  // settings give none).
  void FillCurrencies();
  // Shows the kept answer when it is of the selected account.
  void ShowAnswer();
  // The query of the button, the timer and the requery.
  void RunQuery();
  LRESULT OnRequery(WPARAM wParam, LPARAM lParam);

  const std::vector<std::pair<std::string, std::string>>& GetCurrencies() const {
    return m_currencies;
  }
  const std::string& GetShownHtml() const { return m_strShown; }
  const std::string& GetRequestAccount() const { return m_strRequestAccount; }
  CComboBox* GetCurrencyCombo() { return &m_comboCurrency; }
  CHtmlMessageWnd* GetHtmlWnd() { return &m_wndHtml; }
  int GetRefreshSeconds() const { return GetViewInfoInt3(); }
  // The symbols of the service's account lists, read again from the list manager.
  void LoadSymbolLists();
  const std::string& GetSymbolLists() const { return m_strSymbolLists; }
  // Whether the refresh timer asks again on its next tick.
  bool IsRefreshDue() const { return m_bRefreshDue; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void Layout();
  void ShowHtml(const std::string& html);

  CFutOptAnswer<ITSResultTFXQueryPrivilege> m_answer;
  std::vector<std::pair<std::string, std::string>> m_currencies;
  std::string m_strRequestAccount;
  std::string m_strShown;
  std::string m_strSymbolLists;
  bool m_bRefreshDue = false;
  CComboBox m_comboCurrency;
  CHtmlMessageWnd m_wndHtml;
};
