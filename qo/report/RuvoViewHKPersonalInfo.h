#pragma once
// The Hong Kong account's personal information page (帳戶狀態 of the Hong Kong group's tabs): the
// broker hands the account's information ready made as an HTML document on the named Hong Kong
// page "eHKQueryActHtm"; the view strips the answer's wrapper and shows the document in an HTML
// message window under the title. It only displays. UI thread only.

#include <string>

#include "qo/news/HtmlMessageWnd.h"
#include "qo/report/ViewTitleBase.h"

// The document of an answer: every "<Info><Data><![CDATA[" and "]]></Data></Info>" removed as
// plain text, then a leading question mark dropped.
std::string HKPersonalInfoHtml(const std::string& answer);

class CRuvoViewHKPersonalInfo : public CViewTitleBase {
  DECLARE_DYNCREATE(CRuvoViewHKPersonalInfo)

 public:
  static constexpr UINT kTemplate = 911;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kHtmlId = 6934;
  static constexpr const char* kPageName = "eHKQueryActHtm";

  CRuvoViewHKPersonalInfo();
  ~CRuvoViewHKPersonalInfo() override;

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
  const std::string& GetAnswerText() const { return m_strAnswer; }
  CHtmlMessageWnd* GetHtmlWnd() { return &m_wndHtml; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Layout();
  void ShowHtml(const std::string& html);

  CHtmlMessageWnd m_wndHtml;
  std::string m_strAnswer;          // the last result's answer text
  std::string m_strRequestAccount;  // the account the last request asked for
  std::string m_strShown;
};
