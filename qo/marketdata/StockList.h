#pragma once
// Symbol lists: the rows of one list with their base records and keys, the list's engine quote
// subscription and the symbol-to-row map. Lists are made only by the hub (CreateStockList).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "feed/Fields.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolRecords.h"
#include "win/Types.h"

class CQOSymbolListMgr;
class CStockKey;
class CWnd;
class IStockMgrService;

// One row: the symbol's base record, an extra value and its key (owned, null until loaded).
class CStockRow {
 public:
  explicit CStockRow(const SymbolInfo& info, int extra = 0);
  virtual ~CStockRow();
  CStockRow(const CStockRow&) = delete;
  CStockRow& operator=(const CStockRow&) = delete;

  void ReleaseKey();

  SymbolInfo m_info;
  int m_nExtra = 0;
  std::unique_ptr<CStockKey> m_pKey;
};

// Symbol id -> row index without a search; further rows of a symbol go to an overflow table.
class CStockTable {
 public:
  CStockTable();
  ~CStockTable();
  CStockTable(const CStockTable&) = delete;
  CStockTable& operator=(const CStockTable&) = delete;

  int Add(const char* symbol, int value);
  BOOL Lookup(const char* symbol, int& value) const;
  BOOL LookupAll(const char* symbol, std::vector<UINT>* out) const;
  void RemoveAll();

 private:
  // Two bits of a small filter per symbol added: every quote notice of the engine asks a
  // pane's table for its symbol, and most of them name none of its rows.
  static constexpr size_t kFilterBits = 4096;
  static uint32_t Hash(const char* symbol);
  bool MayHold(uint32_t hash) const;

  std::unordered_map<std::string, int> m_map;
  std::unique_ptr<CStockTable> m_pOverflow;
  std::array<uint64_t, kFilterBits / 64> m_filter{};
};

struct StockListLabel {
  int position;
  std::string text;
};

class CStockList {
 public:
  CStockList();
  virtual ~CStockList();
  CStockList(const CStockList&) = delete;
  CStockList& operator=(const CStockList&) = delete;

  void AddRef() { ++m_nRefCount; }
  // Drops a reference; the last one deletes the list (and ends its subscription).
  void Release();

  // Whether a notice concerns the list: see the .cpp for each type. table null: the key index.
  virtual int OnDataNotify(int type, const void* record, std::vector<UINT>* changedRows,
                           CStockTable* table);
  virtual BOOL Setup(CWnd* hub, CQOSymbolListMgr* mgr, CListID* id, int* rebuild, int flag);
  // 1 when the rows still match the manager's list, 0 when the list must be set up again.
  virtual BOOL Reload();
  virtual void OnVisibilityChanged(BOOL /*visible*/) {}
  virtual std::string GetListName() const;
  // Deletes the rows with their keys and the labels; the subscription stays. The key index goes
  // too: its row indexes would point at rows that no longer exist.
  virtual void RemoveAll();

  // ---- rows ----
  int GetCount() const { return static_cast<int>(m_rows.size()); }
  int GetSymbolID(int index, char* out, BOOL stripExchange) const;
  std::string GetSymbolID(int index, BOOL stripExchange = FALSE) const;
  static int GetRowKey(char* out, const CStockRow* row, BOOL stripExchange);
  int GetRowCode(int index, char* out) const;
  int GetRowName(int index, char* out) const;
  CStockKey* GetStockKey(int index) const;
  // The row key's spot id; FALSE without row or key.
  BOOL GetSpotID(std::string& out, int index) const;
  int GetRowExtra(int index) const;
  void SetRowExtra(int index, int value);
  void FindSymbolIndex(const std::string& id, int* out) const;
  BOOL FindRow(const std::string& id, int* out) const;
  BOOL GetListSymbolIDs(std::string& out) const;
  // Row keys joined by ','; empty when nothing is selected or a selected row is missing.
  std::string BuildIDText(const std::vector<UINT>* selection) const;
  void BuildKeyIndex();
  void BuildCodeIndex();
  const std::vector<StockListLabel>& GetLabels() const { return m_labels; }
  // One value per engine record of an extended attribute of the rows' symbols; the attribute
  // kind and value name follow from the quote field (152, 153, 154, 159, 160, 162; others: kind
  // -1, "V1"). FALSE without rows or when the engine refuses.
  BOOL GetExtendAttrValues(int field, std::vector<std::string>* out) const;
  const CListID& GetListID() const { return m_listId; }
  const CListID& GetRealID() const { return m_realId; }
  const QOSymbolListInfo& GetListInfo() const { return m_info; }
  int GetSubscription() const { return m_nSubscription; }

  // ---- quotes and subscription ----
  BOOL Subscribe(const char* ids, int flag);
  BOOL SubscribeRows(const std::vector<UINT>* selection, int flag);
  BOOL LoadBaseAttrs(const std::vector<UINT>* selection);
  // Keys for the selected rows (all rows for null) that lack one, then one engine read of the
  // quotes of the keyed rows whose quote is not valid yet (every keyed row with all).
  BOOL LoadQuotes(const std::vector<UINT>* selection, int all);
  // Rows from 100-byte benchmark records (the int at byte 96 is the row's extra value) or from
  // 94-byte base records.
  BOOL SetupFromBenchmarks(const void* records, int count);
  BOOL SetupFromBaseAttrs(const void* records, int count);

  // ---- editing of user lists (the caller saves) ----
  BOOL DeleteSymbol(const std::string& listId, int position, int rowIndex);
  BOOL InsertSymbol(const std::string& listId, int position, int rowIndex,
                    const std::string& symbol, BOOL before);
  BOOL ReplaceSymbol(const std::string& listId, int position, int rowIndex,
                     const std::string& symbol);
  BOOL SwapSymbols(const std::string& listId, int position1, int position2, int rowIndex1,
                   int rowIndex2);
  BOOL SaveSymbolList();

 protected:
  IStockMgrService* Service() const;
  // Falls back to the first group with symbols: the hub rewrites id; *rebuild = 1.
  BOOL Fallback(CListID* id, int* rebuild);
  BOOL BuildFromList(int index, int type);
  BOOL BuildAllSymbols();
  BOOL BuildFromIDs(const std::string& ids);
  void RebuildLabels();
  BOOL CheckList(int index, int type);
  BOOL CheckAllSymbols();
  BOOL CheckBaseAttrs(const std::string& ids);
  void RefreshRows(const std::string& ids, const std::vector<int>& rows);
  int GroupKind() const;

  QOSymbolListInfo m_info{};
  std::vector<std::unique_ptr<CStockRow>> m_rows;
  CWnd* m_pOwner = nullptr;                // not owned: the hub
  CQOSymbolListMgr* m_pListMgr = nullptr;  // not owned: the hub's
  int m_nSubscription = 0;
  CStockTable m_keyIndex;
  CListID m_listId;
  CListID m_realId;
  int m_nRefCount = 1;
  std::vector<StockListLabel> m_labels;
};

// A group list (type 2): the symbols of one sub-group of the manager's symbol groups.
class CGroupList : public CStockList {
 public:
  BOOL Setup(CWnd* hub, CQOSymbolListMgr* mgr, CListID* id, int* rebuild, int flag) override;
  // 1 while the group of a type-2 list still has the stored name and the rows' symbols; always 0
  // for other types.
  BOOL Reload() override;
  // The group's own name (the sub-group's display name).
  std::string GetListName() const override { return m_strGroupName; }

 protected:
  // The subgroup's symbols as rows, in the library's order; FALSE (no rows) when a read fails.
  BOOL LoadGroupSymbols(HSYMGROUP handle);
  // The subgroup holds the rows' symbols, same count and order.
  BOOL SameGroupSymbols(HSYMGROUP handle) const;
  std::string m_strGroupName;
};

// A special (ranking) list (type 3): the group of kind 3 of the list's id holds one ranking
// symbol, whose tick list 10 names the ranked symbols in order (tick field 105); the rows follow
// it while the list is visible.
class CSpecialList : public CGroupList {
 public:
  CSpecialList();
  ~CSpecialList() override;

  BOOL Setup(CWnd* hub, CQOSymbolListMgr* mgr, CListID* id, int* rebuild, int flag) override;
  int OnDataNotify(int type, const void* record, std::vector<UINT>* changedRows,
                   CStockTable* table) override;
  void OnVisibilityChanged(BOOL visible) override;
  // Frees the ranking key, then the rows.
  void RemoveAll() override;
  // The text of field 155 of the ranking key; empty without one.
  void GetRankFieldText(std::string& out) const;
  const std::string& GetRankSymbol() const { return m_strRankSymbol; }
  CStockKey* GetRankKey() const { return m_pRankKey.get(); }

 protected:
  BOOL SetupFromGroup(HSYMGROUP handle);
  // Follows the ranking symbol: its key asks for the quote and tick list 10, and the rows are
  // made from the ticks unless they already match them.
  BOOL FollowRankSymbol(const std::string& id);
  // A key of the symbol, set up with the engine (the hub's service).
  virtual BOOL NewRankKey(const std::string& id, CStockKey** out);
  BOOL RowsMatchTicks() const;
  BOOL BuildRowsFromTicks();
  BOOL LoadRowAttrs();

 private:
  void FreeRankKey();

  std::unique_ptr<CStockKey> m_pRankKey;
  std::string m_strRankSymbol;
};
