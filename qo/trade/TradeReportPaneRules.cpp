// The trade report pane's choices over explicit inputs.

#include "qo/trade/TradeReportPaneRules.h"

#include <strings.h>

#include "qo/trade/TradeReportPaneColumns.h"

// Turns account types, ids, layout indexes and docking positions into the pane's choices, using
// only the arguments and keeping nothing between calls. The three type predicates are the base:
// TradeReportMarketAccepts picks one by market, and the tabs and the starting account are decided
// through it, so a change to an accepted type reaches both. The account searches return an index
// into the caller's vector, good only while that vector stays as it was.
BOOL TradeReportIsStockType(int nType) { return nType == 0 || nType == 1 || nType == 4; }
BOOL TradeReportIsFutOptType(int nType) { return nType == 0 || nType == 2; }
BOOL TradeReportIsHKType(int nType) { return nType == 0 || nType == 3; }

// An unknown market accepts nothing, not even type 0.
BOOL TradeReportMarketAccepts(int nMarket, int nType) {
  switch (nMarket) {
    case kTradeReportStock:
      return TradeReportIsStockType(nType);
    case kTradeReportFutOpt:
      return TradeReportIsFutOptType(nType);
    case kTradeReportHK:
      return TradeReportIsHKType(nType);
    default:
      return FALSE;
  }
}

// The order of the tests matters only for type 0, which all three accept and which so lands on
// stock.
int TradeReportMarketOfType(int nType) {
  if (TradeReportIsStockType(nType)) return kTradeReportStock;
  if (TradeReportIsFutOptType(nType)) return kTradeReportFutOpt;
  if (TradeReportIsHKType(nType)) return kTradeReportHK;
  return kTradeReportStock;
}

int TradeReportLastTradeType(int nMarket) {
  switch (nMarket) {
    case kTradeReportFutOpt:
      return 2;
    case kTradeReportHK:
      return 3;
    default:
      return 1;
  }
}

// Stricter than TradeReportMarketOfType: types 0 and 4 give -1 here, not stock.
int TradeReportMarketOfSyncType(int nType) {
  switch (nType) {
    case 1:
      return kTradeReportStock;
    case 2:
      return kTradeReportFutOpt;
    case 3:
      return kTradeReportHK;
    default:
      return -1;
  }
}

void ComputeTradeReportTabs(const std::vector<int>& accountTypes, TradeReportTabState tabs[3]) {
  BOOL bHas[3] = {FALSE, FALSE, FALSE};
  // The loop index doubles as the market number, so the kTradeReport constants must be 0 to 2.
  // Types {1, 4} set only bHas[0], leaving the stock tab enabled but hidden; {1, 2} shows two
  // tabs, and a single type 0 shows all three.
  for (int nType : accountTypes)
    for (int m = 0; m < 3; ++m)
      if (TradeReportMarketAccepts(m, nType)) bHas[m] = TRUE;
  const int nMarkets = (bHas[0] ? 1 : 0) + (bHas[1] ? 1 : 0) + (bHas[2] ? 1 : 0);
  for (int m = 0; m < 3; ++m) {
    tabs[m].bEnabled = bHas[m];
    tabs[m].bVisible = bHas[m] && nMarkets > 1;
  }
}

BOOL TradeReportNewsIconShown(int nAccounts) { return nAccounts > 1; }

int TradeReportEffectiveLayout(int nLayout) { return nLayout >= 0 && nLayout <= 2 ? nLayout : 0; }

// An index outside 0 to 2 counts as 0 first, so 7 toggles to 2.
int TradeReportToggleLayout(int nLayout) {
  switch (TradeReportEffectiveLayout(nLayout)) {
    case 0:
      return 2;
    case 2:
      return 0;
    default:
      return 1;
  }
}

int TradeReportLayoutForDock(int nLayout, int nDockPosition) {
  if (nDockPosition == 0 || nDockPosition == 1) return 1;
  if ((nDockPosition == 2 || nDockPosition == 3) && nLayout == 1) return 2;
  // The index is not normalised on this path: layout 7 at position 3 comes back as 7.
  return nLayout;
}

int TradeReportInitialLayout(int nDockPosition) {
  return nDockPosition == 0 || nDockPosition == 1 ? 1 : 2;
}

int ChooseTradeReportAccount(const std::vector<TradeReportAccountKey>& accounts, int nMarket,
                             BOOL bViewSync, const std::string& strLastTradeId) {
  if (bViewSync) {
    for (size_t i = 0; i < accounts.size(); ++i)
      if (TradeReportMarketAccepts(nMarket, accounts[i].nType) &&
          accounts[i].strId == strLastTradeId)
        return static_cast<int>(i);
  }
  // Reached with view-sync on too, when no accepted account has exactly the last-traded id.
  for (size_t i = 0; i < accounts.size(); ++i)
    if (TradeReportMarketAccepts(nMarket, accounts[i].nType)) return static_cast<int>(i);
  return -1;
}

int FindTradeReportAccount(const std::vector<TradeReportAccountKey>& accounts,
                           const std::string& strId, int nType) {
  for (size_t i = 0; i < accounts.size(); ++i)
    if (accounts[i].nType == nType && accounts[i].strId == strId) return static_cast<int>(i);
  return -1;
}

int FindTradeReportMainAccount(const std::vector<TradeReportAccountKey>& accounts,
                               const std::string& strMainId) {
  int nFound = -1;
  // An empty main id would otherwise equal an account whose id is empty.
  if (strMainId.empty()) return nFound;
  for (size_t i = 0; i < accounts.size(); ++i)
    if (strcasecmp(accounts[i].strId.c_str(), strMainId.c_str()) == 0) nFound = static_cast<int>(i);
  return nFound;
}

UINT TradeReportQueryRefusal(int nConnState, int nComboCount) {
  if (nConnState != 2 && nConnState != 3) return 37449;
  if (nComboCount <= 0) return 37450;
  return 37451;
}
