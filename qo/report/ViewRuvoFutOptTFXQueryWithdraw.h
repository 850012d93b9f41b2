#pragma once
// The edition's futures and options withdrawal history page (出入金查詢 of the futures group's
// account tab): the withdrawals and deposits of the chosen futures account between the two
// picker dates (NXPRequest_TFXQueryHisWithdraw), one row each: date, time, kind, amount, bank,
// bank account, currency and status (the status column stays hidden). An account change shows
// the kept answer only under the account it was asked for; the page keeps the last answer.
//
// UI thread only. The view owns its rows and the typed result it keeps.

#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSFutHistory.h"
#include "qo/report/FutOptAnswer.h"
#include "qo/report/SystemColorLabel.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"

// One withdrawal row; it holds no order.
class CRuvoFutOptTFXQueryWithdrawRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoFutOptTFXQueryWithdrawRec)

 public:
  static constexpr int kColumnCount = 8;
  explicit CRuvoFutOptTFXQueryWithdrawRec(const NXP_TFX_QueryHisWithdraw_REC& record);
};

// The kind's text: 37270 a withdrawal (1), 37271 a deposit (2), empty for any other.
std::string FutOptWithdrawKindText(int nKind);

class CViewRuvoFutOptTFXQueryWithdraw : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoFutOptTFXQueryWithdraw)

 public:
  static constexpr UINT kTemplate = 481;
  static constexpr UINT kTitle = 37321;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kLabelId = 650;
  // The column hidden whenever the trade service changes.
  static constexpr int kHiddenColumn = 7;

  CViewRuvoFutOptTFXQueryWithdraw();
  ~CViewRuvoFutOptTFXQueryWithdraw() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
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
  BOOL CacheResult(ITSResult* pResult) override;
  BOOL RestoreCachedResult() override;
  // The pickers from the months back the service allows the view to three days ahead.
  void SetDateRange() override;
  void GetColumnSettings(std::vector<std::pair<int, BOOL>>& settings) override;

  NXP_TFX_QueryHisWithdraw_INFO MakeQueryInfo() const;
  BOOL RunUserQuery();
  // The rows of the kept answer for the selected account; FALSE without one.
  BOOL FillRows();
  const std::string& GetRequestAccount() const { return m_strRequestAccount; }
  CSystemColorLabel* GetLabel() { return &m_label; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Layout(int cx, int cy);

  CSystemColorLabel m_label;
  CFutOptAnswer<ITSResultTFXQueryHisWithdraw> m_answer;
  std::string m_strRequestAccount;
};
