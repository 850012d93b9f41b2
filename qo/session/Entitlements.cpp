#include "qo/session/Entitlements.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "server/MVProxy2/MVProxy.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/MainFrameHost.h"
#include "qo/services/StatusBar.h"
#include "qo/session/StringHelpers.h"
#include "win/TextUtil.h"

namespace {

constexpr int kFlaggedExchange = 12;
constexpr int kMaxExchange = 35;
constexpr int kFeatureModePages = 14;
constexpr UINT kCmdTabBound[] = {6001, 6002};
constexpr UINT kCmdPerAccount[] = {6001, 6002, 6003, 6113, 6114, 6132};

std::set<int>& Authorized() {
  static std::set<int> set;
  return set;
}

template <size_t N>
bool OneOf(UINT nCmd, const UINT (&list)[N]) {
  for (UINT c : list)
    if (c == nCmd) return true;
  return false;
}

}  // namespace

BOOL GetExchangeLoginFlag(const std::string& exchange, int& out) {
  if (exchange.empty()) return FALSE;
  char buffer[16] = {};
  out = QOVGetLoginInfo(QOV_INFO_EXCH_LEVEL, buffer, 15, exchange.c_str()) ? std::atoi(buffer) : 0;
  return out != 0;
}

std::set<int> SelectAuthorizedExchanges(const std::string& exchAuth,
                                        const std::function<int(const std::string&)>& flagOf) {
  std::set<int> out;
  std::vector<std::string> items;
  SplitStringToArray(exchAuth, items, ',');
  for (const std::string& item : items) {
    const int number = std::atoi(item.c_str());
    const bool flagged = flagOf(item) != 0;
    if (number == kFlaggedExchange ? flagged : !flagged) out.insert(number);
  }
  return out;
}

void BuildAuthorizedExchangeSet() {
  // The application's user value "EXCHAUTH": user information item 0, trailing blanks removed.
  char buffer[1024] = {};
  QOVGetUserInfo(QOV_INFO_EXCH, buffer, "");
  const std::string exchAuth = win::TrimRight(buffer);
  Authorized() = SelectAuthorizedExchanges(exchAuth, [](const std::string& item) {
    int flag = 0;
    GetExchangeLoginFlag(item, flag);
    return flag;
  });
}

BOOL IsExchangeAuthorized(int nExchange) { return Authorized().count(nExchange) ? TRUE : FALSE; }

const std::set<int>& GetAuthorizedExchangeSet() { return Authorized(); }

int ClampExchangeNumber(int nExchange) {
  return nExchange >= 0 && nExchange <= kMaxExchange ? nExchange : 0;
}

int GetSymbolExchangeNumber(const char* symbolId) {
  void* records = nullptr;
  int count = 0;
  int number = 0;
  if (MVGetBaseAttrs(symbolId ? symbolId : "", &records, &count, 1) && records && count > 0) {
    int16_t exchange = 0;
    std::memcpy(&exchange, records, sizeof exchange);
    number = ClampExchangeNumber(exchange);
  }
  std::free(records);
  return number;
}

BOOL IsFeatureAllowedInMode(int nFeature, int nProductMode, BOOL bHasApp) {
  if (!bHasApp) return TRUE;
  return nFeature == kFeatureModePages && (nProductMode == 0 || nProductMode == 4) ? FALSE : TRUE;
}

BOOL AllowsModePagesInMode(int nProductMode, BOOL bHasApp) {
  if (!bHasApp) return TRUE;
  return nProductMode == 1 || nProductMode == 2 || nProductMode == 4;
}

BOOL IsFeatureAllowed(int nFeature) {
  const CAppHost* app = GetAppHost();
  return IsFeatureAllowedInMode(nFeature, app ? app->GetProductMode() : 0, app != nullptr);
}

BOOL AllowsModePages(int nProductMode) {
  return AllowsModePagesInMode(nProductMode, GetAppHost() != nullptr);
}

BOOL IsPageCommandAllowedOnTab(UINT nCmd, int nTabType, int nSaveByAccount) {
  if (nTabType < 0) return TRUE;
  if (OneOf(nCmd, kCmdTabBound) && (nTabType == 2 || nTabType == 3)) return FALSE;
  if (nSaveByAccount < 0) return TRUE;
  if (OneOf(nCmd, kCmdPerAccount)) return nSaveByAccount == 1;
  return TRUE;
}

BOOL IsPageCommandAllowed(UINT nCmd, CMainFrameHost* pFrame, CFrameMgrHost* pFrameMgr) {
  CStatusBar* bar = pFrame ? pFrame->GetStatusBar() : nullptr;
  const int tabType = bar ? bar->GetTabType(pFrame->GetActivePageID()) : -1;
  return IsPageCommandAllowedOnTab(nCmd, tabType, pFrameMgr ? pFrameMgr->IsSaveSettingByAccount() : -1);
}
