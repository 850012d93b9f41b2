#pragma once
// The hub's service interface: what windows use to register for notices, create symbol lists,
// keys and title references, and reach the list, symbol-table and title managers. The order of
// the operations is fixed.

#include <string>

#include "win/Types.h"

class CColorScheme;
class CListID;
class CNewsCatalog;
class CNewsProviderList;
class CQOSymbolListMgr;
class CQOTitleMgr;
class CQuoteTitleRef;
class CStockKey;
class CStockList;
class CSymbolTableMgr;

class IStockMgrService {
 public:
  virtual CNewsProviderList* NewNewsProviderList() = 0;
  virtual CNewsCatalog* NewNewsCatalog() = 0;
  virtual CColorScheme* GetColorScheme() = 0;
  virtual BOOL AddNotifyWnd(HWND hWnd) = 0;
  virtual BOOL RemoveNotifyWnd(HWND hWnd) = 0;
  virtual BOOL LookUpSymbolGetValue(int field, const std::string& id, const std::string& key2,
                                    long& out) = 0;
  virtual BOOL LookUpSymbolGetString(int field, const std::string& id, const std::string& key2,
                                     std::string& out) = 0;
  // *out 1 when the exchange of the symbol (its table text 112) is authorised for the user and
  // its login record, when one is kept, is enabled; else 0. The text look-up's answer.
  virtual BOOL GetSymbolExchAuth(const std::string& id, int* out) = 0;
  // A new key set up for the id, owned by the caller; 0 for an empty id or a failed set-up.
  virtual BOOL NewStockKey(const char* id, CStockKey** out, int kind) = 0;
  virtual std::string HandleDefaultExchangeSymbol(const std::string& id) = 0;
  virtual CQOSymbolListMgr* GetSymbolListMgr() = 0;
  virtual CSymbolTableMgr* GetSymbolTableMgr() = 0;
  virtual CQOTitleMgr* GetTitleMgr() = 0;
  virtual int CheckListID(CQOSymbolListMgr* mgr, CListID* list, int flag) = 0;
  virtual int RegisterUserList(CListID* list) = 0;
  // A new list set up for the id (which a fallback may rewrite), owned by the caller.
  virtual BOOL CreateStockList(CListID* id, CStockList** out, int flag) = 0;
  virtual BOOL HasTitle(const std::string& id) = 0;
  virtual BOOL GetDefaultTitleID(std::string& out) = 0;
  virtual BOOL GetDefaultListID(CQOSymbolListMgr* mgr, CListID* list, int flag) = 0;
  virtual BOOL GetFirstGroupListID(CQOSymbolListMgr* mgr, CListID* list, int flag) = 0;
  virtual BOOL LookUpSymbolGetInt(int field, const std::string& id, const std::string& key2,
                                  int& out) = 0;
  virtual BOOL NewTitleRef(const std::string& titleId, CQuoteTitleRef** out) = 0;
  virtual BOOL NewTitleRefByIndex(int index, CQuoteTitleRef** out) = 0;
  virtual BOOL GetFirstSymbol(std::string& out, CListID* io) = 0;
  virtual void ClearNewsHeadlines() = 0;
  virtual void RemoveProviderHeadlines(const char* provider) = 0;

 protected:
  ~IStockMgrService() = default;
};
