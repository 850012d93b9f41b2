#pragma once
// The account state of the quick report pane: the accounts of the active trade service as the
// account box lists them, the account the pane wants, the market it shows and the queue of
// accounts that received trade notices while another account was shown (behind the blinking
// notice icon). The pane implements IQuickReportAccountsPane, the controls and sources this
// state drives; what the trading model says is read into QuickAccountModel.

#include <deque>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "win/Types.h"

class COrder;

// The notice icon's timer and the command that shows the next queued account.
constexpr UINT kQuickNoticeTimer = 9239;
constexpr UINT kQuickNoticeBlinkMs = 1000;
constexpr UINT kQuickShowNextAccountCmd = 652;
// The market buttons (stock, futures/options, Hong Kong).
constexpr UINT kQuickMarketCmds[3] = {1178, 1179, 1180};
// Account sync from a trade view: message 1335 with this wParam.
constexpr UINT kQuickAccountSyncMsg = 1335;
constexpr WPARAM kQuickAccountSyncParam = static_cast<WPARAM>(-16);

// What the quick report pane does for its account state.
class IQuickReportAccountsPane {
 public:
  // ---- The account box ----
  // The box's window exists (and the market-data hub the pane lives on).
  virtual BOOL HasAccountBox() = 0;
  virtual void ClearAccountBox() = 0;
  // FALSE when the box refuses the text.
  virtual BOOL AddAccountText(const std::string& text) = 0;
  virtual int GetAccountCount() = 0;
  // -1 for none.
  virtual int GetAccountSel() = 0;
  virtual void SetAccountSel(int nIndex) = 0;
  // ---- Controls ----
  virtual void EnableQueryButton(BOOL bEnable) = 0;
  // Timer 9239 and the lit icon on, or off with the normal icon.
  virtual void SetNoticeBlinking(BOOL bOn) = 0;
  // The blink's image: lit or normal.
  virtual void ShowNoticeIcon(BOOL bLit) = 0;
  // Whether a market button (0 stock, 1 futures/options, 2 Hong Kong) is enabled.
  virtual BOOL IsMarketEnabled(int nMarket) = 0;
  virtual void UpdateMarketChecks() = 0;
  virtual void PostCommand(UINT nCommand) = 0;
  // ---- Grids and sources ----
  virtual int GetDisplayMode() = 0;
  virtual void SetDisplayMode(int nMode) = 0;
  virtual void ClearGrids() = 0;
  // Both grids cleared, given the market's column tables, and new order and match sources.
  virtual void MakeSourcePair(int nMarket) = 0;
  virtual void StopPendingRequests() = 0;
  // Both check marks reset, then the query (bAutomatic).
  virtual void Requery(BOOL bAutomatic) = 0;
  virtual void SetOpenOrdersOnly(BOOL bOn) = 0;

 protected:
  ~IQuickReportAccountsPane() = default;
};

// What the trading model says that the account choice depends on.
struct QuickAccountModel {
  BOOL bViewSync = FALSE;    // views take the account of the last order
  std::string lastTrade[3];  // last traded account: stock, futures/options, Hong Kong
  int nLastType = 0;         // market code of the last order (1, 2, 3)
  std::string mainAccount;   // the maintenance account (kind 1)
  // From the program's deal manager.
  static QuickAccountModel FromDealMgr();
};

// An account queued by a notice: its id and market code (1 or 4 stock, 2 futures/options, 3
// Hong Kong).
struct QuickQueuedAccount {
  std::string strAccount;
  int nCode = 0;
  bool operator==(const QuickQueuedAccount& o) const {
    return nCode == o.nCode && strAccount == o.strAccount;
  }
};

// The market tests on an account kind (0 any market): 0 stock, 1 futures/options, 2 Hong Kong.
bool QuickAccountInMarket(int nKind, int nMarket);
// The market an account kind is shown in (stock first); 0 for none.
int QuickMarketOfKind(int nKind);
// The mode of the market (code 1 stock, 2 futures/options, 3 Hong Kong) that keeps the mode's
// family (orders or matches) and its more-columns property.
int QuickModeForMarketCode(int nCode, int nMode);

// The order fix-up of the query sources for its service's markets: its market fields from the
// service's settings (a Hong Kong order from its exchange code alone), its market name, then the
// price decimals still not given (2 stock and foreign, 4 futures and options, 3 the rest).
// FALSE when the order's service has no settings. The service id fix-up is FillServiceTSID.
BOOL QuickFillOrderMarket(COrder* pOrder);
void QuickFillOrderDecimals(COrder* pOrder);

class CQuickReportAccounts {
 public:
  explicit CQuickReportAccounts(IQuickReportAccountsPane* pPane) : m_pPane(pPane) {}

  // Fills the list from the accounts read (the service's, in its order); not connected empties
  // it. The model decides which account ends selected.
  void Refill(BOOL bConnected, const std::vector<NXP_ACCOUNT_RECORD>& accounts,
              const QuickAccountModel& model);
  // Refill from the active service's object of the program's deal manager.
  void Refill(const std::string& strTSID, BOOL bConnected);

  // Selects the first entry of that id and kind and makes it the wanted account.
  BOOL SelectAccount(const std::string& strAccount, int nKind);
  // The selected entry; FALSE (and an empty entry) when the box and the list disagree.
  BOOL GetCurrentAccount(NXP_ACCOUNT_RECORD* pAccount) const;
  BOOL SelectAccountForMarket(const QuickAccountModel& model);
  void OnAccountChanged(BOOL bRequery);
  // The market field becomes nMarket; TRUE when a source pair was made.
  BOOL SetMarket(int nMarket);
  // Commands 1178 to 1180.
  void OnMarketButton(int nMarket, const QuickAccountModel& model);
  // Message 1335: the market code and account of a trade view's sync record.
  LRESULT OnAccountSync(WPARAM wParam, int nCode, const std::string& strAccount, BOOL bRequery,
                        const QuickAccountModel& model);

  // A trade notice for an account the pane does not show; TRUE when queued.
  BOOL QueueNoticeAccount(const std::string& strAccount, int nKind);
  // Command 652.
  void ShowNextQueuedAccount();
  // Timer 9239: the icon by the second; bAutoNext (bit 8 of login item 19) moves on by itself.
  void OnBlinkTimer(long long nNowSeconds, BOOL bAutoNext);

  // The request account block of the selected account, or of the listed entry of that id and
  // kind; FALSE without one. The caller keeps its reference to the object (the query sources
  // release it themselves).
  BOOL BuildAccountInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo) const;
  BOOL BuildNamedAccountInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo,
                             const std::string& strAccount, int nKind) const;
  // The order's account display text and second id from the listed entry of its account.
  BOOL FillOrderAccount(COrder* pOrder) const;

  const std::vector<NXP_ACCOUNT_RECORD>& GetAccounts() const { return m_accounts; }
  const NXP_ACCOUNT_RECORD& GetWantedAccount() const { return m_wanted; }
  const std::deque<QuickQueuedAccount>& GetQueue() const { return m_queue; }
  int GetMarket() const { return m_nMarket; }
  int GetPrevMarket() const { return m_nPrevMarket; }

 private:
  // The market code the last order's family names, by which last traded ids are listed.
  int LastTradedCode(const QuickAccountModel& model) const;
  bool Lists(const std::string& strAccount) const;
  void RequeryAfterChange();
  // Empties the list, the queue and the box; FALSE without the box.
  BOOL BeginRefill();
  void SelectMainAccount(const std::string& strMain);
  static BOOL BuildInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo, const NXP_ACCOUNT_RECORD& a);

  IQuickReportAccountsPane* m_pPane;  // not owned
  std::vector<NXP_ACCOUNT_RECORD> m_accounts;
  NXP_ACCOUNT_RECORD m_wanted = EmptyAccount();
  std::deque<QuickQueuedAccount> m_queue;
  int m_nMarket = 0;
  int m_nPrevMarket = -1;

 public:
  static NXP_ACCOUNT_RECORD EmptyAccount();
};
