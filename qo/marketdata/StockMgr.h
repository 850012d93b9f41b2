#pragma once
// The program-side market-data hub: receives every engine notice and fans it out to the windows
// registered with it. Start-up creates the one hub and keeps it in g_pStockMgr; the frame
// manager creates its hidden window (a child with id 1001) and ends it.
//
// It owns the symbol-list manager (lists, groups, the symbol table) and the title manager, and
// hands out IStockMgrService, through which windows make symbol lists and keys, and the news
// cage. It hands the trading model (qoTrade) the engine notices of types 32 and 34 and the
// accounts of a trade login, and keeps what each login hands out: authorised exchanges, trade
// sources, the report service's mode and the sales account ids. The auto-play list comes later.

#include <cstdint>
#include <memory>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "feed/Messages.h"
#include "qo/base/StockMgrLink.h"
#include "qo/marketdata/StockMgrService.h"
#include "qoStash/QoStash.h"
#include "win/Wnd.h"

class CNewsCage;
class CQOSymbolListMgr;
class CQOTitleMgr;
class CStockAttr;
class CStockNewsList;

// Messages the hub receives besides those of feed/Messages.h.
inline constexpr UINT QOM_LIST_COUNT = 1226;     // list-count change of the cloud sync

class CStockMgr : public CWnd, public IStockMgrLink {
 public:
  CStockMgr();
  ~CStockMgr() override;

  // The hidden child window (style WS_CHILD only, empty rectangle, no title).
  BOOL Create(CWnd* pParent, UINT nID);
  // Creates the managers and loads the lists of the user's data folder (the folder of the user
  // folders, or dataFolder when given). FALSE when a manager cannot be made.
  BOOL InitData(const std::string& dataFolder = std::string());
  // Releases the managers and the window; a second call finds nothing to release.
  void Term();

  IStockMgrService* GetService() { return &m_service; }

  // Registered windows receive the notices, in registration order, no duplicates: 1 when added,
  // 0 when already present (or null).
  BOOL AddNotifyWnd(HWND hWnd);
  // 1 when removed, 0 when not registered.
  BOOL RemoveNotifyWnd(HWND hWnd);

  // Sends the message to every registered window that still exists; 1.
  LRESULT SendNotifyWndMsg(UINT message, WPARAM wParam, LPARAM lParam);
  // Quote, tick and tick-list notices (types 4, 5, 6 of message 1124) wait in the stash while
  // "MessagePump" is not 0, unless they come from the pump; everything else is sent at once.
  // lParam points at the notice's 384-byte record.
  LRESULT DispatchNotify(UINT message, WPARAM wParam, LPARAM lParam, BOOL bFromPump);
  // Delivers the oldest waiting notice; non-zero while more wait. The argument has no effect.
  int PumpNotify(int nUnused);

  CqoStash& GetStash() { return m_stash; }

  // ---- managers and look-ups ----
  CQOSymbolListMgr* GetSymbolListMgr() const override { return m_pSymbolListMgr.get(); }
  CSymbolTableMgr* GetSymbolTableMgr() const override;
  // The service's text look-up and default-exchange form (see IStockMgrLink).
  BOOL LookUpSymbolGetString(int nKind, const std::string& symbol, const std::string& exchange,
                             std::string& out) override;
  std::string HandleDefaultExchangeSymbol(const std::string& id) override;
  CQOTitleMgr* GetTitleMgr() const override { return m_pTitleMgr.get(); }
  CNewsCage* GetNewsCage() const { return m_pNewsCage.get(); }
  // A value of a symbol from the symbol table (query 110 kind, 112 exchange, 172 category);
  // TRUE with the value.
  BOOL LookUpSymbolValue(int nKind, const std::string& symbol, const std::string& extra,
                         long& nValue) override;
  CWnd* GetHubWnd() override { return this; }
  void SetHtmlHost(const std::string& host) override { m_strHtmlHost = host; }
  const std::string& GetHtmlHost() const { return m_strHtmlHost; }
  // *state from the symbol table's text of query 112; 0 when it is empty or unknown.
  void GetSymbolState(const std::string& id, int* state);
  BOOL LookUpNameGetSymbolID(const std::string& name, std::string& id);
  BOOL IsValidTitleID(const std::string& id);
  // A user list (type 1) into the symbol-list manager; 0 for other types.
  int AddUserList(CListID* list);

  // ---- lists ----
  // A new list of the user list "ID_n".
  virtual BOOL CreateListByIndex(int n, CStockList** out, int flag);
  // A new list of the symbol's benchmarks (rows keep each record's int as extra value), or of
  // its related symbols of kind 1 to 7. FALSE when the engine gives no records.
  BOOL CreateBenchmarkList(CStockAttr* symbol, CStockList** out);
  BOOL CreateRelatedList(CStockAttr* symbol, int kind, CStockList** out);
  // The id of the symbol's first benchmark.
  BOOL GetBenchmarkID(const std::string& id, std::string& out);
  // Ids of the symbol's related symbols of kind 1 to 7, trimmed; TRUE also with none.
  BOOL GetRelatedIDs(const std::string& id, int kind, std::vector<std::string>* out);
  // A new news list of the symbol's headlines (selector and count as the engine takes them),
  // owned by the caller; FALSE when it cannot be set up.
  BOOL NewNewsList(const char* symbol, const char* selector, int count, CStockNewsList** out);
  // A new key set up for a fixed page, owned by the caller.
  BOOL NewFixPageKey(const char* page, CStockKey** out);
  BOOL DoSymbolListUI(HWND owner);
  BOOL DoTitleListUI(HWND owner);

  // Shows the text in the frame manager's popup (the cloud synchronisation's failures); the
  // popup's result, 0 without a frame manager.
  int ShowFramePopup(const std::string& text);

  // ---- login data and report-service accounts (StockMgrLoginData.cpp) ----
  // The login service's authorisation record of every exchange of the engine's table, under
  // the exchange's code; 0 (and nothing kept) when either table cannot be read.
  int LoadAuthorizedExch();
  void FreeAuthorizedExch();
  // Always 1. *out: 0 for an empty name, else the symbol table's authorisation, narrowed by
  // the flag at byte 84 of the exchange's authorisation record when one is kept.
  int GetExchAuth(const std::string& exchange, int* out) const;
  // 0 and *out = 0 for an empty list; else 1 and *out from the first authorised exchange.
  int IsAnyExchAuth(const std::string& commaList, int* out) const;
  // The stock (kind 0) and futures (1) trade sources of the login's "Source" document; FALSE
  // (maps kept) when there is no such document.
  BOOL LoadTradeSources();
  // The name of a trade-source id; FALSE for an unknown id or another kind.
  BOOL GetTradeName(int nKind, const std::string& tradeId, std::string& out) const;
  void SetTradeSources(int nKind, std::map<std::string, std::string> names);
  // The report service's mode (0 none, 1 sales, 2 VIP, 4 lobby) as last read.
  void ReadKELMode();
  int GetKELMode() const { return m_nKELMode; }
  // 2: a login finished (report tabs, then the sales accounts); 0: the reverse. 0 without the
  // frame manager, else 1.
  int OnReportModeChange(int nMode);
  // Reads the sales account ids (0: from the login's report-service record; 1: asks the report
  // service), rebuilds the id map and registers it. Always 1.
  int RefreshSalesAIDs(int nAfterConnect) override;
  // FALSE once the report service refused sales authorisation; TRUE with no ids kept; else
  // whether the id is kept.
  BOOL IsListedID(const std::string& aid) const;
  int IsSalesAuthOn() const { return m_nSalesAuthOn; }
  std::vector<std::string> GetSalesAIDs() const;
  // Subscribes the add ids and unsubscribes the remove ids with the report server of the id
  // (an id in both lists is left alone). FALSE without the server or with nothing to do.
  BOOL UpdateReportSubscriptions(const std::vector<std::string>* add,
                                 const std::vector<std::string>* remove, int nServerId,
                                 BOOL bLoginRequired);
  BOOL ChangeReportSubscription(const std::string& server, const std::string& key);
  // Look-ups in the information records of kind 17 (entries of five fields or more).
  static BOOL FindInfoRecords(const std::string& text, std::vector<std::string>& out);
  static BOOL GetInfoGroups(std::vector<std::string>& firsts, std::vector<std::string>& seconds);
  static BOOL GetInfoItems(const std::string& second, std::vector<std::string>& out);
  static BOOL GetInfoDetails(const std::string& second, const std::string& third,
                             std::vector<std::string>& outA, std::vector<std::string>& outB);

  void SetColorScheme(CColorScheme* scheme) { m_pColorScheme = scheme; }
  BOOL IsConnected() const { return m_bConnected; }
  const std::string& GetUserID() const { return m_strUserID; }

  // ---- option series ----
  // The option series are the information records of kind 17: field 0 the exchange name, 1 the
  // group id, 2 the product, 3 the series name, 4 the series symbol id, 5 a flag (the number 1
  // hides the series). The first record whose field equals the value; FALSE when none does.
  static BOOL FindInfoRecords(int nKind, int nField, const std::string& value,
                              std::vector<std::string>& out);
  // The distinct exchanges (field 0 as text, field 1 as id), first occurrence in record order.
  static std::vector<std::pair<std::string, std::string>> ListOptionMarkets();
  // The distinct products (field 2) of the records of a group id, in record order.
  static std::vector<std::string> ListOptionProducts(const std::string& id);
  // The series (field 3 as name, field 4 as id) of a group id and product, hidden ones left out.
  static std::vector<std::pair<std::string, std::string>> ListOptionSeries(
      const std::string& id, const std::string& product);

  // Set to 1 by the time-and-sales pane when it sees a data notice of a type other than 0.
  int32_t m_nNoticeSeen = 0;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Message 1124: updates the symbol data by type, then forwards the notice.
  LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnAppNotify(WPARAM wParam, LPARAM lParam);
  // Message 1144: TDF-ready texts go to the report service, the rest is fanned out.
  LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnListCountChange(WPARAM wParam, LPARAM lParam);
  int OnSettingNotify(const BYTE* record);
  BOOL InitListManagers();
  // The news cage InitData makes.
  virtual CNewsCage* NewNewsCage();
  // The user's copies of the system files in the data folder (root: the installation folder).
  void PrepareSysFiles(const std::string& root, const std::string& data);

 private:
  // Engine status of a type-0 notice: kept by the frame manager; 100 and 101 also switch the
  // connection state, the communication status and the host object's listeners.
  void OnEngineStatus(int status);
  // When the system parameters took over older stored files: saved, announced, and the colour
  // lists of the main frames reloaded when asked.
  void UpgradeSysParam(BOOL bReloadColors);
  // Type 38: the server clock's date and time to the report and trading libraries.
  void OnServerTimeNotify();
  void OnLogin();
  void OnLogout();
  LRESULT OnTradeLogin(LPARAM lParam);
  void OnTradeHoldings(const BYTE* rec);

 private:
  class CService : public IStockMgrService {
   public:
    explicit CService(CStockMgr* hub) : m_hub(hub) {}
    CNewsProviderList* NewNewsProviderList() override;
    CNewsCatalog* NewNewsCatalog() override;
    CColorScheme* GetColorScheme() override;
    BOOL AddNotifyWnd(HWND hWnd) override;
    BOOL RemoveNotifyWnd(HWND hWnd) override;
    BOOL LookUpSymbolGetValue(int field, const std::string& id, const std::string& key2,
                              long& out) override;
    BOOL LookUpSymbolGetString(int field, const std::string& id, const std::string& key2,
                               std::string& out) override;
    BOOL GetSymbolExchAuth(const std::string& id, int* out) override;
    BOOL NewStockKey(const char* id, CStockKey** out, int kind) override;
    std::string HandleDefaultExchangeSymbol(const std::string& id) override;
    CQOSymbolListMgr* GetSymbolListMgr() override;
    CSymbolTableMgr* GetSymbolTableMgr() override;
    CQOTitleMgr* GetTitleMgr() override;
    int CheckListID(CQOSymbolListMgr* mgr, CListID* list, int flag) override;
    int RegisterUserList(CListID* list) override;
    BOOL CreateStockList(CListID* id, CStockList** out, int flag) override;
    BOOL HasTitle(const std::string& id) override;
    BOOL GetDefaultTitleID(std::string& out) override;
    BOOL GetDefaultListID(CQOSymbolListMgr* mgr, CListID* list, int flag) override;
    BOOL GetFirstGroupListID(CQOSymbolListMgr* mgr, CListID* list, int flag) override;
    BOOL LookUpSymbolGetInt(int field, const std::string& id, const std::string& key2,
                            int& out) override;
    BOOL NewTitleRef(const std::string& titleId, CQuoteTitleRef** out) override;
    BOOL NewTitleRefByIndex(int index, CQuoteTitleRef** out) override;
    BOOL GetFirstSymbol(std::string& out, CListID* io) override;
    void ClearNewsHeadlines() override;
    void RemoveProviderHeadlines(const char* provider) override;

   private:
    CStockMgr* m_hub;  // not owned
  };

  CService m_service{this};
  std::vector<HWND> m_notifyWnds;
  std::unique_ptr<CQOSymbolListMgr> m_pSymbolListMgr;
  std::unique_ptr<CQOTitleMgr> m_pTitleMgr;
  std::unique_ptr<CNewsCage> m_pNewsCage;
  std::string m_strDataFolder;
  std::string m_strHtmlHost;
  std::string m_strUserID;
  CColorScheme* m_pColorScheme = nullptr;  // not owned
  BOOL m_bConnected = FALSE;
  CqoStash m_stash;
  std::map<std::string, std::string> m_tradeSources[2];  // id -> name, stock and futures

  // ---- login data and report-service accounts ----
  BOOL RequestSalesAuth(std::vector<std::string>& ids);
  void BuildAIDMap(const std::vector<std::string>& ids);
  void RegisterAIDs(int nRegister);
  void LogReportMode(int nMode);
  std::map<std::string, std::vector<BYTE>> m_authExch;  // exchange code -> 348-byte record
  std::map<std::string, int> m_aidMap;                  // sales account ids (values unused)
  int m_nSalesAuthOn = 1;
  int m_nKELMode = 0;
};

// The program-wide hub; null before start-up creates it and after the frame manager ends it.
// Owned by the program (start-up makes it, the frame manager's end deletes it); tests point it
// at hubs of their own.
extern CStockMgr* g_pStockMgr;
