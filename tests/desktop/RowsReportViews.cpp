// The desktop rows of the account report views: the stock match report of page 981 after the
// report login, filled from the day's fills at the broker, in each of its five layouts; the
// financing report of a margin purchase.

#include <string>

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The report account: the broker's report accounts file gives it the run's report password
// (kReportAccounts); the login panel takes seven characters, so it is an account of digits.
constexpr char kRVAccount[] = "1234567";
// The broker of the suite takes any trade password; the connector sends this one.
constexpr char kRVTradePassword[] = "desk-pass";

// The stock match view's login panel and its controls, the hosted report window's grid.
const CTarget kRVPanel = MainFrame().Id(9708);
const CTarget kRVGrid = MainFrame().Kind("CAuthMatchReportCtrl").Id(9703);
const CTarget kRVRefusal = kProgramMessage.Text("帳號或密碼錯誤。");

// A market buy of one lot of 2330 for the report account through the connector: it fills at once
// while the symbol trades (RowsFills.cpp).
bool PlaceRVBuy(CClientRun& client, std::string* why) {
  return PlaceConnectorOrder(
      client,
      {1,
       kRVAccount,
       kRVAccount,
       kRVTradePassword,
       2,
       {"0", "0", "0", "1", "2330", "1", "4", "", "", "DESK", "", "", "0", "0"},
       "order"},
      why);
}

// The rights document's 分析 menu offers the stock match report's module page as its third item
// (the installation's; the row's own item of the same page comes after it), the menu's drop-down
// at client x 305 of the toolbar, the item at y 68 of the popup (measured on a picture of a run).
constexpr char kRVMenuItem[] = "<MenuItem Text=\"成交回報\" Url=\"module://8\" Desc=\"成交回報\"/>";
constexpr int kRVMenuX = 305;
constexpr int kRVItemY = 68;

// The grid's first row under its header (client points measured on a picture of a run).
const CSpot kRVFirstRow = Spot(kRVGrid, 0, 20, -1, 40);
// The grid's column titles.
const CSpot kRVHeader = Spot(kRVGrid, 0, 0, -1, 18);
// Each layout draws the fill's price (or the whole row) in the report's red.
const CColour kRVInk{0xFF0000, 90};

std::vector<CStep> TypeRVLogin(bool rightPassword, const CTarget& panel = kRVPanel) {
  const CTarget account = panel.Id(1121);
  std::vector<CStep> steps = {ExpectUsable(account),        Click(account),
                              Press("ctrl+a"),              Type(kRVAccount),
                              Click(panel.Id(1122)),        Press("ctrl+a")};
  steps.push_back(rightPassword ? TypeReportPassword() : Type("wrong1"));
  steps.push_back(Click(panel.Id(1101)));
  return steps;
}

// The financing view (module page 10): its login panel and the hosted window's grid; a margin
// purchase's row is drawn in the report's red.
const CTarget kRVFinancePanel = MainFrame().Id(9710);
const CTarget kRVFinanceGrid = MainFrame().Kind("CAuthMatchReportCtrl").Id(9705);
const CSpot kRVFinanceFirstRow = Spot(kRVFinanceGrid, 0, 20, -1, 40);
// The buy line of the window's match box at its bottom (client points measured on a picture of
// a run): the day's buy figures in cyan, about 40 pixels a digit; zeros only take some 110.
const CSpot kRVFinanceBuys = Spot(MainFrame().Id(9692), 0, -36, -1, -20);
const CColour kRVFinanceFigures{0x00FEFF, 40};
constexpr char kRVFinanceMenuItem[] =
    "<MenuItem Text=\"融資融券\" Url=\"module://10\" Desc=\"融資融券\"/>";
// The item comes after the menu's three (its own 成交回報 is the third), 27 pixels further down.
constexpr int kRVFinanceItemY = 95;

// The same market buy of one lot of 2330, as a margin purchase (order type 5).
bool PlaceRVMarginBuy(CClientRun& client, std::string* why) {
  return PlaceConnectorOrder(
      client,
      {1,
       kRVAccount,
       kRVAccount,
       kRVTradePassword,
       2,
       {"0", "0", "5", "1", "2330", "1", "4", "", "", "DESK", "", "", "0", "0"},
       "order"},
      why);
}

}  // namespace

void AddReportViewRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "StockMatchReportShowsTheDaysFillInItsFiveLayouts";
  r.sight =
      "a market buy of 2330 placed for the report account at the broker fills; 分析 > 成交回報 "
      "(the rights' menu item of module page 8) opens the stock match report with its login panel; "
      "a wrong password shows "
      "帳號或密碼錯誤。 and keeps the panel; the right one takes the panel away and the grid "
      "draws the fill's row; the view's next-mode key (-) switches through its five layouts, "
      "each showing the fill";
  r.start = CStart::Fresh;
  r.program.menuItems = {{"Analysis", kRVMenuItem}};
  const CStep fill = Beside(
      "a market buy of one lot of 2330 for the report account, placed at the broker through "
      "the connector",
      PlaceRVBuy);
  std::vector<CStep> pages;
  // Each key press shows another layout (its column titles change) with the fill in it.
  for (int page = 1; page < 5; ++page) {
    const std::string before = "layout " + std::to_string(page - 1);
    const std::string name = "layout " + std::to_string(page);
    pages.push_back(Type("-"));
    pages.push_back(ExpectChanges(kRVHeader, before, name));
    pages.push_back(Within(ExpectHolds(kRVFirstRow, kRVInk, 30), 30000));
  }
  r.steps = Steps({LoginSteps(),
                   {fill},
                   {ClickAt(MainFrame(), kRVMenuX, 16), WaitWindow(kPopup), Picture("menu"),
                    ClickAt(kPopup, 60, kRVItemY), ExpectGone(kPopup)},
                   {WaitWindow(kRVPanel), ExpectUsable(kRVPanel)},
                   TypeRVLogin(false),
                   {WaitWindow(kRVRefusal), Picture("refused"), Press("Return"),
                    ExpectGone(kRVRefusal), ExpectUsable(kRVPanel), ExpectGone(kRVGrid)},
                   TypeRVLogin(true),
                   {ExpectGone(kRVPanel), ExpectUsable(kRVGrid),
                    Within(ExpectHolds(kRVFirstRow, kRVInk, 30), 30000), Picture("layout 0")},
                   pages});
  rows.push_back(r);

  CRow f;
  f.name = "FinancingReportShowsTheDaysMarginPurchase";
  f.sight =
      "a market buy of 2330 on margin placed for the report account at the broker fills; 分析 > "
      "融資融券 (the rights' menu item of module page 10) opens the financing report with its "
      "login panel; after the report login the grid draws the margin purchase's row in red and "
      "the match box below it the day's buy figures (1000 shares and their amount)";
  f.start = CStart::Fresh;
  f.program.menuItems = {{"Analysis", kRVFinanceMenuItem}};
  f.steps = Steps({LoginSteps(),
                   {Beside("a market buy of one lot of 2330 on margin for the report account, "
                           "placed at the broker through the connector",
                           PlaceRVMarginBuy)},
                   {ClickAt(MainFrame(), kRVMenuX, 16), WaitWindow(kPopup),
                    ClickAt(kPopup, 60, kRVFinanceItemY), ExpectGone(kPopup)},
                   {WaitWindow(kRVFinancePanel), ExpectUsable(kRVFinancePanel)},
                   TypeRVLogin(true, kRVFinancePanel),
                   {ExpectGone(kRVFinancePanel), ExpectUsable(kRVFinanceGrid),
                    Within(ExpectHolds(kRVFinanceFirstRow, kRVInk, 30), 30000),
                    Within(ExpectHolds(kRVFinanceBuys, kRVFinanceFigures, 300), 30000),
                    Picture("financing")}});
  rows.push_back(f);
}
