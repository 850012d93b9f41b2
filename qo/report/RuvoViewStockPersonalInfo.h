#pragma once
// The edition's personal information page (基本資料 of the stock group's 帳務 tabs): for the
// account chosen in the title bar the broker's account information page
// (NXPRequest_QueryAccountHtm) is shown in an HTML message window under the title. It only
// displays. UI thread only; the view owns its HTML window and the typed answer it keeps.

#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qo/news/HtmlMessageWnd.h"
#include "qo/report/ViewTitleBase.h"

// The request block of an account: byte 0 zero, then the account's identity number cut to 255
// bytes, always zero-ended; all zero without an account.
NXP_QueryAccountHtm_INFO MakeAccountHtmInfo(const NXP_ACCOUNT_RECORD* pAccount);

class CRuvoViewStockPersonalInfo : public CViewTitleBase {
  DECLARE_DYNCREATE(CRuvoViewStockPersonalInfo)

 public:
  static constexpr UINT kTemplate = 910;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kHtmlId = 6934;

  CRuvoViewStockPersonalInfo();
  ~CRuvoViewStockPersonalInfo() override;

  void SetViewType(int nViewType) override { m_nViewType = nViewType; }
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnPaintView() override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  int GetRowTextFormat(int) override { return 1; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;

  // The query button's step.
  void RunQuery();
  const std::string& GetShownHtml() const { return m_strShown; }
  CHtmlMessageWnd* GetHtmlWnd() { return &m_wndHtml; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Layout();
  void ShowHtml(const std::string& html);
  void ReleaseAnswer();

  CHtmlMessageWnd m_wndHtml;
  ITSResultQueryAccountHtm* m_pAnswer = nullptr;  // one reference
  std::string m_strRequestAccount;                 // the account the answer was asked for
  std::string m_strShown;
};
