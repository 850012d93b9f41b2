#pragma once
// The user's symbol lists (list type 1), the trading accounts' lists (type 6) and the symbol
// groups (group kinds 1 symbol groups, 3 special-list groups, 4 bid/ask symbol groups, 12 alert
// markets), with the symbol table. User lists live in the user's data folder in
// "SymbolList.xml" (format in README.md); groups are the market's and are built at Init.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolRecords.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "win/Types.h"

class CWnd;

// A stored list: its entries are symbol ids or label rows (text containing ':').
struct QOSymbolList {
  std::string id;
  std::string name;
  std::vector<std::string> entries;
};

class CQOSymbolListMgr {
 public:
  // Limits of the stored texts (the record fields they must fit).
  static constexpr size_t kMaxListID = 36;
  static constexpr size_t kMaxListName = 64;
  static constexpr size_t kMaxEntry = 19;
  static constexpr const char* kFileName = "SymbolList.xml";

  CQOSymbolListMgr();
  ~CQOSymbolListMgr();
  CQOSymbolListMgr(const CQOSymbolListMgr&) = delete;
  CQOSymbolListMgr& operator=(const CQOSymbolListMgr&) = delete;

  // The symbol table comes first: callers reach it through the manager.
  CSymbolTableMgr* GetSymbolTableMgr() { return &m_table; }

  // Loads the user's lists from the data folder (native path), builds the symbol table and the
  // groups. A missing file gives the default lists; a damaged one is set aside as
  // "SymbolList.xml.bad" (never overwritten) and the defaults are used. tradeEdition and names
  // name the trade lists of a trade-login edition. Non-zero when the lists are ready.
  BOOL Init(const std::string& dataFolder, int a = 0, int b = 1, int tradeEdition = 0,
            const std::vector<std::string>* names = nullptr, int c = 0, int d = 0);
  const std::string& GetDataFolder() const { return m_strFolder; }
  // Reads "SymbolList.xml" of the folder into lists; FALSE when missing or damaged.
  static BOOL LoadFile(const std::string& path, std::vector<QOSymbolList>& lists,
                       std::string& defaultID);

  // ---- lists by type (1 user, 6 trade) ----
  int GetQOSymbolListCount(int type) const;
  // The user list the program makes itself when the user has none (the listed stocks).
  static constexpr char kSystemListID[] = "ID_1";
  // Non-zero when the id is a list of the program's own (kind 1), not one the user made.
  BOOL IsSystemList(const std::string& id, int type) const;
  BOOL GetQOSymbolListInfo(int index, QOSymbolListInfo* info, int type) const;
  // Index of the default user list, -1 when there is none.
  int GetDefaultListIdx() const;
  BOOL SetDefaultList(const std::string& id);
  BOOL GetQOSymbolListName(const std::string& id, int type, std::string& name) const;
  // The symbol list of an id: a CListID of the type bound to its name and symbols.
  BOOL GetSymbolList(const std::string& id, CListID* list, int type) const;
  // Non-zero when the id names a list of the type (type 0 asks for a default list).
  BOOL CheckValidSymbolList(const std::string& id, int type) const;
  BOOL CheckSymbolListExist(const std::string& id, int type) const;
  BOOL CheckListAndNameExist(const std::string& id, const std::string& name, int type) const;
  int GetQOSymbolCount(const std::string& id, int type) const;
  // Entry k of the list as a base record (a label gives its text as the id).
  BOOL GetQOSymbolInfo(const std::string& id, int index, SymbolInfo* info, int type) const;
  // All entries joined by ',' into out; with entries, each entry appended.
  BOOL GetSymbolListIDs(int type, const std::string& id, std::string& out,
                        std::vector<std::string>* entries) const;
  BOOL GetSymoblIDList(const std::string& id, std::string& out) const {
    return GetSymbolListIDs(LIST_TYPE_USER, id, out, nullptr);
  }
  // Every symbol of the table as base records (new[]; the caller delete[]s). Exchange and kind
  // -1 take all.
  BOOL GetSymbolInfos(int exch, int kind, SymbolInfo** records, int* count) const;
  // Base records of kind of a market (alert symbols, kind 21); none are kept: FALSE.
  BOOL GetBaseAttrs(int market, int kind, SymbolInfo** records, int* count, int flag) const;

  // ---- editing; non-zero when the stored list changed (SaveSymbolList writes it) ----
  // Adds (or, with replace, replaces) the user list id with the name and the comma-separated
  // symbols.
  BOOL AddSymbolList(const std::string& id, int type, const std::string& name,
                     const std::string& symbols, int replace);
  BOOL AddSymbolList(const CListID& list, int replace) {
    return AddSymbolList(list.GetID(), list.GetType(), list.GetName(), list.GetSymbolList(),
                         replace);
  }
  BOOL RemoveSymbolList(const std::string& id, int type);
  BOOL DeleteSymbolList(const CListID& list, int position);
  BOOL InsertSymbolList(const CListID& list, int position, const std::string& symbol, BOOL before);
  BOOL ReplaceSymbolList(const CListID& list, int position, const std::string& symbol);
  BOOL SwapSymbolList(const CListID& list, int position1, int position2);
  BOOL SaveSymbolList();
  // The user lists as they stand (for an editor's working copy), and all of them replaced by an
  // edited copy: FALSE, nothing changed, when a list breaks the storage rules (README.md).
  std::vector<QOSymbolList> GetUserLists() const { return m_userLists; }
  BOOL SetUserLists(const std::vector<QOSymbolList>& lists);
  // A label row of a list: a text holding ':' ("半導體:"), shown without it.
  static bool IsLabelEntry(const std::string& entry) {
    return entry.find(':') != std::string::npos;
  }
  // An entry the storage takes: a symbol of at most kMaxEntry bytes or a label of at most 64.
  static bool IsValidEntry(const std::string& entry);

  // ---- trade lists ----
  // Sets the lists of the trading accounts (type 6); kept in memory only.
  void SetTradeLists(const std::vector<QOSymbolList>& lists) { m_tradeLists = lists; }
  // The trading library owns the accounts' lists; without it there are none: their count.
  int LoadTSList();
  BOOL UpdateTSLogin(const std::string& account);
  BOOL UpDataTSAccHodling(const std::string& account, const std::string& text, int type);
  // The symbols of the trading accounts' lists joined by ',' into out (labels left out). The
  // lists held are those of the logged-in trading service, so the service id and account type
  // pick nothing among them yet. FALSE when they hold no symbol.
  BOOL GetTSSymbolLists(const std::string& tsid, int accType, std::string& out) const;

  // ---- groups ----
  int GetGroupCount(int kind, HSYMGROUP parent) const;
  BOOL GetGroupInfo(int kind, HSYMGROUP parent, int index, GroupInfo* info) const;
  // A group by key; "group,sub" names a sub-group. Non-zero with the handle when it exists.
  BOOL GetGroupHandle(int kind, const std::string& key, HSYMGROUP* handle, int flag) const;
  BOOL GetGroupName(int kind, const std::string& key, std::string& name, int flag) const;
  BOOL GetGroupName(int kind, HSYMGROUP handle, std::string& name) const;
  int GetGroupSymbolCount(HSYMGROUP handle) const;
  BOOL GetGroupSymbolInfo(HSYMGROUP handle, int index, SymbolInfo* info) const;
  BOOL GetGroupListIDs(HSYMGROUP handle, std::string& out) const;

  // ---- alert catalogue: alert groups (kind 12) and alert definitions (records of kind 21) ----
  // The engine serves no alert definitions yet, so the catalogue is empty until one is set.
  struct AlertSubGroup {
    std::string key;
    std::string name;
    std::vector<std::string> alertIDs;
  };
  struct AlertGroup {
    std::string key;
    std::string name;
    std::vector<AlertSubGroup> subGroups;
  };
  // Replaces the catalogue and rebuilds the groups (older handles become invalid).
  void SetAlertCatalog(std::vector<AlertGroup> groups, std::vector<AlertDefRecord> definitions);
  // The definitions of a market (kind 21) as a new[] array the caller delete[]s; FALSE with
  // none for another kind or a market without definitions.
  BOOL GetBaseAttrs(int market, int kind, AlertDefRecord** records, int* count, int flag) const;

  // ---- updates from the hub ----
  // Reads the stored lists again (another window or the cloud changed them).
  BOOL UpdateQOSymbolList();
  BOOL UpdateExchSymbolChange(int count, const char* ids, int exch, int kind);
  BOOL UpdateGroupType(int kind);
  BOOL UpdateGroup(int kind, const std::string& id);
  BOOL ReLoadDefaultExch(int flag);
  BOOL UpdateDefaultExch(const std::string& exchanges);
  void SetUseUserDefExch(int use) { m_nUseUserDefExch = use; }
  // The symbol id completed with the default exchange ("2330" -> "2330.TW").
  std::string HandleDefaultExchangeSymbol(const std::string& id) const;
  // The exchange number is the default exchange's (1 for "TW").
  BOOL IsDefaultExchange(int nExch) const;

  // ---- symbol search ----
  // The base record of a symbol of the table; FALSE (record untouched) for an unknown id.
  BOOL GetSymbolInfo(const std::string& id, SymbolInfo* info) const;
  // The user's exchange order (exchange numbers, first ranked first) that the searches follow.
  // Both may be called from any thread (the symbol boxes search on a worker).
  void LoadDefExchOrder(const std::vector<int>& order);
  // FALSE, with order empty, when no order was loaded.
  BOOL GetDefExchOrder(std::vector<int>& order) const;
  // The option the engine's text searches get (0: codes, names and English names alike).
  int GetSearchOption() const { return m_nSearchOption; }
  void SetSearchOption(int nOption) { m_nSearchOption = nOption; }
  // The symbols the search dialog lists for a text: the ones of the list when it is not empty,
  // else the table's whose id or code begins with the text or whose name or English name holds
  // it, ranked by the exchange order and then in table order; at most nMax ids.
  std::vector<std::string> FindSymbols(CSymbolTableMgr* table, const std::string& text,
                                       const std::vector<std::string>& list, size_t nMax) const;
  // The modal search dialog over the table, opened with the text: TRUE with the id the user
  // chose; FALSE when cancelled or nothing was chosen.
  BOOL DoSearchUI(CSymbolTableMgr* table, CWnd* owner, const std::string& text,
                  const std::vector<std::string>& list, std::string& chosen);
  // The indicator search dialogs (financial, common and option indicators) have no indicator
  // tables on this platform yet: they log "not available" and answer FALSE, outs untouched.
  BOOL DoSearchFinIndi(CWnd* owner, const std::string& text, std::string& out1, std::string& out2);
  BOOL DoSearchCommIndi(CWnd* owner, const std::string& text, std::string& out1, std::string& out2,
                        const std::string& text1, const std::string& text2, int nInfoKind);
  BOOL DoSearchOptionIndi(CWnd* owner, const std::string& text, std::string& out1,
                          std::string& out2, std::string& out3);

  // ---- modal editors ----
  // The list chooser: *type and *id in, the chosen list's type and id text out (a group entry as
  // "group,sub"); TRUE when one was chosen.
  BOOL DoSelectUI(CSymbolTableMgr* table, CWnd* owner, int* type, std::string* id, int a, BOOL b);
  // The user lists' editor (lists and their symbols); TRUE when the stored lists changed, which
  // it tells every program (the login service's list notice).
  BOOL DoSymbolListUI(CQOSymbolListMgr* mgr, CSymbolTableMgr* table, CWnd* owner);
  // The groups (label rows) of one user list; TRUE when the stored list changed. Its callers
  // tell the programs.
  BOOL DoGroupListUI(CQOSymbolListMgr* mgr, CSymbolTableMgr* table, CListID* list, int a,
                     CWnd* owner, int b);
  // Adds the symbols (a comma list) to a user list the user picks, the one of listID first;
  // TRUE when a list changed, which it tells every program.
  BOOL DoSymbolAddUI(CQOSymbolListMgr* mgr, CSymbolTableMgr* table, CWnd* owner,
                     const std::string& symbol, const std::string& listID);
  // Adding symbols to a group the user chooses: not available yet (FALSE, nothing changes).
  BOOL DoGroupSymbolAdd(CWnd* owner, CListID* list);

 private:
  struct Group;
  const QOSymbolList* FindList(const std::string& id, int type) const;
  QOSymbolList* FindList(const std::string& id, int type);
  std::vector<QOSymbolList>* ListsOf(int type);
  const std::vector<QOSymbolList>* ListsOf(int type) const;
  const Group* FindGroup(int kind, const std::string& key) const;
  BOOL EntryInfo(const std::string& entry, SymbolInfo* info) const;
  void BuildDefaultLists();
  void BuildGroups();
  std::string FilePath() const;

  CSymbolTableMgr m_table;
  std::string m_strFolder;
  std::vector<QOSymbolList> m_userLists;
  std::vector<QOSymbolList> m_tradeLists;
  std::string m_strDefaultID;
  std::vector<std::unique_ptr<Group>> m_groups;  // top level of every kind
  std::vector<AlertGroup> m_alertGroups;
  std::vector<AlertDefRecord> m_alertDefinitions;
  std::string m_strDefaultExch = "TW";
  int m_nUseUserDefExch = 0;
  mutable std::mutex m_orderLock;  // the exchange order is read by the search worker
  std::vector<int> m_arrDefExchOrder;
  int m_nSearchOption = 0;
};
