#pragma once
// The settlement reminder (template 25541): after a trade login, the amounts the stock accounts
// of the working trade UID are due to settle, asked of the trading service; refreshable, and
// closed on errors and after a minute without an answer. Modal, run by the trading manager.

#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "win/Dialog.h"
#include "qo/base/Messages.h"

class CSettleRemindDlg : public CDialog {
 public:
  static constexpr UINT IDD = 25541;
  static constexpr int kResultText = 711;
  static constexpr int kRefreshButton = 741;
  // The request's completion comes as NXP_REQUEST_DONE_MESSAGE (wParam the request, lParam this
  // dialog); the result step:
  static constexpr UINT_PTR kTimeoutTimer = 1;
  static constexpr UINT kTimeoutMs = 60000;

  explicit CSettleRemindDlg(CWnd* pParent = nullptr);
  ~CSettleRemindDlg() override;

  // The text of the account lines: one block per stock account ("S", any case) with something
  // to settle; the texts of nothing to settle or no stock account otherwise.
  static std::string BuildText(const std::vector<NXP_QUERYACT_RECORD>& records);

  // Asks the service again; FALSE when the request could not be made or started.
  BOOL Query();
  std::string GetResultText() const;
  BOOL IsRefreshEnabled() const;
  // The account the reminder is about (empty before OnInitDialog found one).
  const std::string& GetAccount() const { return m_strAccount; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnDestroy() override;

 private:
  void OnResult();
  void ShowError(const std::string& text);
  void ReleaseRequest();

  std::string m_strUid;
  std::string m_strAccount;
  ITSRequest* m_pRequest = nullptr;  // one reference
  ITSResult* m_pResult = nullptr;    // one reference
  CEdit m_text;
  CButton m_btnRefresh, m_btnClose;
};
