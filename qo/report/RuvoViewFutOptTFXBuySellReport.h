#pragma once
// The edition's futures and options buy and sell report page (買賣報告書 of the futures group's
// account tab): the broker's finished HTML report of the chosen futures account for the day of
// the date picker (NXPRequest_TFXQueryReport2, the day asked twice), shown as it stands in an
// HTML message window under the title. An account change keeps the page until a query for the
// new account is answered; the page is shown only for the account it was asked for.
//
// UI thread only. The view owns its HTML window and the typed result it keeps.

#include <string>

#include "NXProxy2/TSFutHistory.h"
#include "qo/news/HtmlMessageWnd.h"
#include "qo/report/FutOptAnswer.h"
#include "qo/report/ViewTitleBase.h"

class CRuvoViewFutOptTFXBuySellReport : public CViewTitleBase {
  DECLARE_DYNCREATE(CRuvoViewFutOptTFXBuySellReport)

 public:
  static constexpr UINT kTemplate = 477;
  static constexpr UINT kTitle = 37323;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kHtmlId = 6937;
  // The page of an answer without a report.
  static constexpr UINT kNoReportText = 37950;

  CRuvoViewFutOptTFXBuySellReport();
  ~CRuvoViewFutOptTFXBuySellReport() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnPaintView() override;
  void SetQueryUiState(BOOL bEnable) override {
    if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
  }
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override {
    return IsFutOptViewAccount(pAccount);
  }
  BOOL CanRestoreViewAccount() override { return FALSE; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;

  // The request record: the picker's day twice.
  NXP_TFX_QueryReport2_INFO MakeQueryInfo() const;
  // The query button's step: the earliest-date check, the account, the query.
  BOOL RunUserQuery();
  // The kept answer's page into the HTML window when it is of the selected account; FALSE (the
  // page unchanged) otherwise.
  BOOL ShowReport();

  const std::string& GetShownHtml() const { return m_strShown; }
  const std::string& GetRequestAccount() const { return m_strRequestAccount; }
  BOOL HasKeptAnswer() const { return m_answer ? TRUE : FALSE; }
  CHtmlMessageWnd* GetHtmlWnd() { return &m_wndHtml; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Layout();

  CHtmlMessageWnd m_wndHtml;
  CFutOptAnswer<ITSResultTFXQueryReport2> m_answer;
  std::string m_strRequestAccount;
  std::string m_strShown;
};
