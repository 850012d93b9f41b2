/*
 * Answers the frame's questions from the stock manager's symbol tables and lists, the trading
 * services, the frame manager and the login data. The managers are looked up afresh on each call
 * and tested for null, and a missing one leads to the function's "none" value: FALSE, -1 or 0.
 * Nothing is remembered between calls, so they need no order among themselves.
 */
#include "qo/frame/FrameLookups.h"

#include <cstdlib>
#include <cstring>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/session/Entitlements.h"
#include "qo/session/StringHelpers.h"
#include "qo/session/UidMgr.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolTableMgr.h"

BOOL IsAnyExchangeAllowed(const std::string& exchanges) {
  std::vector<std::string> ids;
  SplitStringToArray(exchanges, ids, ',');
  for (const std::string& id : ids) {
    char* end = nullptr;
    const long number = std::strtol(id.c_str(), &end, 10);
    // The number must reach the end of the piece: "12x" stops at the x and is passed over, and the
    // search goes on with the next piece.
    if (end && *end == '\0' && IsExchangeAuthorized(static_cast<int>(number))) return TRUE;
  }
  return FALSE;
}

BOOL ReadSymbolGroup(int nKind, const std::string& name, std::string& groupName,
                     std::vector<std::pair<std::string, std::string>>& members) {
  // Both outputs are emptied first, so a FALSE return leaves no members of an earlier group
  // behind.
  members.clear();
  groupName.clear();
  CQOSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  HSYMGROUP group = nullptr;
  if (!lists || !lists->GetGroupHandle(nKind, name, &group, 0) || !group) return FALSE;
  lists->GetGroupName(nKind, group, groupName);
  const int count = lists->GetGroupSymbolCount(group);
  for (int i = 0; i < count; ++i) {
    SymbolInfo info{};
    // A member that cannot be read is left out, so the result may be shorter than the group's
    // count.
    if (!lists->GetGroupSymbolInfo(group, i, &info)) continue;
    // strnlen stops at the array's size, so a text that fills its array without a terminating zero
    // is not read past its end.
    members.emplace_back(std::string(info.szID, strnlen(info.szID, sizeof(info.szID))),
                         std::string(info.szName, strnlen(info.szName, sizeof(info.szName))));
  }
  return TRUE;
}

std::vector<std::pair<std::string, std::string>> ReadNewsProviders() {
  // The hub's news store serves no providers yet (see qo/news/NewsCage.h).
  return {};
}

BOOL ResolveSymbolText(const std::string& text, std::string& id) {
  id.clear();
  CSymbolTableMgr* table = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  if (!table || text.empty()) return FALSE;
  std::string found;
  // The id lookup goes first. The name lookup below is tried just for a text without a dot, since
  // a dot marks a code that already names its exchange.
  if (table->LookUpSymbolGetString(SYMQ_ID, text, "", found) && !found.empty()) {
    id = found;
    return TRUE;
  }
  // A code without its exchange, or a name.
  if (text.find('.') == std::string::npos && table->LookUpNameGetSymbolID(text, found) &&
      !found.empty()) {
    id = found;
    return TRUE;
  }
  return FALSE;
}

BOOL LookUpSymbolKind(const std::string& id, int& nType, int& nSubType) {
  CSymbolTableMgr* table = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  if (!table || id.empty()) return FALSE;
  // The sub type is optional: its lookup is not checked, and the zero set here is the starting
  // value. The kind alone decides the result. With no table or an empty id, both outputs stay as
  // the caller left them.
  nSubType = 0;
  if (!table->LookUpSymbolGetInt(SYMQ_KIND, id, "", nType)) return FALSE;
  table->LookUpSymbolGetInt(SYMQ_SUBTYPE, id, "", nSubType);
  return TRUE;
}

int GetActivePaneMultiUID(CWnd* pFrame) {
  const std::string name = GetActiveDockPaneName(pFrame);
  if (name.empty()) return -1;
  // The pane's name doubles as the trading service's name.
  CUidMgr* service = GetUidMgrArray().FindTradeService(name);
  return service ? service->GetMultiUID() : -1;
}

int GetMiniModeHotKey(int nIndex) {
  const CFrameMgrHost* frameMgr = GetFrameMgrHost();
  return frameMgr ? frameMgr->GetHotkey(nIndex) : 0;
}

BOOL IsFrameServiceReady(int nService) {
  QoLog().Write(QOLOG_TRACE, "frame service %d not available", nService);
  return FALSE;
}

int GetChangePasswordGroup() {
  // One rule for both readers: the change-password link's, where a setting other than "0"
  // (or none) means the user may change the password and the account pages carry the link.
  char buffer[1024] = {};
  QOVGetUserInfo(24, buffer, "ChangePwd");
  buffer[sizeof buffer - 1] = '\0';
  std::string value = buffer;
  // The cut at '>' has to come first, as a leading '<' would otherwise erase the whole text.
  // "<ChangePwd>0</ChangePwd>" becomes "0</ChangePwd>", then "0", and gives 1500. A text without
  // brackets is compared as it stands.
  if (const size_t gt = value.find('>'); gt != std::string::npos) value.erase(0, gt + 1);
  if (const size_t lt = value.find('<'); lt != std::string::npos) value.erase(lt);
  return value == "0" ? kAccountPagesGroup : kChangePasswordGroup;
}
