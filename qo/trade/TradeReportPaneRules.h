#pragma once
// The trade report pane's choices over explicit inputs: which markets accept an account type,
// the market an account puts the pane in, the market tabs' states, the layout index after the
// layout button or a docking change, the account a market starts with and the text that refuses
// a query.

#include <string>
#include <vector>

#include "win/Types.h"

// Account types accepted by each market: 0 by all, 1 and 4 stock, 2 futures and options, 3 Hong
// Kong; other types are never listed.
BOOL TradeReportIsStockType(int nType);
BOOL TradeReportIsFutOptType(int nType);
BOOL TradeReportIsHKType(int nType);
BOOL TradeReportMarketAccepts(int nMarket, int nType);

// The market an account of nType puts the pane in: stock first, then futures, then Hong Kong,
// else stock.
int TradeReportMarketOfType(int nType);

// The account type the trading model records a market's last-traded account under (1 stock, 2
// futures and options, 3 Hong Kong); the market whose tab a view-sync of nType presses (-1 none).
int TradeReportLastTradeType(int nMarket);
int TradeReportMarketOfSyncType(int nType);

// One market tab: enabled when its market has an account, visible when it has one and more than
// one market has accounts.
struct TradeReportTabState {
  BOOL bVisible = FALSE;
  BOOL bEnabled = FALSE;
};
void ComputeTradeReportTabs(const std::vector<int>& accountTypes, TradeReportTabState tabs[3]);
// The news icon is shown with more than one listed account.
BOOL TradeReportNewsIconShown(int nAccounts);

// Layout indexes: 0 orders only, 1 stacked, 2 side by side; any other value is 0.
int TradeReportEffectiveLayout(int nLayout);
// The layout button swaps 0 and 2 and keeps 1.
int TradeReportToggleLayout(int nLayout);
// A docking change: left or right (0, 1) stacks; top or bottom (2, 3) turns stacked into side by
// side; other positions change nothing.
int TradeReportLayoutForDock(int nLayout, int nDockPosition);
// The layout the pane starts with from its recorded docking position.
int TradeReportInitialLayout(int nDockPosition);

// A listed account as the pane's choices see it.
struct TradeReportAccountKey {
  std::string strId;
  int nType = -1;
};
// The account a market starts with: with view-sync on, the accepted account whose id is the
// market's last-traded one; else the first accepted account; -1 when the market has none.
int ChooseTradeReportAccount(const std::vector<TradeReportAccountKey>& accounts, int nMarket,
                             BOOL bViewSync, const std::string& strLastTradeId);
// The listed account of the key (id and type equal), -1 when none.
int FindTradeReportAccount(const std::vector<TradeReportAccountKey>& accounts,
                           const std::string& strId, int nType);
// The main account: every listed account whose id equals it regardless of case is selected in
// turn, so the last wins; -1 when none.
int FindTradeReportMainAccount(const std::vector<TradeReportAccountKey>& accounts,
                               const std::string& strMainId);

// The string that refuses a query without a valid selection: 37449 when the service is not
// connected (state neither 2 nor 3), 37450 when connected without accounts, else 37451.
UINT TradeReportQueryRefusal(int nConnState, int nComboCount);
