// The desktop rows of the Hong Kong module page: 報價 > 港股個股模組 opens the module view of
// 0700.HK (its name as the header's link, the ten modules below it).

#include <chrono>
#include <thread>

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kHkView = MainFrame().Kind("CHKModuleViewWnd");
const CTarget kHkPage = MainFrame().Kind("CHKPageWnd");
const CTarget kHkLadder = MainFrame().Kind("CTickBidAskWnd");
const CTarget kHkBrokers = MainFrame().Kind("CTickHKBrokerWnd");
const CTarget kHkTabs = MainFrame().Kind("CTabContainerWnd");
const CTarget kHkSymbolMenu = WindowOfClass("QMenu");
// The dark scheme's text (slot 21): the notice for a symbol the page cannot show.
const CColour kHkNoticeText{0xFFFFFF, 40};
// The second tab container's strip and its K-line module.
const CTarget kHkTabStrip = MainFrame().Kind("COwnerDrawTabCtrl").Nth(1);
const CTarget kHkKLine = MainFrame().Kind("CTickKHKModuleWnd");
// Its main chart's candles, right of the frequency button and left of the price scale.
const CSpot kHkKLineBars = Spot(kHkKLine, 24, 30, -80, 200);
const CColour kHkCandleUp{0xFF0000, 60};
const CColour kHkCandleDown{0x00FF00, 60};
// The frequency button's menu opens over the module's top-left corner; 週線 (weekly) is the item
// after 日線, at this point of the module.
constexpr int kHkWeeklyItemX = 43;
constexpr int kHkWeeklyItemY = 311;
// The strip's 走勢圖 tab (the third; measured on a picture of a run), its intraday chart, the
// inside of its plotting rectangle, and the dark scheme's inks of its volume bars (slot 75) and
// of the price line's unchanged segments (slot 78).
constexpr int kHkChartTabX = 152;
constexpr int kHkChartTabY = 10;
const CTarget kHkChart = MainFrame().Kind("CTickChartHKModuleWnd");
const CSpot kHkChartPlot = Spot(kHkChart, 40, 10, -10, -30);
const CColour kHkVolumeBars{0xFF8000, 40};
const CColour kHkPriceLine{0xC0C0C0, 30};
// The crosshair's ink (colour slot 272 of the dark set), and where a click puts it: inside the
// first hour of trades on the price area (measured on a picture of a run).
const CColour kHkCross{0x8080ff, 40};
constexpr int kHkCrossX = 130;
constexpr int kHkCrossY = 80;
// The main frame's floating window of the crosshair's values.
const CTarget kHkInspect = WindowOfClass("CInspectFrame");
// The broker queue's layout button (top right of the module, left of the scroll bar when the
// list needs one; measured on a picture of a run) and its menu: 格狀顯示 (grid) first, then the
// list. A grid cell of the first bid broker, and the tip over it: black text on its light face.
constexpr int kHkLayoutButtonX = -25;
constexpr int kHkGridLayoutButtonX = -9;  // the grid holds every row: no scroll bar
constexpr int kHkLayoutButtonY = 10;
const CTarget kHkLayoutMenu = WindowOfClass("QMenu");
constexpr int kHkBrokerCellX = 14;
constexpr int kHkBrokerCellY = 38;
const CTarget kHkBrokerTip = WindowOfClass("tooltips_class32");
const CColour kHkBrokerTipText{0x000000, 40};
// The symbol information module: the facts of the stock's fixed page, in its text colour.
const CTarget kHkSymbolInfo = MainFrame().Kind("CTickSymbolInfoWnd");
const CColour kHkSymbolInfoText{0xC0C0C0, 30};
// The header's stock index window and its menu button (left, centred in its height).
const CTarget kHkIndex = MainFrame().Kind("CTickStockIndexWnd");
constexpr int kHkIndexButtonX = 15;
constexpr int kHkIndexButtonY = 14;

}  // namespace

void AddHKPageRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "HongKongModulePageShowsItsModules";
  r.sight =
      "報價 > 港股個股模組 opens the Hong Kong module page of 0700.HK: the header strip with the "
      "symbol's name, below it the ten modules in their frames (the bid/ask ladder and the "
      "broker queue of the simulated market's 0700.HK, the symbol information module with the "
      "facts of its page, the two tab containers and the other modules); a click on the "
      "symbol's "
      "name puts 0700.HK into the symbol box; a right click on it opens the symbol's menu, whose "
      "last item 加入自選清單 opens the add dialog, which "
      "Escape closes; 2330.TW typed into the symbol box hides the modules and says "
      "此商品不提供此項資訊。 under the header, 0005.HK typed next shows them again for HSBC; "
      "報價 > 台股報價 brings the quote page back";
  r.steps = Steps(
      {FirstPage(),
       ChooseMenuItem(kQuoteMenuX, kQuoteItemHKModule),
       {WaitWindow(kHkView), WaitWindow(kHkPage), ExpectUsable(kHkLadder), ExpectUsable(kHkBrokers),
        ExpectUsable(kHkTabs), ExpectHolds(Spot(kHkSymbolInfo), kHkSymbolInfoText, 40),
        Picture("hkpage"), ClickAt(kHkView, 20, 12),
        ExpectText(kSymbolBox, "0700.HK"), ClickAt(kHkView, 20, 12, 3), WaitWindow(kHkSymbolMenu),
        Press("Up"), Press("Return"), ExpectGone(kHkSymbolMenu), WaitWindow(kAddToList),
        ExpectUsable(kAddToList.Id(kAddToListLists)), Press("Escape"), ExpectGone(kAddToList)},
       EnterSymbol("2330.TW"),
       {ExpectGone(kHkPage), ExpectHolds(Spot(kHkView, 600, 40, -700, 80), kHkNoticeText, 40),
        Picture("taiwan")},
       EnterSymbol("0005.HK"),
       {WaitWindow(kHkPage), ExpectUsable(kHkLadder), Picture("hsbc")},
       ChooseMenuItem(kQuoteMenuX, 1),
       {ExpectGone(kHkView), WaitWindow(kTickTrades)}});
  rows.push_back(r);

  r = CRow();
  r.name = "HongKongModulePageStockIndexMenu";
  r.sight =
      "on the Hong Kong module page of 0700.HK the header's stock index window shows 恒生指數; "
      "its button opens the menu of the indices (the Hong Kong indices, then every market's "
      "index), and choosing the second item shows that index in its place";
  r.steps = Steps({FirstPage(),
                   ChooseMenuItem(kQuoteMenuX, kQuoteItemHKModule),
                   {WaitWindow(kHkPage), ExpectUsable(kHkIndex), Picture("hang seng"),
                    ClickAt(kHkIndex, kHkIndexButtonX, kHkIndexButtonY),
                    WaitWindow(kHkSymbolMenu), Press("Down"), Press("Down"), Press("Return"),
                    ExpectGone(kHkSymbolMenu),
                    ExpectChanges(Spot(kHkIndex), "hang seng", "second index"),
                    Picture("second index")},
                   ChooseMenuItem(kQuoteMenuX, 1),
                   {ExpectGone(kHkView)}});
  rows.push_back(r);

  r = CRow();
  r.name = "HongKongModulePageKLineTab";
  r.sight =
      "on the Hong Kong module page of 0700.HK, the second tab container's K線圖 tab shows the "
      "stock's daily candles (rising red, falling green) with its volume bars; the chart's "
      "frequency button opens the frequency menu, and 週線 there redraws the chart with weekly "
      "candles";
  r.steps = Steps({FirstPage(),
                   ChooseMenuItem(kQuoteMenuX, kQuoteItemHKModule),
                   {WaitWindow(kHkPage), ExpectUsable(kHkTabStrip), Picture("page"),
                    ClickAt(kHkTabStrip, 152, 10), ClickAt(kHkTabStrip, 208, 10),
                    ExpectUsable(kHkKLine), ExpectHolds(kHkKLineBars, kHkCandleUp, 40),
                    ExpectHolds(kHkKLineBars, kHkCandleDown, 40), Picture("kline"),
                    ClickAt(kHkKLine, 12, 18), WaitWindow(kHkSymbolMenu),
                    ClickAt(kHkKLine, kHkWeeklyItemX, kHkWeeklyItemY), ExpectGone(kHkSymbolMenu),
                    ExpectChanges(kHkKLineBars, "kline", "weekly"), Picture("weekly")},
                   ChooseMenuItem(kQuoteMenuX, 1),
                   {ExpectGone(kHkView)}});
  rows.push_back(r);
}

void AddHKPageFreshRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "HongKongModulePageFollowsTheMarket";
  r.sight =
      "in the Hong Kong session, 報價 > 港股個股模組 opens the module page of 0700.HK whose "
      "bid/ask ladder shows the stock's best bid and ask and its levels, and whose broker queue "
      "lists brokers under 買盤經紀 and 賣盤經紀; both change as the stock trades";
  r.start = CStart::Fresh;
  r.market.startTime = "103000";
  r.market.speed = "10";
  r.steps = Steps(
      {LoginSteps(),
       ChooseMenuItem(kQuoteMenuX, kQuoteItemHKModule),
       {WaitWindow(kHkPage), ExpectUsable(kHkLadder), ExpectUsable(kHkBrokers), Picture("open"),
        Within(ExpectChanges(Spot(kHkLadder), "open", "traded"), 60000), Picture("later")},
       ChooseMenuItem(kQuoteMenuX, 1),
       {ExpectGone(kHkView)}});
  rows.push_back(r);

  r = CRow();
  r.name = "HongKongModulePageBrokerGridTipsAndList";
  r.sight =
      "in the Hong Kong session, on the Hong Kong module page of 0700.HK the broker queue's "
      "button at its top right opens the layout menu; 格狀顯示 lays the brokers out as a grid of "
      "numbers, and the mouse resting on a broker's number shows the broker's name in a tip; the "
      "menu's list item brings the numbers with their names back, and the mouse resting on the "
      "same place then shows no tip";
  r.start = CStart::Fresh;
  r.market.startTime = "103000";
  r.steps = Steps(
      {LoginSteps(),
       ChooseMenuItem(kQuoteMenuX, kQuoteItemHKModule),
       {WaitWindow(kHkPage), ExpectUsable(kHkBrokers), Picture("list"),
        ClickAt(kHkBrokers, kHkLayoutButtonX, kHkLayoutButtonY), WaitWindow(kHkLayoutMenu),
        Press("Down"), Press("Return"), ExpectGone(kHkLayoutMenu),
        ExpectChanges(Spot(kHkBrokers), "list", "grid"),
        PointUntil(kHkBrokers, kHkBrokerCellX, kHkBrokerCellY, WaitWindow(kHkBrokerTip)),
        ExpectHolds(Spot(kHkBrokerTip), kHkBrokerTipText, 20), Picture("tip"),
        PointAt(kHkBrokers, kHkBrokerCellX, 4), ExpectGone(kHkBrokerTip),
        ClickAt(kHkBrokers, kHkGridLayoutButtonX, kHkLayoutButtonY), WaitWindow(kHkLayoutMenu),
        Press("Down"), Press("Down"), Press("Return"), ExpectGone(kHkLayoutMenu),
        ExpectChanges(Spot(kHkBrokers), "grid", "listback"),
        PointAt(kHkBrokers, kHkBrokerCellX, kHkBrokerCellY),
        Beside("a second and a half passes with the mouse at rest",
               [](CClientRun&, std::string*) {
                 std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                 return true;
               }),
        ExpectGone(kHkBrokerTip), Picture("listagain")},
       ChooseMenuItem(kQuoteMenuX, 1),
       {ExpectGone(kHkView)}});
  rows.push_back(r);
  {
    CRow c;
    c.name = "HongKongModulePageIntradayChart";
    c.sight =
        "in the Hong Kong session, the Hong Kong module page of 0700.HK shows in its second tab "
        "container, behind its 走勢圖 tab, the intraday chart of the day's trades since 09:30, the price "
        "line from the reference price and the orange volume bars of each minute under it, "
        "hours along the bottom; the chart changes as the stock trades";
    c.start = CStart::Fresh;
    c.market.startTime = "103000";
    c.market.speed = "10";
    c.steps = Steps(
        {LoginSteps(),
         ChooseMenuItem(kQuoteMenuX, kQuoteItemHKModule),
         {WaitWindow(kHkPage), ExpectUsable(kHkTabStrip),
          ClickAt(kHkTabStrip, kHkChartTabX, kHkChartTabY), ExpectUsable(kHkChart),
          Within(ExpectHolds(kHkChartPlot, kHkVolumeBars, 6), 60000),
          ExpectHolds(kHkChartPlot, kHkPriceLine, 6), Picture("chart"),
          Within(ExpectChanges(kHkChartPlot, "chart", "traded"), 60000), Picture("later")},
         ChooseMenuItem(kQuoteMenuX, 1),
         {ExpectGone(kHkView)}});
    rows.push_back(c);
  }
  {
    CRow c;
    c.name = "HongKongModulePageChartCrosshair";
    c.sight =
        "on the Hong Kong module page, the crosshair's typed code *79 (typed into the symbol "
        "box) makes the crosshair the drawing tool of the page's intraday chart: a click on its "
        "price line puts the crosshair's two lines there, the Left key steps it to earlier "
        "trades and a click further left moves it again, a small window beside the chart listing "
        "the trade's values; *71 gives the arrow back and the window goes";
    c.start = CStart::Fresh;
    c.market.startTime = "103000";
    c.market.speed = "10";
    c.steps = Steps(
        {LoginSteps(),
         ChooseMenuItem(kQuoteMenuX, kQuoteItemHKModule),
         {WaitWindow(kHkPage), ExpectUsable(kHkTabStrip),
          ClickAt(kHkTabStrip, kHkChartTabX, kHkChartTabY), ExpectUsable(kHkChart),
          Within(ExpectHolds(kHkChartPlot, kHkVolumeBars, 6), 60000)},
         EnterSymbol("*79"),
         {ExpectGone(kProgramMessage), ClickAt(kHkChart, kHkCrossX, kHkCrossY),
          ExpectHolds(kHkChartPlot, kHkCross, 30), WaitWindow(kHkInspect), Picture("clicked"),
          Press("Left"),
          Press("Left"), Press("Left"), Press("Left"),
          ExpectChanges(kHkChartPlot, "clicked", "stepped"), Picture("stepped"),
          ClickAt(kHkChart, kHkCrossX - 40, kHkCrossY),
          ExpectChanges(kHkChartPlot, "stepped", "moved")},
         EnterSymbol("*71"),
         {ExpectGone(kProgramMessage), ExpectGone(kHkInspect), Picture("arrow")},
         ChooseMenuItem(kQuoteMenuX, 1),
         {ExpectGone(kHkView)}});
    rows.push_back(c);
  }
}
