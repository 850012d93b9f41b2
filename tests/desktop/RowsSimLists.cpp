// The desktop rows of the lists the simulated market serves beside the trades: the single-price
// order records of the Shanghai stock 601318.SH, the HT table's matched block trades of 2330.TW
// and the market tag of the full-delivery stock 3105.TW in the tick pane's title, whose tooltip
// names it. The rows start at 10:30, when the day has records of each.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kSlChart = MainFrame().Kind("CTickChartWnd");
const CTarget kSlMenu = WindowOfClass("QMenu");
const CTarget kSlSettings = Window("走勢設定");
const CTarget kSlSheetTabs = kSlSettings.Kind("CTabCtrl");
constexpr int kSlRotationTabX = 116;
constexpr int kSlRotationTabY = 10;
constexpr int kSlOffered = 1240;
constexpr int kSlHTType = 1294;
// From the end of the kinds on offer: 盤後鉅額 (40) seven above the last, 單一價委託 (52) sixteen.
constexpr int kSlHTFromEnd = 7;
constexpr int kSlSingleFromEnd = 16;
// The general page's HT lists below 不指定: 鉅額逐筆報價, 鉅額逐筆成交, 鉅額配對申報, 鉅額配對成交.
constexpr int kSlHTMatched = 4;
constexpr char kSlMarketStart[] = "103000";
constexpr char kSlMarketSpeed[] = "10";

const CTarget kSlSingle = MainFrame().Kind("CTickSingleBAOrderWnd");
const CTarget kSlHTTable = MainFrame().Kind("CTickHTCTableWnd");
const CTarget kSlPane = MainFrame().Kind("CTickPaneWnd");
const CTarget kSlTip = WindowOfClass("tooltips_class32");

// The single-price list's rows under its caption band (times in slot 27, white), left of its
// scroll bar; the HT table's rows under its column titles (cells in slot 27).
const CSpot kSlSingleRows = Spot(kSlSingle, 0, 24, -18, -1);
const CSpot kSlHTRows = Spot(kSlHTTable, 0, 21, -17, -1);
const CColour kSlCells{0xFFFFFF, 8};
// The tag's square at the title's left (x 6, vertically centred in the title band), and the
// tip's text: black on the tip's pale yellow. The pane takes the tag's tool on the first move
// over the tag; the tip comes with the next.
constexpr int kSlTagX = 12;
constexpr int kSlTagY = 12;
const CColour kSlTipText{0x000000, 40};

std::vector<CStep> SlOpenSettings() {
  return {ClickAt(kSlChart, 120, 120, 3), WaitWindow(kSlMenu),       Press("s"),
          ExpectGone(kSlMenu),            WaitWindow(kSlSettings), ExpectUsable(kSlSettings.Text("確定"))};
}

std::vector<CStep> SlPickFromEnd(int nFromEnd) {
  std::vector<CStep> steps = {ClickAt(kSlSheetTabs, kSlRotationTabX, kSlRotationTabY),
                              ExpectUsable(kSlSettings.Id(kSlOffered)),
                              Click(kSlSettings.Id(kSlOffered)), Press("End")};
  for (int i = 0; i < nFromEnd; ++i) steps.push_back(Press("Up"));
  steps.push_back(Click(kSlSettings.Text("->")));
  return steps;
}

std::vector<CStep> SlOK() { return {Click(kSlSettings.Text("確定")), ExpectGone(kSlSettings)}; }

std::vector<CStep> SlChooseHTType(int nth) {
  std::vector<CStep> steps = {ExpectUsable(kSlSettings.Id(kSlHTType)),
                              Click(kSlSettings.Id(kSlHTType)), WaitWindow(kComboList),
                              Press("Home")};
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  steps.push_back(ExpectGone(kComboList));
  return steps;
}

CRow SlRow(const char* name, const char* sight) {
  CRow r;
  r.name = name;
  r.sight = sight;
  r.start = CStart::Fresh;
  r.market.startTime = kSlMarketStart;
  r.market.speed = kSlMarketSpeed;
  return r;
}

// The corrected trade of 0700.HK on the suite's day (seed 1, 2026-12-31) comes at 09:35:55; the
// row starts just after it in real time, so the Hong Kong module page's trade list shows it
// among its newest trades, its price followed by the mark 標 (slot 21, grey).
constexpr char kSlCorrectedStart[] = "093600";
constexpr char kSlRealTime[] = "1";
const CTarget kSlHKPage = MainFrame().Kind("CHKPageWnd");
const CTarget kSlHKTrades = MainFrame().Kind("CTickTSHKModuleWnd");
// The list opens at the day's first trades: its scroll bar's thumb (at the right edge, under the
// up arrow) dragged to the bottom shows the newest.
constexpr int kSlHKThumbX = 392;
constexpr int kSlHKThumbY = 20;
constexpr int kSlHKThumbEndY = 178;
// Its rows under the caption (成交明細, also grey), left of the scroll bar.
const CSpot kSlHKTradeRows = Spot(kSlHKTrades, 0, 24, -18, -1);
const CColour kSlMarkGrey{0xC0C0C0, 8};
// Nothing else in the rows is grey: the mark's glyph (about 90 pixels in the list's font).
constexpr int kSlMarkInk = 60;

// The intraday chart by tick (樣式三 of the settings' 走勢圖 page) of 0700.HK over a market that
// all but stands still just after that trade (09:35:58, a thousandth of real time): the day's
// 192 trades, each a volume bar, the corrected one (the 190th) left out. The trade list is out
// of the page (the trade pane hidden), so the chart alone asks for the corrected trades.
constexpr char kSlStillStart[] = "093558";
constexpr char kSlStillSpeed[] = "0.001";
constexpr int kSlChartTabX = 66;
constexpr int kSlChartTabY = 10;
// The bars stand 4 pixels apart, the day's last at client x 323 (measured on a picture of a
// run): the trades before and after the corrected one at 311 and 319, none at 315 between them.
// The volume area's bars (colour slot 75, orange) end at client row 381.
const CColour kSlVolumeBar{0xFF8000, 40};
const CSpot kSlBarBefore = Spot(kSlChart, 309, 280, 313, 382);
const CSpot kSlCorrectedBar = Spot(kSlChart, 313, 280, 318, 382);
const CSpot kSlBarAfter = Spot(kSlChart, 318, 280, 322, 382);

}  // namespace

void AddSimListRows(std::vector<CRow>& rows) {
  {
    CRow r = SlRow(
        "SinglePriceOrderListShowsTheShanghaiRecords",
        "with 單一價委託 chosen on the rotation page and 601318.SH typed into the symbol box, the "
        "single-price order list shows the stock's records under its caption: their times, "
        "prices and volumes; more come as the stock trades");
    r.steps = Steps({LoginSteps(),
                     FirstPage(),
                     EnterSymbol("601318.SH"),
                     SlOpenSettings(),
                     SlPickFromEnd(kSlSingleFromEnd),
                     SlOK(),
                     {WaitWindow(kSlSingle), ExpectHolds(kSlSingleRows, kSlCells, 200),
                      Picture("records")},
                     CloseAndConfirm(),
                     {ExpectCleanExit()}});
    rows.push_back(r);
  }
  {
    CRow r = SlRow(
        "HTTableListsTheMatchedBlockTrades",
        "with 鉅額配對成交 chosen as the HT list on the tick settings' general page and 盤後鉅額 on "
        "the rotation page, the HT table lists 2330.TW's matched block trades under its column "
        "titles: the time, the stock's name, the price and the volume of each fill");
    r.steps = Steps({LoginSteps(),
                     FirstPage(),
                     HideTradePane(),
                     SlOpenSettings(),
                     SlChooseHTType(kSlHTMatched),
                     SlPickFromEnd(kSlHTFromEnd),
                     SlOK(),
                     {WaitWindow(kSlHTTable), ExpectHolds(kSlHTRows, kSlCells, 100),
                      Picture("matched")},
                     CloseAndConfirm(),
                     {ExpectCleanExit()}});
    rows.push_back(r);
  }
  {
    CRow r = SlRow(
        "HongKongTradeListMarksTheCorrectedTrade",
        "just after 0700.HK's corrected trade of 09:35:55, 報價 > 港股個股模組 opens the stock's "
        "module page; its trade list scrolled to the end shows that trade's price followed by "
        "the mark 標");
    r.market.startTime = kSlCorrectedStart;
    r.market.speed = kSlRealTime;
    r.steps = Steps({LoginSteps(),
                     ChooseMenuItem(kQuoteMenuX, kQuoteItemHKModule),
                     {WaitWindow(kSlHKPage), WaitWindow(kSlHKTrades), Picture("first trades"),
                      Drag(kSlHKTrades, kSlHKThumbX, kSlHKThumbY, kSlHKThumbX, kSlHKThumbEndY),
                      ExpectChanges(Spot(kSlHKTrades), "first trades", "newest trades"),
                      ExpectHolds(kSlHKTradeRows, kSlMarkGrey, kSlMarkInk), Picture("marked")},
                     CloseAndConfirm(),
                     {ExpectCleanExit()}});
    rows.push_back(r);
  }
  {
    CRow r = SlRow(
        "TickChartLeavesTheCorrectedTradeOut",
        "with the trade pane hidden and 0700.HK typed into the symbol box, the intraday chart "
        "drawn by tick (樣式三) shows a volume bar for each of the day's trades but none for the "
        "corrected trade of 09:35:55, between the bars of the trades before and after it");
    r.market.startTime = kSlStillStart;
    r.market.speed = kSlStillSpeed;
    r.steps = Steps({LoginSteps(),
                     FirstPage(),
                     HideTradePane(),
                     EnterSymbol("0700.HK"),
                     SlOpenSettings(),
                     {ClickAt(kSlSheetTabs, kSlChartTabX, kSlChartTabY),
                      ExpectUsable(kSlSettings.Text("樣式三")), Click(kSlSettings.Text("樣式三"))},
                     SlOK(),
                     {WaitWindow(kSlChart), ExpectHolds(kSlBarBefore, kSlVolumeBar, 20),
                      ExpectHolds(kSlBarAfter, kSlVolumeBar, 20),
                      ExpectLacks(kSlCorrectedBar, kSlVolumeBar), Picture("by tick")},
                     CloseAndConfirm(),
                     {ExpectCleanExit()}});
    rows.push_back(r);
  }
  {
    CRow r = SlRow(
        "TickPaneTitleShowsTheMarketTagAndItsTooltip",
        "with the full-delivery stock 3105.TW typed into the symbol box the tick pane's title "
        "starts with its market tag; resting the mouse on the tag shows the tooltip 全額交割, "
        "moving away takes it down");
    r.steps = Steps({LoginSteps(),
                     FirstPage(),
                     {TickReferenceDrawn(), Picture("no tag")},
                     EnterSymbol("3105.TW"),
                     {ExpectChanges(Spot(kSlPane, 0, 0, 24, 24), "no tag", "tag"),
                      PointAt(kSlPane, kSlTagX, kSlTagY),
                      WaitWindow(kSlTip),
                      ExpectHolds(Spot(kSlTip), kSlTipText, 20), Picture("tooltip"),
                      PointAt(kSlPane, 300, 200), ExpectGone(kSlTip)},
                     CloseAndConfirm(),
                     {ExpectCleanExit()}});
    rows.push_back(r);
  }
}
