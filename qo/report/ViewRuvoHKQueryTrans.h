#pragma once
// The Hong Kong trading area's transaction and trade-rule pages: they show no data of their own
// but open the broker's web pages in the desktop's browser. The addresses are the active trading
// service's settings for the view (its view entry and the next one); a service without them
// opens an empty address, which the desktop does not open. Neither page makes a grid.
//
// The transaction page's account button fills the setting's account-page format with the
// selected account's identity number and appends the account text after its last "#", braces
// removed. UI thread only.

#include <string>

#include "qo/report/ViewTitleReport.h"
#include "toolkit/Button.h"
#include "win/ToolTips.h"

// The account-page address: the format filled with the identity number (URL-encoded; a format
// with another directive than "%s" or "%%" gives an empty front part), then the account text
// after its last "#" with every "{" and "}" removed.
std::string BuildHKAccountPageUrl(const std::string& format, const std::string& identity,
                                  const std::string& accountText);

// What both pages share: the title, the accounts they take, the painting, the opener.
class CViewRuvoHKWebPageBase : public CViewTitleReport {
 public:
  static constexpr UINT kTitle = 61212;
  static constexpr UINT kFirstPageId = 744;
  static constexpr UINT kSecondPageId = 745;

  explicit CViewRuvoHKWebPageBase(UINT nTemplate);

  void SetViewType(int nViewType) override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnPaintView() override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL AfterResult() override { return FALSE; }

  // A text field of the active service's information entry of the view's id plus nOffset.
  std::string GetEntryText(int nOffset, int nField) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OpenPage(const std::string& url);
  void Layout();

  CXTButton m_btnFirst;
  CXTButton m_btnSecond;
  CToolTipCtrl m_tooltip;
  DWORD m_dwTitleParts = 0;
};

class CViewRuvoHKQueryTrans : public CViewRuvoHKWebPageBase {
  DECLARE_DYNCREATE(CViewRuvoHKQueryTrans)

 public:
  static constexpr UINT kTemplate = 1063;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kFirstCaption = 67580;
  static constexpr UINT kSecondCaption = 67581;

  CViewRuvoHKQueryTrans();
  void OnInitialUpdate() override;

  // The buttons' steps; the address opened, empty when nothing was opened.
  std::string OpenAccountPage();
  std::string OpenEntryPage(UINT nButton);

  CXTButton* GetPageButton(UINT nButton);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CViewRuvoHKTradeRule : public CViewRuvoHKWebPageBase {
  DECLARE_DYNCREATE(CViewRuvoHKTradeRule)

 public:
  static constexpr UINT kTemplate = 901;

  CViewRuvoHKTradeRule();
  // Every initial update (each time the page shows) opens the trade rules again.
  void OnInitialUpdate() override;
  const std::string& GetLastOpened() const { return m_strLastOpened; }

 private:
  std::string m_strLastOpened;
};
