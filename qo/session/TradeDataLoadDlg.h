#pragma once
// The first trade data of the working trade UID, loaded right after a trade login and after a
// switch to another UID: the stock accounts' trade book in one query, each futures account's in
// one query, the broker's table of error messages (kept program-wide) and each futures account's
// MIT agreement. A small modal dialog shows a moving progress bar and the text of the last failed
// request, and closes by itself when the requests have run. The same unit keeps the account filter
// of a re-login and the error-message table. UI thread.

#include <map>
#include <memory>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/ColorLabel.h"
#include "qoUtil/RequestTracker.h"
#include "win/Dialog.h"

class CProgressCtrlEx;
class CUidRecord;

// ---- The account filter of a re-login: only the re-logged futures accounts are queried again ----
void ClearAccountFilter();
void EnableAccountFilter();
// Kept only while the filter is on.
void AddAccountFilter(const std::string& account);
BOOL IsAccountFilterOn();
// Whether the account passes: always while the filter is off.
BOOL IsAccountInFilter(const std::string& account);

// ---- The broker's error messages, keyed "Source,ID" ----
// 1 and the message when the table holds the key; 0 (message unchanged) otherwise.
int LookupTradeErrorMessage(const std::string& key, std::string& message);
void ClearTradeErrorTable();
// Replaces the table with the rows of an answer ("ID", "Message", "Source"; a later row of the
// same key wins). 1, or 0 with the table empty when the answer cannot be read.
int LoadTradeErrorTable(const std::string& answer);
int GetTradeErrorCount();

class CTradeDataLoadDlg : public CDialog {
 public:
  static constexpr UINT IDD = 227;
  static constexpr int kMessageLabel = 1151;
  static constexpr int kProgressPlace = 1152;
  // Sent to the parent around every wait: wParam 1 before, 0 after.
  static constexpr UINT kWaitNotice = 1333;
  static constexpr UINT_PTR kLoadTimer = 1;
  static constexpr UINT_PTR kOkTimer = 2;
  // The dialog ends with this when its request tracker cannot start.
  static constexpr int kTrackerFailed = 6;

  explicit CTradeDataLoadDlg(CWnd* pParent = nullptr);
  ~CTradeDataLoadDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The load (timer 1); the dialog posts its OK command to itself when every step ran.
  void RunLoad();
  // The error-table query: 1 when the request went out.
  int QueryTradeErrorTable();
  // One futures account's MIT agreement: 1 when the request went out.
  int QueryMITAgreement(const NXP_ACCOUNT_RECORD& account);
  // The agreement answer of the account: accounts whose agreement is in force ("Code" "0") are
  // registered with the trading model's MIT host.
  static void HandleMITAgreementAnswer(const std::string& account, const std::string& answer);
  static void AuthorizeMITAccount(const std::string& account);

  std::string GetMessageText() const;
  CRequestTracker& GetTracker() { return m_tracker; }
  CProgressCtrlEx* GetProgress() const { return m_pProgress.get(); }

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnDestroy() override;

 private:
  void CreateControls();
  void ProbeSymbolField();
  // Calls the request and waits (message 1333 around the wait): the result of a completed wait,
  // else null. The result replaces the one held.
  ITSResult* CallAndWait(ITSRequest* request);
  void ShowResultError(ITSResult* result);
  void SetMessage(const std::string& text);
  void ReleaseRequest();
  void ReleaseResult();

  ITSRequest* m_pRequest = nullptr;  // one reference
  ITSResult* m_pResult = nullptr;    // one reference
  std::unique_ptr<CProgressCtrlEx> m_pProgress;
  CColorLabel m_message;
  CButton m_btnOk;
  CStatic m_place;
  CRequestTracker m_tracker;
  std::string m_strMessage;
};

// The record of the working UID of the trading model's active service; null when there is none.
CUidRecord* FindWorkingUidRecord(std::string* uid = nullptr);
