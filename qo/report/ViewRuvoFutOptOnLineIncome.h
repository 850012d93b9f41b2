#pragma once
// The edition's futures and options page for paying money into the margin account (線上入金):
// when first shown it opens the broker's online deposit page in the desktop's browser (the
// address of the service's settings for the view); inside the program it lists, for the
// selected futures account, the broker's bank accounts to pay into: the upper grid one total per
// currency, the lower grid one line per bank account (NXPRequest_TFXPayBankAccount).

#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/FutOptAnswer.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"

// The upper grid's row: a currency's display name and its total.
class CFutOptOnLineRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CFutOptOnLineRec)

 public:
  CFutOptOnLineRec(COrder* pOrder, const std::string& strCurrencyName, double dTotal);
};

// The lower grid's row: the account holder (the first row only) and the bank text.
class CFutOptOnLineRec2 : public CStockTradeRec {
  DECLARE_DYNAMIC(CFutOptOnLineRec2)

 public:
  CFutOptOnLineRec2(COrder* pOrder, const std::string& strHolder, const std::string& strBank);
};

class CViewRuvoFutOptOnLineIncome : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoFutOptOnLineIncome)

 public:
  static constexpr UINT kTemplate = 866;
  static constexpr UINT kTitle = 37491;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kLowerGridId = 6949;
  // The browser window the deposit page opens in.
  static constexpr const char* kTargetFrame = "hello";
  // The holder of the broker's bank accounts: its segregated customer margin account.
  static constexpr const char* kHolderText = "期貨商客戶保證金專戶";

  // One copied answer record.
  struct CPayBank {
    std::string strBankID, strBankAccount, strCurrency, strBankName;
    double dAmount = 0;
  };

  CViewRuvoFutOptOnLineIncome();
  ~CViewRuvoFutOptOnLineIncome() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override {
    if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
  }
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override {
    return IsFutOptViewAccount(pAccount);
  }
  int GetRowTextFormat(int nRow) override { return 1; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  void DockBottomBar(CRect& rcOut, CRect rc, CWnd* pWnd) override;
  BOOL FitGridColumns();

  void RunQuery();
  CQotReportCtrl* GetLowerGrid() const { return m_pLowerGrid.get(); }
  const std::vector<CPayBank>& GetCopies() const { return m_copies; }
  // The address the deposit page opened at last; empty when none was opened.
  const std::string& GetOpenedUrl() const { return m_strOpenedUrl; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillGrids();
  void ClearLowerGrid();
  void LayoutGrids();
  void OpenDepositPage();

  std::unique_ptr<CQotReportCtrl> m_pLowerGrid;
  CFutOptAnswer<ITSResultTFXPayBankAccount> m_answer;
  std::vector<CPayBank> m_copies;
  std::string m_strOpenedUrl;
};
