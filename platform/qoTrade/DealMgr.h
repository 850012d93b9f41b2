#pragma once
// CDealMgr: the trading model's deal manager. It keeps the trading services of the logged-in
// user with their accounts (taken from each service's connection object after the trade
// login), the active service, the user's trade price setting, and the windows that want trade
// notices; it runs requests through the trading proxy, sends orders (checks, confirmation, the
// send, the broker's answer on each order) and turns result codes into the user's texts.
// UI thread only; requests run on the proxy's workers while the model waits, handling messages.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NXObj/NXObj.h"
#include "NXProxy2/TSObject.h"
#include "NXProxy2/TSQuery.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockQuota.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/RequestTracker.h"
#include "win/Types.h"

class CTradeCenter;
class CWnd;
class IMITHost2;
class CMITTaskMgr;
class ITradeSymbolCallback;

// One trading service as the model knows it: its id, its connection object and the accounts of
// its trade login, in the model's order.
class CTradeService {
 public:
  explicit CTradeService(std::string id) : m_strID(std::move(id)) {}
  ~CTradeService();
  CTradeService(const CTradeService&) = delete;
  CTradeService& operator=(const CTradeService&) = delete;

  const std::string& GetID() const { return m_strID; }
  int GetAccountCount() const { return static_cast<int>(m_accounts.size()); }
  const NXP_ACCOUNT_RECORD* GetAccount(int index) const;
  // The account of that id (and type, unless -1); null when the login has none.
  const NXP_ACCOUNT_RECORD* FindAccount(const std::string& accountId, int accType = -1) const;
  const std::vector<NXP_ACCOUNT_RECORD>& GetAccounts() const { return m_accounts; }
  // The credit word of the account's record (non-zero: it trades on credit); 0 for an account
  // the login did not give.
  int AccCreditType(const std::string& accountId) const;

 private:
  friend class CDealMgr;
  std::string m_strID;
  ITSObject* m_pObject = nullptr;  // one reference held; null until the service logged in
  std::vector<NXP_ACCOUNT_RECORD> m_accounts;
};

// What a send told the result window (QOT_SEND_RESULT's lParam, valid during the message).
struct QotSendResults {
  std::vector<const COrder*> orders;
  int accepted = 0;
};

class CDealMgr {
 public:
  CDealMgr();
  ~CDealMgr();
  CDealMgr(const CDealMgr&) = delete;
  CDealMgr& operator=(const CDealMgr&) = delete;

  // ---- Services and accounts ----
  // The id of the service the trade windows work on; empty until one is set.
  const std::string& GetActServiceTSID() const { return m_strActTSID; }
  // Makes the service active; FALSE for an empty id.
  BOOL SetActService(const std::string& tsid);
  // Takes the accounts of the service's trade login from its connection object (bClear 0),
  // or forgets them and the object when the service logged out (bClear 1). FALSE when the
  // proxy has no object for a service that logged in.
  BOOL UpdateAccount(const std::string& tsid, int bClear);
  // The service with its accounts (the active one for an empty id); null when the model has
  // none (no trade login).
  const CTradeService* GetTradeService(const std::string& tsid = std::string()) const;
  // The service's connection object (the active one for an empty id), a new reference the
  // caller releases; null when the service has not logged in.
  ITSObject* GetTSObject(const std::string& tsid = std::string()) const;
  // 0 disconnected, 1 logging in, 2 or 3 connected.
  int TradeConnState(const std::string& tsid = std::string()) const;
  // Puts a login's accounts in the model's order: stock, futures and options, Hong Kong, then
  // the rest, each kind in the broker's order.
  void ReOrderAccount(std::vector<NXP_ACCOUNT_RECORD>& accounts) const;
  // The group accounts of the login information (flag 1: load, 0: none); no account groups are
  // served here, so only the choice is kept.
  void LoadGroupAccount(int flag, const std::string& loginInfo);
  // Fills the request account block of the account: its ids and texts and the trade password
  // from the connection object's record; kind and account type go into the block (accType 0:
  // the record's). accountText names the second id the broker reads with the account (its
  // branch); when empty the record's is used. FALSE when the object lacks the account.
  BOOL BuildRequestAccInfo(ITSObject* object, NXP_ACCOUNT_INFO* info, const std::string& accountId,
                           const std::string& accountText, int kind, int accType) const;

  // ---- Requests ----
  // Runs the request and waits for it (messages are handled meanwhile, at most the request
  // time-out); non-zero with the result (a new reference) when an answer came. flag 1 keeps the
  // request as the pending one that CancelRequest ends.
  BOOL HandleRequest(ITSRequest* request, ITSResult** result, int flag);
  // Ends the pending request's wait; its answer is dropped.
  void CancelRequest();
  // Has the request signed with the customer's certificate (DealMgrSign.cpp): the requirement of
  // the account type for the customer of the UID text (else the customer's trading certificate,
  // kind 1) of the service, through its plug-in, on the UI thread, as the kit may ask the user
  // for the key's passphrase. pOwner and flag are not read; dataType NXP_CADATA_REQUEST. FALSE
  // when the service, the requirement or the plug-in is missing or the signature was refused
  // (GetLastSignError says why).
  BOOL RequestDoSign(const std::string& tsid, const std::string& uid, ITSRequest* request,
                     int accType, CWnd* pOwner, int flag, int dataType);
  const std::string& GetLastSignError() const { return m_strLastSignError; }
  // Seconds the model waits for a request's answer (queries and orders).
  void SetRequestTimeout(int seconds) { m_nRequestTimeout = seconds > 0 ? seconds : 1; }
  int GetRequestTimeout() const { return m_nRequestTimeout; }

  // ---- Orders ----
  // Sends the orders: each is checked (side, volume, price, symbol, account, connection),
  // confirmed when bConfirm (a Yes/No question owned by pOwner), sent, and carries its outcome
  // afterwards (m_nSendStatus: accepted, refused, unconfirmed or not sent; the status text and
  // the broker's code and message). A check failure, a refusal and an unconfirmed send are told
  // in a message box. *pOut: the number of orders the broker accepted. Non-zero when at least
  // one was accepted. The accepted orders are announced to the registered windows and pOwner
  // as trade notices (1174); pResultWnd gets QOT_SEND_RESULT.
  int SendOrder(COrder* order, int option, int* pOut, CWnd* pOwner = nullptr,
                CWnd* pResultWnd = nullptr, int bConfirm = 0);
  int SendOrder(const std::vector<COrder*>& orders, int option, int* pOut, CWnd* pOwner = nullptr,
                CWnd* pResultWnd = nullptr, int bConfirm = 0);
  // A pushed order or deal report: announced to the registered windows (notice 2 or 3).
  void ActReportNotify(const COrder* report);
  // The order's trading date (the service's trading date of its market, else today). Returns
  // the date. ORDER_FLAG_STOPPED stays as it was: the trading dates carry no stopped state.
  int GetOrderTDate(COrder* order) const;
  // The same from the market's last trading date (the third value of its dates), else today.
  int GetOrderLastTDate(COrder* order) const;
  // The login's fee and tax rates ("FeeRate", "TaxRate" of its login information), kept
  // for the match and account pages; whether either is given. Nothing computes fees from them
  // here: the broker's match records carry their own.
  BOOL InitTaxAndFee();
  const std::string& GetFeeSpec() const { return m_strFeeSpec; }
  const std::string& GetTaxSpec() const { return m_strTaxSpec; }

  // The account's stock quota: mode 1 reads it from a quota answer's text (its "Data" element's
  // values) and keeps it, mode 0 gives the one kept. FALSE for a null record, a text without
  // the element, or (mode 0) before one was read.
  BOOL GetStockQuotaData(StockQuotaData* record, int mode, const std::string& text);

  // ---- Notices ----
  // Trade notices reach the window as message 1174 until it is removed.
  void AddNotifyWnd(HWND hWnd);
  void RemoveNotifyWnd(HWND hWnd);
  void AddNotifyWnd(CWnd* pWnd);
  void RemoveNotifyWnd(CWnd* pWnd);
  // Sends the notice to every registered window and every window of the symbol pool, each once
  // (synchronously: the record lives during the call), and, when given, to one more window.
  void PostTradeNotice(int kind, const TRADE_NOTIFY_RECORD& record, HWND extra = nullptr);
  // Sends the message to every registered window (each once, synchronously).
  void SendNotifyWndMsg(UINT message, WPARAM wParam, LPARAM lParam);

  // ---- Group orders and the maintenance account ----
  // The group-order setting and the maintenance account of the user's accounts; TRUE when the
  // user changed them. Neither is served here (no account groups, no maintenance account):
  // they answer FALSE.
  BOOL SetGroupOrderSetting();
  BOOL SetMaintAcct();

  // ---- Texts of codes ----
  // The user's text of a result code (the connector's 8000, 8001, 8003, 8200); FALSE for codes
  // the model does not know.
  BOOL XferErrorCode(int nCode, std::string& text) const;
  // The same for a broker's error code text ("E105").
  BOOL XferErrorCode(const std::string& errCode, std::string& text) const;

  // ---- Settings ----
  // Reads the user's trade setting from the folder ("TradeSetting.ini"); FALSE when the folder
  // holds none (the defaults stay).
  BOOL LoadSetting(const std::string& folder);
  const std::string& GetSettingFolder() const { return m_strSettingFolder; }
  CTradePriceSetting* GetTradeSetting() { return &m_priceSetting; }
  BOOL SaveTradeSetting();
  // The service's default trade setting; FALSE for a null record.
  BOOL GetTradeDefaultSetting(const std::string& tsid, TradeDefaultSetting* setting) const;
  // The set of order-type texts of the service (one set here).
  int GetCreditType() const { return 0; }
  // 0: the trade bar of the trading screens.
  int GetTradeBarType() const { return 0; }
  // Whether the model runs the given simulation type; it never simulates here.
  BOOL IsTradeSimType(int nType) const;
  // Trade types (view types) of the stock family.
  static BOOL IsStockTT(int tradeType);
  // The login service's trading-date type of a trade type: 0 stocks, 3 futures and options,
  // 100 Hong Kong.
  static int ConvertTT2TDateType(int tradeType);
  // The service's lists: markets ("TW", "HK" as the quote symbols' suffixes), currencies and
  // exchanges; their counts.
  int GetSupportMarket(const std::string& tsid, std::vector<CMarketInfo>& list) const;
  int GetSupportCurrency(const std::string& tsid, std::vector<CCurrencyInfo>& list) const;
  int GetSupportExchange(const std::string& tsid, std::vector<CExchangeInfo>& list) const;
  // Trade-type bit masks of the service and of its accounts (type 0 0x01, 1 and 2 0x02, 3 0x04,
  // 4 0x08, 5 0x20, 6 0x10, 7 0x80). The accounts' mask is the markets of the service's accounts:
  // stock 0x01 (0x20 too for an emerging-stock account), futures and options 0x0A, Hong Kong
  // 0x10. The service's is the accounts' once it has logged in, before that every market the
  // broker connector trades (0x3B).
  unsigned GetSupportTrade(const std::string& tsid) const;
  unsigned GetAccountSupportTrade(const std::string& tsid) const;
  // The service's own order of the mini trade windows' tabs (trade types); 0 (nothing added)
  // when the service gives none, as every service does here.
  int GetTradeBarSeq(const std::string& tsid, std::vector<unsigned>& seq) const;
  BOOL IsSupportedTradeSymbolType(const std::string& tsid, int symbolType) const;
  // The rest of a service's settings (the settings cache reads them once): the descriptions of
  // its pushed report codes by report kind, markets beyond the supported ones, the account
  // views' settings by view id, extra configuration values, order sources by list id and code,
  // its actions, the lengths a trade password may have (0 and 0: not checked), the broker's
  // record. The broker gives no pushed reports, extra markets, view settings, extra values or
  // actions: those lists are empty. FALSE only for an empty service id.
  BOOL GetActReportInfoList(const std::string& tsid,
                            std::map<int16_t, std::vector<CActReportInfo>>& lists) const;
  BOOL GetExtraMarket(const std::string& tsid, std::vector<CMarketInfo>& list) const;
  BOOL GetViewSetting(const std::string& tsid, std::map<int16_t, ViewSetting>& settings) const;
  BOOL GetExtraConfig(const std::string& tsid, std::map<std::string, std::string>& values) const;
  BOOL GetSourceList(const std::string& tsid,
                     std::map<int16_t, std::map<std::string, CSourceInfo>>& lists) const;
  BOOL GetActionList(const std::string& tsid, std::map<int, std::string>& actions) const;
  BOOL GetPwdSetting(const std::string& tsid, int& minLength, int& maxLength) const;
  // "code" and "name" of the broker from the service's configuration; FALSE without it.
  BOOL GetBrokerInfo(const std::string& tsid, std::map<std::string, std::string>& info) const;
  // The active service's default trade setting.
  BOOL GetTradeDefault(TradeDefaultSetting* setting) const {
    return GetTradeDefaultSetting(m_strActTSID, setting);
  }
  // No foreign symbol has a unit converter here.
  const CTradeUnitConverter* GetTradeUnitConverter(const std::string&) const { return nullptr; }
  // The service's configuration (a new reference), or null.
  ITSConfig* GetConfigObject(const std::string& tsid = std::string()) const;
  // The open/close values an order of the market type may take, in the order the order entry
  // lists them (new, close, day trade, automatic for futures and options; none for the rest);
  // their count.
  int GetOffSetAry(int dealType, std::vector<int>& values) const;

  // ---- Symbol pickers (DealMgrPickers.cpp) ----
  // A stock through the program's symbol search (the symbol callback), starting from the text;
  // a futures contract, or an option contract with the side chosen ('B' or 'S'), through the
  // contract picker of the product tables. TRUE with the symbol id and its name in out; FALSE
  // when cancelled, without the search, or when the tables hold no contract of the kind. The
  // second text is not read.
  BOOL SymbolDlgSearchStock(HWND hWnd, std::vector<std::string>& out, const std::string& text,
                            const std::string& unused);
  BOOL SymbolDlgSearchFuture(HWND hWnd, std::vector<std::string>& out, const std::string& unused1,
                             const std::string& unused2);
  BOOL SymbolDlgSearchOption(HWND hWnd, std::vector<std::string>& out, const std::string& unused1,
                             const std::string& unused2, int& side);

  // ---- Hedging and maintenance accounts (DealMgrHedge.cpp) ----
  // Whether the account may hedge the symbol's holding: 0 no, 1 sell what it holds, 2 also buy
  // back what it sold beyond its holding. The broker's hedging rules are not served here: 0.
  int CanHedge(const std::string& symbol, const CStockKey* key, const NXP_ACCOUNT_RECORD* account,
               int flag) const;
  // The account id the broker keeps under maintenance for the kind; empty when none (the broker
  // names none here).
  std::string GetMaintAcct(int kind) const;
  // The day-trade sale's risk warning (credit kind 16) over the view: a Yes/No box, No the
  // default. 1 when the user accepts the risk, else 0.
  int DoHedgeWarningDlg(HWND hView) const;

  // The account ids of the last order of each family and the family of the last one (1 stock,
  // 2 futures and options, 3 Hong Kong); the views' selected accounts of each family.
  static std::string strAccLastTradeID, strAccLastTradeIDFutOpt, strAccLastTradeIDHK;
  static int nAccLastType;
  static std::string strViewAccLastTradeID, strViewAccLastTradeIDFutOpt, strViewAccLastTradeIDHK;
  // Makes the account the last traded one of its family (a Hong Kong account the Hong Kong one,
  // a futures and options account that one, any other the stock one); nothing for null.
  static void SetGrobalAccLastTradeID(const NXP_ACCOUNT_RECORD* account);

  // The trade state the main frames' titles show (the active service's connection state) and
  // the push state of the report services, which their notice (1144) sets.
  int GetTradeState() const { return TradeConnState(); }
  int GetPushState() const { return m_nPushState; }
  void SetPushState(int state) { m_nPushState = state; }
  // The program's data connection state as the frame manager last showed it (0 to 5).
  int GetDataConnState() const { return m_nDataConnState; }
  void SetDataConnState(int state) { m_nDataConnState = state; }

  // ---- Start and the program's objects (the frame manager) ----
  // The model's window, a flag, a text and a mode; FALSE without a window.
  BOOL Init(CWnd* pWnd, int flag, const std::string& text, int mode);
  BOOL IsInit() const { return m_hWnd != nullptr; }
  // A parameter of the model ({8, 1} from the frame manager); GetParam 0 for one never set.
  void SetParam(int key, int value) { m_params[key] = value; }
  int GetParam(int key) const;
  // The program's host object (kept, not owned), which the model's own managers would use.
  void InitOtherMgr(void* host) { m_pHostObject = host; }
  void* GetHostObject() const { return m_pHostObject; }
  // The program's order-safety object (kept, not owned).
  void SetTradeSafety(void* safety) { m_pTradeSafety = safety; }
  void* GetTradeSafety() const { return m_pTradeSafety; }
  // The program's symbol search and exchange authorisation for the order bars (kept, not
  // owned); null until the frame manager lends one.
  void SetSymbolCallback(ITradeSymbolCallback* callback) { m_pSymbolCallback = callback; }
  ITradeSymbolCallback* GetSymbolCallback() const { return m_pSymbolCallback; }
  // The lot sizes the trading object library asks for: the symbol pool's.
  INXLotSize* GetLotSizeObject();
  // The id of the proxy's service at the index; empty for none.
  static std::string Index2TSID(int index);
  // An HTML message of the service ("StartMessage" 10001, "LoginDBMessage" 10002): a page
  // address or an HTML text and the size to show it in, as the service's settings give them
  // ("<name>Url", "<name>Html", "<name>Size"). FALSE when they give neither text.
  BOOL GetHtmlTextMessage(const std::string& tsid, int kind, const std::string& name,
                          std::string& url, std::string& html, int& width, int& height) const;
  // The days before a certificate's expiry to warn of; FALSE: the service names none.
  BOOL GetCASetting(const std::string& tsid, int& days) const;
  // The host of the market-if-touched tasks (MITTaskMgr.h); never null.
  IMITHost2* GetMITTaskMgr() const;
  // The store of the user's query records the charts mark (TradeCenter.cpp); never null.
  CTradeCenter* GetTradeCenter();

  // ---- Footers of the account views ----
  // The footer of an account view (its view id) of the service: a page address and an HTML
  // text. FALSE when the service gives none for the view (the broker here gives none; SetFooter
  // keeps what a service's settings give).
  BOOL GetFooter(const std::string& tsid, unsigned nViewId, std::string& url,
                 std::string& html) const;
  // The footer's height in pixels for the view id; 0 when none was given.
  int GetFooterHeight(unsigned nViewId) const;
  void SetFooter(const std::string& tsid, unsigned nViewId, const std::string& url,
                 const std::string& html, int nHeight);

  // ---- Layouts of the trading area (DealMgrLayout.cpp; CLayoutBuilder cuts the rest) ----
  // The broker's home group ("GroupDoc", group 508) of the service; empty: the broker here
  // has no home page of its own.
  std::string GetHomeLayout(const std::string& tsid) const;

  // Forgets every service, window, footer and pending request (the program's end).
  void Term();

 private:
  CTradeService* FindService(const std::string& tsid) const;
  // Sends one checked order; the order carries its outcome.
  void SendOne(COrder& order, int option, HWND owner);
  // Runs the request and waits: 0 with the result (a new reference), or the tracker's wait
  // result (kNotSent when it never started, kTimedOut, an abort's value).
  int RunRequest(ITSRequest* request, ITSResult** result, int flag);
  // What refuses the order before it goes out: 0, or the text of the refusal.
  std::string PreCheck(COrder& order, int option);

  std::string m_strActTSID;
  std::string m_strLastSignError;
  std::string m_strFeeSpec, m_strTaxSpec;
  std::string m_strSettingFolder;
  std::map<std::string, std::unique_ptr<CTradeService>> m_services;
  std::vector<HWND> m_notifyWnds;
  CTradePriceSetting m_priceSetting;
  CRequestTracker m_tracker;
  BOOL m_bPendingRequest = FALSE;
  int m_nRequestTimeout = 60;
  int m_nGroupAccountFlag = 0;
  int m_nPushState = 0;
  int m_nDataConnState = 0;
  HWND m_hWnd = nullptr;
  std::map<int, int> m_params;
  void* m_pHostObject = nullptr;                      // the program's, not owned
  void* m_pTradeSafety = nullptr;                     // the program's, not owned
  ITradeSymbolCallback* m_pSymbolCallback = nullptr;  // the program's, not owned
  struct CFooter {
    std::string url, html;
  };
  std::map<std::pair<std::string, unsigned>, CFooter> m_footers;
  std::map<unsigned, int> m_footerHeights;
  std::unique_ptr<StockQuotaData> m_pQuota;  // the last quota read
  std::unique_ptr<CMITTaskMgr> m_pMITTaskMgr;
};

// The program's deal manager; lives until the program ends.
CDealMgr* DealMgr();
