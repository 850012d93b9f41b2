#pragma once
// The Hong Kong stock account's page for taking money out to the bank (出金申請): for the
// selected account the upper grid (6948) holds one row per currency balance at the bank (the
// amount to type and an apply button where something may be withdrawn), the lower grid (6947)
// the applications made, with a cancel button where the broker still allows one. A press of the
// query button asks for the balances and then, as the follow-up of that answer, for the
// applications. The buttons open the confirmation dialog, which signs and sends; an accepted
// one asks both lists again. Answers of another account than the selected one show no rows.
//
// UI thread only. The rows point into the kept typed answers, which live until the next answer
// of their kind or the view's end.

#include <memory>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/WithdrawConfirmDlg.h"
#include "qo/report/FutOptAnswer.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CQotRecItemEdit;

// A balance row (grid 6948): currency, available amount, amount box, bank account, apply button.
class CRuvoHKPanApplyAmountRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoHKPanApplyAmountRec)

 public:
  static constexpr int kApplyAction = 6907;
  static constexpr int kApplyImage = 7;
  CRuvoHKPanApplyAmountRec(const NXP_BankBalanceInfo* pRow, const std::string& strCurrencyName);

  const NXP_BankBalanceInfo* GetRow() const { return m_pRow; }
  CQotRecItemEdit* GetAmountCell() const;
  BOOL HasApplyAction() const { return m_bApply; }

 private:
  const NXP_BankBalanceInfo* m_pRow;
  BOOL m_bApply = FALSE;
};

// An application made (grid 6947): cancel button, currency, amount, bank account, date, status.
class CRuvoHKPanApplyWithdrawRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoHKPanApplyWithdrawRec)

 public:
  static constexpr int kCancelAction = 6906;
  static constexpr int kCancelImage = 6;
  CRuvoHKPanApplyWithdrawRec(const NXP_HKQueryWithdrawInfo* pRow,
                             const std::string& strCurrencyName);

  const NXP_HKQueryWithdrawInfo* GetRow() const { return m_pRow; }
  BOOL HasCancelAction() const { return m_bCancel; }

 private:
  const NXP_HKQueryWithdrawInfo* m_pRow;
  BOOL m_bCancel = FALSE;
};

// The bank text of a row: "(bank id)broker id-bank account".
std::string HKPanBankText(const char* szBank1, const char* szBank2, const char* szBank3);
// A date cell of yyyymmdd shown "%Y/%m/%d"; an empty text for 0 or less.
CXTPReportRecordItem* MakeHKPanDateCell(int nDate);

// The confirmation of one application or of the cancel of one: OK signs the request with the
// customer's certificate and runs it to its end. It ends with IDOK when the broker accepted, or
// when it is closed after the broker answered; with 8 when no answer came or it is closed
// without one. A refusal stays open with OK disabled and the reason shown. Modal.
class CRuvoHKPanApplyConfirmDlg : public CWithdrawConfirmDlgBase {
 public:
  static constexpr int kModeCancel = 1;
  static constexpr int kModeApply = 2;
  static constexpr int kEndClosed = 8;

  explicit CRuvoHKPanApplyConfirmDlg(CWnd* pParent);
  ~CRuvoHKPanApplyConfirmDlg() override;

  void SetApplyData(double dAmount, const std::string& strCurrency, int nDate);
  void SetCancelData(double dAmount, const std::string& strCurrency, int nDate,
                     const std::string& strReference);
  // The service object (one reference taken), a copy of the account block, the service, the
  // user's UID of it and the account type the signature is made for.
  void SetRequestContext(ITSObject* pObject, const NXP_ACCOUNT_INFO& account,
                         const std::string& strServiceId, const std::string& strUid,
                         int nSignAccountType);
  // The certificate kind of an account kind: 1 for kinds 0, 4 and 5, else 2.
  static int GetSignAccountType(int nKind);

  int m_nMode = kModeApply;
  BOOL IsAnswered() const { return m_bAnswered; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void SendApply();
  void SendCancel();
  // The signed request sent and its answer read; shows the failure or ends the dialog.
  void Send(ITSRequest* pRequest, bool bCancel);

  double m_dAmount = 0;
  std::string m_strCurrency;
  int m_nDate = 0;
  std::string m_strReference;
  ITSObject* m_pObject = nullptr;  // one reference
  NXP_ACCOUNT_INFO m_account{};
  std::string m_strServiceId, m_strUid;
  int m_nSignAccountType = 1;
  BOOL m_bAnswered = FALSE;
};

class CViewRuvoHKPanApply : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoHKPanApply)

 public:
  static constexpr UINT kTemplate = 1064;
  static constexpr UINT kTitle = 59141;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kBalanceGridId = 6948;
  static constexpr int kPhaseBalances = 0;
  static constexpr int kPhaseApplications = 1;
  static constexpr int kAmountColumn = 2;
  // Messages of the apply check.
  static constexpr UINT kNoAmountText = 67568;
  static constexpr UINT kOverAvailableText = 67569;

  CViewRuvoHKPanApply();
  ~CViewRuvoHKPanApply() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override {
    return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 3);
  }
  BOOL CanRestoreViewAccount() override { return FALSE; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  BOOL CacheResult(ITSResult* pResult) override;
  BOOL RestoreCachedResult() override;
  void OnRequeryDeferred() override;

  // The query button's press: the phase turns and its request goes out.
  void OnQuery();
  // A row's button: the apply check and the confirmation dialog; the dialog's end (0 when it
  // did not open).
  INT_PTR OnBalanceButton(CRuvoHKPanApplyAmountRec* pRecord, int nAction);
  INT_PTR OnApplicationButton(CRuvoHKPanApplyWithdrawRec* pRecord, int nAction);

  int GetPhase() const { return m_nPhase; }
  CQotReportCtrl* GetBalanceGrid() const { return m_pBalanceGrid.get(); }
  // The currency's name in the active service's names; the code without one.
  static std::string GetCurrencyName(const std::string& code);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void ClearAllRows();
  void ClearBalanceRows();
  void LayoutGrids();
  bool IsQueryAccount() const;
  // The signing context for the dialog; FALSE when the service, the account or the UID is
  // missing.
  BOOL PrepareDialog(CRuvoHKPanApplyConfirmDlg* pDialog);

  std::unique_ptr<CQotReportCtrl> m_pBalanceGrid;
  int m_nPhase = kPhaseApplications;
  CFutOptAnswer<ITSResultHKQueryBankBalance> m_balances;
  CFutOptAnswer<ITSResultHKQueryWithdraw> m_applications;
  std::string m_strQueryAccount;
  int m_nGridsTop = -1;
};
