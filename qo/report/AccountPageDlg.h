#pragma once
// The account pages of the quick report pane: modeless child dialogs with the account combo of
// the active trade service at the top, a query button and one result area (a grid or an HTML
// window) below. What every page shares lives here: registration for the trading model's
// notices, filling and synchronising the account combo, the trade service's state, one pending
// request at a time with its completion (1337), key forwarding to the hosting pane and the row
// layout. A page adds its controls, its account filter, its request and its result.
// Enter and Esc never close a page. UI thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qo/base/CtrlLayout.h"
#include "qo/base/MiniTradeKeyForwarder.h"
#include "toolkit/Button.h"
#include "win/Controls.h"
#include "win/Dialog.h"

// Controls every account page has.
constexpr UINT IDC_PAGE_ACCOUNT_COMBO = 670;
constexpr UINT IDC_PAGE_QUERY = 743;

// Texts of a query that cannot run yet.
constexpr UINT IDS_PAGE_NO_ACCOUNT = 37451;
constexpr UINT IDS_PAGE_NOT_CONNECTED = 37449;
constexpr UINT IDS_PAGE_NO_ACCOUNTS = 37450;

// Kinds of the login service's notices (1134) a page follows.
constexpr WPARAM PAGE_NOTICE_COMMAND = 3;     // lParam QOV_NOTIFY_CMD
constexpr int PAGE_NOTICE_TRADE_STATE = 18;   // its command: "%d %s" with the trade state
constexpr WPARAM PAGE_NOTICE_CONNECTION = 8;  // lParam PAGE_CONNECTION_NOTICE

#pragma pack(push, 1)
// A trade service's connection notice: the service's name and whether it is connected.
struct PAGE_CONNECTION_NOTICE {
  char szName[32];  // the login service's trade-login record: the id, then the flag at byte 32
  int32_t nConnected;
};
// What an account synchronisation (1335, wParam -16) carries: the account and whether the page
// refreshes after taking it.
struct PAGE_ACCOUNT_SYNC {
  const NXP_ACCOUNT_RECORD* pAccount;
  int32_t nPost;
};
#pragma pack(pop)

class CAccountPageDlg : public CDialog {
  DECLARE_DYNAMIC(CAccountPageDlg)

 public:
  CAccountPageDlg(UINT nIDTemplate, CWnd* pParent);
  ~CAccountPageDlg() override;

  // Creates the page from its template as a child of pParent; nFlag is the page's own.
  virtual BOOL Create(CWnd* pParent, int nFlag);
  using CDialog::Create;
  // Re-reads the active trade service's state: accounts when connected, else none.
  virtual void OnTradeServiceChanged();

  // ---- Accounts ----
  // Fills the combo from the active service's accounts the page accepts; whether any came.
  BOOL FillAccounts();
  void ClearAccounts();
  // The combo holds this one account (a copy), selected.
  void SetSingleAccount(const NXP_ACCOUNT_RECORD& account);
  // The combo's selection becomes the query's account.
  void TakeSelection();
  const NXP_ACCOUNT_RECORD* GetSelectedAccount() const { return m_pSelAccount; }
  const std::vector<NXP_ACCOUNT_RECORD>& GetAccounts() const { return m_accounts; }
  CComboBox& GetAccountCombo() { return m_comboAccount; }
  CXTButton& GetQueryButton() { return m_btnQuery; }

  // ---- The pending request ----
  ITSRequest* GetPendingRequest() const { return m_pRequest; }
  // Cancels and lets go of the held request while it runs; a finished one stays for its result.
  void CancelPendingRequest();
  // Lets go of the held request, finished or not.
  void ReleasePendingRequest();
  // The common steps of a page's request: the account block of the account, the send with the
  // page as the target of 1337, and the request held as the pending one. Takes over pRequest
  // (released on failure); FALSE when it did not go out.
  BOOL SendPageRequest(ITSObject* pObject, ITSRequest* pRequest,
                       const NXP_ACCOUNT_RECORD* pAccount);
  // The answer of the held request (a new reference); null while none is there.
  ITSResult* GetPendingResult() const;

  // The id of the not-ready text the query button shows now.
  UINT GetNotReadyTextId() const;
  CCtrlLayout& GetLayout() { return m_layout; }

  // Keys and clicks go to the hosting pane first (F5 refreshes it, F10 is its command).
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // ---- What a page adds ----
  virtual bool AcceptAccount(const NXP_ACCOUNT_RECORD& account) const { return true; }
  // Its own controls and lists, before the accounts are filled.
  virtual BOOL PreparePage() { return TRUE; }
  // The rows of its layout (control ids); the combos shrink down to 10 pixels.
  virtual std::vector<std::vector<UINT>> GetLayoutRows() const;
  virtual CWnd* GetResultWnd() { return nullptr; }
  // The selected account changed (the query object follows it).
  virtual void OnAccountChanged() {}
  // The query of the page (the button's checks passed).
  virtual void RunQuery() {}
  // The completion of the held request; the button is enabled again afterwards.
  virtual void OnRequestDone() {}
  // A refresh the page was asked for (1541).
  virtual LRESULT OnRefreshPage(WPARAM wParam, LPARAM lParam) { return 0; }
  // Whether the page follows account synchronisation (1335).
  virtual BOOL HandlesAccountSync() const { return TRUE; }

  // Shows the not-ready text in the program's message box owned by the page.
  void ShowNotReadyMessage();
  // Runs the query button's step (visible page, button there, an account selected).
  void OnQueryButton();
  // Lays the first row out over the width and puts the result area under it.
  void LayoutPage(int cx, int cy);
  LRESULT OnAppNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnAccountSync(WPARAM wParam, LPARAM lParam);

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

  int m_nFlag = 0;

 private:
  void BuildLayout();

  CComboBox m_comboAccount;
  CXTButton m_btnQuery;
  std::vector<NXP_ACCOUNT_RECORD> m_accounts;
  const NXP_ACCOUNT_RECORD* m_pSelAccount = nullptr;  // into m_accounts
  ITSRequest* m_pRequest = nullptr;                   // one reference
  CCtrlLayout m_layout;
  CMiniTradeKeyForwarder m_forwarder;
};
