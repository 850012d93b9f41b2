#pragma once
// Owns one symbol list and forwards calls to it one at a time under its lock; a list reached
// through a holder must be reached only through it.

#include <memory>
#include <string>
#include <vector>

#include "qoSymbol/ListID.h"
#include "win/Sync.h"

class CStockList;
class CStockTable;
class CQOSymbolListMgr;
class CWnd;

class CStockListHolder : public CCriticalSection {
 public:
  // Takes ownership of the list (which may be null).
  explicit CStockListHolder(CStockList* list);
  ~CStockListHolder();
  CStockListHolder(const CStockListHolder&) = delete;
  CStockListHolder& operator=(const CStockListHolder&) = delete;

  int OnDataNotify(int type, const void* record, std::vector<UINT>* changedRows,
                   CStockTable* table);
  BOOL Setup(CWnd* hub, CQOSymbolListMgr* mgr, CListID* id, int* rebuild, int flag);
  BOOL Reload();
  BOOL GetListSymbolIDs(std::string& out);
  int GetSymbolID(int index, char* out, BOOL stripExchange);
  std::string GetSymbolID(int index, BOOL stripExchange = FALSE);
  int GetCount();
  void BuildKeyIndex();
  void BuildCodeIndex();
  // A copy of the list's id (empty without a list).
  CListID GetListID();
  BOOL FindRow(const std::string& id, int* out);
  // Every row's id into ids (when given) and into out joined by ','.
  void GetAllSymbolIDs(std::string& out, std::vector<std::string>* ids);
  // Deletes the list.
  void Free();

 private:
  std::unique_ptr<CStockList> m_pList;
};
