#pragma once
// The edition's futures and options page for taking money out of the margin account (出金申請):
// for the selected futures account the upper grid (6948) holds one application row per
// withdrawable bank-account record (the amount to type, the bank account to choose, an apply
// button), the lower grid (6947) the applications made today, with a cancel button where the
// broker still allows one. One press of the query button asks for the bank accounts and then,
// as the follow-up of that answer, for the applications; the button stays disabled until both
// have come or one failed. The buttons open the confirmation dialog, which signs and sends; an
// accepted one asks both lists again. Answers of another account than the selected one are
// dropped.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/FutOptAnswer.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"

// The bank accounts a withdrawal may go to: by (bank id, bank account), in that order; each with
// its currencies in answer order and the bank's name.
using FutOptBankKey = std::pair<std::string, std::string>;
struct FutOptBankEntry {
  std::vector<std::string> currencies;
  std::string strBankName;
};
using FutOptBankMap = std::map<FutOptBankKey, FutOptBankEntry>;

// The bank-account cell: its own choices, each the key of a bank-map entry.
class CFutOptBankCombo : public CQotRecItemCombo {
  DECLARE_DYNAMIC(CFutOptBankCombo)

 public:
  CFutOptBankCombo();
  void AddChoice(const std::string& strText, const FutOptBankKey& key);
  int GetChoiceCount() const { return static_cast<int>(m_choices.size()); }
  // The choice now taken (its text and key); null when none.
  const std::pair<std::string, FutOptBankKey>* GetChosen() const;
  void SetChosen(int nIndex) { m_nValue = nIndex; }
  std::string GetCaption(CXTPReportColumn* pColumn) override;
  void OnConstraintChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs,
                           CXTPReportRecordItemConstraint* pConstraint) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;

 private:
  std::vector<std::pair<std::string, FutOptBankKey>> m_choices;
};

// An application row (grid 6948): amount, bank account, apply button.
class CRuvoFutOptTFXPanApplyAmountRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoFutOptTFXPanApplyAmountRec)

 public:
  static constexpr int kApplyAction = 6907;
  static constexpr int kApplyImage = 7;
  CRuvoFutOptTFXPanApplyAmountRec(COrder* pOrder, const FutOptBankMap& banks);

  double m_dAmount = 0;
  std::string m_strBankID, m_strBankAccount, m_strBankText;
  CQotRecItemEdit* GetAmountCell() const;
  CFutOptBankCombo* GetBankCell() const;
  BOOL HasApplyAction() const { return m_bApply; }

 private:
  BOOL m_bApply = FALSE;
};

// An application made (grid 6947).
class CRuvoFutOptFXPanApplyWithdrawRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoFutOptFXPanApplyWithdrawRec)

 public:
  static constexpr int kCancelAction = 6906;
  static constexpr int kCancelImage = 6;
  CRuvoFutOptFXPanApplyWithdrawRec(COrder* pOrder, const std::string& strCurrencyName);

  std::string m_strBankText;
  BOOL HasCancelAction() const { return m_bCancel; }

 private:
  BOOL m_bCancel = FALSE;
};

class CViewRuvoFutOptPanApply : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoFutOptPanApply)

 public:
  static constexpr UINT kTemplate = 483;
  static constexpr UINT kTitle = 59141;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kApplyGridId = 6948;
  static constexpr int kModeBanks = 0;
  static constexpr int kModeApplications = 1;
  static constexpr int kAmountColumn = 0;
  static constexpr int kBankColumn = 1;

  CViewRuvoFutOptPanApply();
  ~CViewRuvoFutOptPanApply() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override {}
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override {
    return IsFutOptViewAccount(pAccount);
  }
  // A refilled account combo does not go back to the account last chosen in other views.
  BOOL CanRestoreViewAccount() override { return FALSE; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  // The answer kept in the page's store under the mode's key, with the selected account.
  BOOL CacheResult(ITSResult* pResult) override;
  // Both kept answers shown again (bank accounts, then applications).
  BOOL RestoreCachedResult() override;
  // The follow-up of the bank-account answer: the applications.
  void OnRequeryDeferred() override;
  void OnResultCode(int nCode) override;
  BOOL FitGridColumns();

  // The query button's press.
  void RunQuery();
  // A row button's action: the confirmation dialog for the row; its end (0 when it could not
  // open).
  INT_PTR OpenConfirm(CStockTradeRec* pRecord, BOOL bCancel);

  int GetMode() const { return m_nMode; }
  CQotReportCtrl* GetApplyGrid() const { return m_pApplyGrid.get(); }
  const FutOptBankMap& GetBankMap() const { return m_banks; }
  BOOL BothAnswered() const { return m_bBanksArrived && m_bApplicationsArrived; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void FillBankRows();
  void FillApplicationRows();
  bool IsKeptAccountSelected() const;
  void FillRowAccount(COrder* pOrder) const;
  std::string CurrencyName(const std::string& code) const;
  void ClearApplyGrid();
  void LayoutGrids();
  void EnableQueryButton(BOOL bEnable);
  void OnCellChanged(XTP_NM_REPORTRECORDITEM* pNotify);

  std::unique_ptr<CQotReportCtrl> m_pApplyGrid;
  int m_nMode = kModeApplications;
  BOOL m_bBanksArrived = TRUE;
  BOOL m_bApplicationsArrived = TRUE;
  CFutOptAnswer<ITSResultTFXWithdrawBankAccount> m_banksAnswer;
  CFutOptAnswer<ITSResultTFXQueryWithdraw> m_applicationsAnswer;
  std::string m_strRequestAccount;
  FutOptBankMap m_banks;
  int m_nGridsTop = -1;  // client y where the grids begin
};
