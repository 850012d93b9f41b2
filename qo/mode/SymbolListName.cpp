/*
 * Looks up the display name of a symbol list by its type, falling back to the user's default list
 * where the type allows it. Without a manager the names are empty.
 */
#include "qo/mode/SymbolListName.h"

#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"

std::string DefaultSymbolListName(CQOSymbolListMgr* mgr) {
  std::string name;
  if (!mgr) return name;
  const int index = mgr->GetDefaultListIdx();
  QOSymbolListInfo info{};
  if (index >= 0 && mgr->GetQOSymbolListInfo(index, &info, LIST_TYPE_USER))
    mgr->GetQOSymbolListName(info.szID, LIST_TYPE_USER, name);
  return name;
}

std::string SymbolListShownName(CQOSymbolListMgr* mgr, int nType, const std::string& id,
                                bool* pKeep) {
  if (pKeep) *pKeep = false;
  std::string name;
  if (!mgr) return name;
  switch (nType) {
    case LIST_TYPE_USER:
    case LIST_TYPE_TRADE:
      // An empty id, a failed lookup and an empty name all lead to the default list's name below.
      if (!id.empty() && mgr->GetQOSymbolListName(id, nType, name) && !name.empty()) return name;
      break;
    case LIST_TYPE_GROUP:
    case LIST_TYPE_SPECIAL:
      if (!mgr->GetGroupName(nType == LIST_TYPE_GROUP ? 1 : 3, id, name, 1) && pKeep) *pKeep = true;
      // Groups return here even when unknown, without the default name.
      return name;
    default:
      break;
  }
  return DefaultSymbolListName(mgr);
}
