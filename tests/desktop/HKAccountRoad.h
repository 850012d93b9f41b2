#pragma once
// The road to the 複委託 group's account pages shared by their desktop rows: the group opened
// from the 交易 page tab, its tab strips, the login's Hong Kong account, and a Hong Kong order
// another desk places at the broker through the connector and the exchange fills there.

#include <string>
#include <vector>

#include "desktop/ClientRun.h"
#include "desktop/RowParts.h"

namespace desk {

// The 交易 page tab, the trade page's group bar (buttons 92 pixels wide: 證券, 期貨選擇權,
// 選擇權策略, 興櫃, 複委託) and the group's button lit once it is the current one.
inline constexpr int kHKAcctTradeTabX = 198;
inline const CTarget kHKAcctGroups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
inline constexpr int kHKAcctGroupX = 414;
inline constexpr int kHKAcctGroupY = 12;
inline const CSpot kHKAcctGroupButton =
    Spot(kHKAcctGroups, kHKAcctGroupX - 30, 3, kHKAcctGroupX + 30, 22);
inline const CColour kHKAcctGroupOn{0xFB8C3C, 16};
// The group's view tabs, 26 pixels and 12 a character wide from x 6 (委託回報, 成交回報,
// 複委託下單暫存匣, 即時庫存, 持股賣出, 盤後對帳單, 已實現損益, 帳戶查詢, 帳戶狀態), and the tab
// strips of its tab pages (from x 9): 委託回報's 當日委託回報, 帳戶查詢's 帳戶餘額, 款項進出,
// 交易款項使用一覽表, 出金申請 and 出金申請歷史查詢.
inline const CTarget kHKAcctViewTabs = MainFrame().Kind("CTabCtrl");
inline constexpr int kHKAcctTabY = 14;
inline constexpr int kHKAcctOrdersTabX = 43;
inline constexpr int kHKAcctAccountTabX = 633;
inline const CTarget kHKAcctInnerTabs = MainFrame().Id(6946);
inline constexpr int kHKAcctInnerTabY = 18;
inline constexpr int kHKAcctTodayTabX = 58;
inline constexpr int kHKAcctFundsTabX = 120;
inline constexpr int kHKAcctApplyTabX = 328;
inline constexpr int kHKAcctHistoryTabX = 426;
// The shown page's 查詢 (the views' buttons share id 743; only the shown one counts).
inline const CTarget kHKAcctQuery = MainFrame().Kind("Button").Id(743).Text("查詢");
inline const CColour kHKAcctInk{0x000000, 60};

// The login's Hong Kong account and the customer's password, as the suite's broker has them.
inline constexpr char kHKAcctLogin[] = "A12345-07";
inline constexpr char kHKAcctAccount[] = "A12345-07-H";
inline constexpr char kHKAcctPassword[] = "desk-pass";
// The default order: a buy of 500 shares of 00700 at 350, far below the market, so that only the
// exchange's match fills it.
inline constexpr char kHKAcctSymbol[] = "00700";
inline constexpr char kHKAcctShares[] = "500";
inline constexpr char kHKAcctPrice[] = "350";

// A Hong Kong order of the login's account: side "1" buys, "2" sells.
struct CHKAcctOrder {
  std::string side = "1";
  std::string symbol = kHKAcctSymbol;
  std::string shares = kHKAcctShares;
  std::string price = kHKAcctPrice;
};

// The order placed through the connector library with the client's own connector settings, as
// another desk would, then matched whole at the broker as the exchange would; false with why.
bool HKAcctPlaceAndFill(CClientRun& client, const CHKAcctOrder& order, std::string* why);
// 交易, then the 複委託 group's button, lit once the group is the current one.
std::vector<CStep> HKAcctOpenGroup();
// The login, the trade login, a buy of 500 shares of 00700 placed and filled beside the client,
// and the 複委託 group opened: where the Hong Kong account rows start.
std::vector<CStep> HKAcctLoggedInWithAFill();
// An order already at the broker (its number, as the book gives it) matched whole there, as the
// exchange would: the shares at the price; false with why.
bool HKAcctFill(CClientRun& client, const std::string& orderNo, const CHKAcctOrder& order,
                std::string* why);

}  // namespace desk
