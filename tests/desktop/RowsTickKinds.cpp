// The desktop rows of the tick pane's later child kinds and of the kinds the tick settings now
// offer to everyone: each is put into the pane's selectable slot through the rotation page of
// the tick settings (counted from the end of the kinds on offer) and taken away again. The
// odd-lot trade window, the single-price order list (a Shanghai stock: the pane offers it only
// where the login grants it), the related warrants of the first page's stock, the HT table with
// the list chosen on the general page, the Hong Kong module page inside the pane and the symbol
// attribute page.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kKindsChart = MainFrame().Kind("CTickChartWnd");
const CTarget kKindsMenu = WindowOfClass("QMenu");
const CTarget kKindsSettings = Window("走勢設定");
// The sheet's tab strip (一般, 走勢圖, 輪播 from the left): the middle of the third tab.
const CTarget kKindsSheetTabs = kKindsSettings.Kind("CTabCtrl");
constexpr int kKindsRotationTabX = 116;
constexpr int kKindsRotationTabY = 10;
constexpr int kKindsOffered = 1240;
// The general page's list of the HT table (不指定, then the four lists).
constexpr int kKindsHTType = 1294;

// From the end of the kinds on offer (零股明細, 47, the last; 39 to 47 above it; then 59 down
// to 48; then 38): 盤後鉅額 (40) seven above the last, 港股個股模組 (54) fourteen, 單一價委託
// (52) sixteen, 零股交易 (51) seventeen, 相關權證 (38) twenty-one; 商品屬性 (55) thirteen,
// 港股委買委賣表 (53) fifteen.
constexpr int kKindsHTFromEnd = 7;
constexpr int kKindsAttrFromEnd = 13;
constexpr int kKindsHKFromEnd = 14;
constexpr int kKindsHKTableFromEnd = 15;
constexpr int kKindsSingleFromEnd = 16;
constexpr int kKindsOddTradeFromEnd = 17;
constexpr int kKindsWarrantsFromEnd = 21;

const std::string kKindsShanghai = "601318.SH";
const std::string kKindsHongKong = "0700.HK";
const std::string kKindsFirstSymbol = "2330.TW";

const CTarget kOddTrade = MainFrame().Kind("CTickOddLotTradeWnd");
const CTarget kSingleOrders = MainFrame().Kind("CTickSingleBAOrderWnd");
const CTarget kWarrants = MainFrame().Kind("CTickRelatedWarrant");
const CTarget kHTTable = MainFrame().Kind("CTickHTCTableWnd");
const CTarget kHKHost = MainFrame().Kind("CTickHKWnd");
const CTarget kHKView = MainFrame().Kind("CHKModuleViewWnd");
const CTarget kHKPage = MainFrame().Kind("CHKPageWnd");
const CTarget kAttrWnd = MainFrame().Kind("CQuickWatchWnd");
const CTarget kHKTable = MainFrame().Kind("CTickBATableHKModuleWnd");

// The default scheme: the list grids' header cells and the current row's mark (as the
// derivatives list has them); the odd-lot window's section titles (slot 21); the single-price
// list's caption (slot 406) on its band (399); the HT table's column titles (92) and cells (27).
const CColour kKindsGridHeader{0x303030, 8};
const CColour kKindsCursor{0xFF8000, 8};
const CColour kKindsSectionTitle{0xC0C0C0, 8};
const CColour kKindsCaption{0x00E0E0, 8};
const CColour kKindsCaptionBand{0xC0C0C0, 8};
const CColour kKindsCells{0xFFFFFF, 8};
// The words as the windows draw them, in the pane's text font.
const CDrawnText kKindsOddLotNow{"零股即時", "新細明體", -14};
const CDrawnText kKindsSingleCaption{"單一價格委買委賣", "新細明體", -14};
const CDrawnText kKindsHTTime{"時間", "新細明體", -14};
// The first section title's box at the odd-lot window's top left; the single-price list's
// caption band; the HT table's first column title and its rows below the titles.
const CSpot kKindsOddTitle = Spot(kOddTrade, 0, 0, 80, 29);
const CSpot kKindsSingleBand = Spot(kSingleOrders, 0, 0, -1, 22);
const CSpot kKindsHTTitle = Spot(kHTTable, 0, 0, 44, 20);
const CSpot kKindsHTRows = Spot(kHTTable, 0, 21, -17, -1);
// The attribute page's text (its notice) in the style of the colour scheme (#E0E0E0 on black).
const CSpot kKindsAttrPage = Spot(kAttrWnd, 4, 4, -4, -4);
const CColour kKindsPageText{0xE0E0E0, 24};
// The Hong Kong bid/ask table's first column title (買進, slot 21) at its top left: its first line
// only (the broker list's titles, in the same grey, may stand 46 pixels down in a short table).
const CSpot kKindsHKBidTitle = Spot(kHKTable, 0, 0, 90, 30);
const CDrawnText kKindsHKBid{"買進", "新細明體", -14};

std::vector<CStep> KindsOpenSettings() {
  return {ClickAt(kKindsChart, 120, 120, 3), WaitWindow(kKindsMenu), Press("s"),
          ExpectGone(kKindsMenu),            WaitWindow(kKindsSettings),
          ExpectUsable(kKindsSettings.Text("確定"))};
}

std::vector<CStep> KindsPickFromEnd(int nFromEnd) {
  std::vector<CStep> steps = {ClickAt(kKindsSheetTabs, kKindsRotationTabX, kKindsRotationTabY),
                              ExpectUsable(kKindsSettings.Id(kKindsOffered)),
                              Click(kKindsSettings.Id(kKindsOffered)), Press("End")};
  for (int i = 0; i < nFromEnd; ++i) steps.push_back(Press("Up"));
  steps.push_back(Click(kKindsSettings.Text("->")));
  return steps;
}

std::vector<CStep> KindsOK() {
  return {Click(kKindsSettings.Text("確定")), ExpectGone(kKindsSettings)};
}

std::vector<CStep> KindsChooseFromEnd(int nFromEnd) {
  return Steps({KindsOpenSettings(), KindsPickFromEnd(nFromEnd), KindsOK()});
}

// The general page's HT list: the entry nth below 不指定.
std::vector<CStep> KindsChooseHTType(int nth) {
  std::vector<CStep> steps = {ExpectUsable(kKindsSettings.Id(kKindsHTType)),
                              Click(kKindsSettings.Id(kKindsHTType)), WaitWindow(kComboList),
                              Press("Home")};
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  steps.push_back(ExpectGone(kComboList));
  return steps;
}

}  // namespace

void AddTickKindRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickPaneShowsTheOddLotTradeWindow";
    r.sight =
        "with 零股交易 chosen on the tick settings' rotation page the tick pane shows the odd-lot "
        "trade window in place of the trade list: the first page's stock's two titled sections "
        "of odd-lot figures (零股即時, 盤後零股); taking the kind away shows the trade list again";
    r.steps = Steps({FirstPage(),
                     HideTradePane(),
                     KindsChooseFromEnd(kKindsOddTradeFromEnd),
                     {WaitWindow(kOddTrade), ExpectGone(kTickTrades),
                      ExpectDrawnText(kKindsOddTitle, kKindsSectionTitle, kKindsOddLotNow),
                      Picture("odd lot trade")},
                     DerivTakeKindAway(),
                     {ExpectGone(kOddTrade), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)},
                     ShowTradePane()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneShowsTheSinglePriceOrderListWhereTheLoginGrantsIt";
    r.sight =
        "with 單一價委託 chosen on the rotation page the tick pane shows the single-price order "
        "list for the Shanghai stock 601318.SH, whose exchange the login grants: its caption "
        "band over the list; the Taiwan stock again, the pane does not offer the list and shows "
        "the trade list; the kind taken away, the pane is as before";
    r.steps = Steps({FirstPage(),
                     EnterSymbol(kKindsShanghai),
                     KindsChooseFromEnd(kKindsSingleFromEnd),
                     {WaitWindow(kSingleOrders), ExpectGone(kTickTrades),
                      ExpectHolds(kKindsSingleBand, kKindsCaptionBand, 400),
                      ExpectDrawnText(kKindsSingleBand, kKindsCaption, kKindsSingleCaption),
                      Picture("single price")},
                     EnterSymbol(kKindsFirstSymbol),
                     {ExpectGone(kSingleOrders), WaitWindow(kTickTrades)},
                     DerivTakeKindAway(),
                     {WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneShowsTheRelatedWarrants";
    r.sight =
        "with 相關權證 chosen on the rotation page the tick pane shows the related-warrant list "
        "of the first page's stock: the grid's header over the row of its warrant, marked "
        "current; taking the kind away shows the trade list again";
    r.steps = Steps({FirstPage(),
                     KindsChooseFromEnd(kKindsWarrantsFromEnd),
                     {WaitWindow(kWarrants), ExpectGone(kTickTrades),
                      ExpectHolds(Spot(kWarrants, 0, 0, -1, 14), kKindsGridHeader, 200),
                      ExpectHolds(Spot(kWarrants), kKindsCursor, 12), Picture("warrants")},
                     DerivTakeKindAway(),
                     {ExpectGone(kWarrants), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneShowsTheHTTableOfTheListChosenInTheSettings";
    r.sight =
        "the tick settings' general page offers the HT table's lists (鉅額類型); with 鉅額逐筆成交 "
        "chosen there and 盤後鉅額 on the rotation page the tick pane shows the HT table with "
        "the stock's trades under its column titles; with 不指定 and the kind taken away the "
        "pane shows the trade list again";
    r.steps = Steps({FirstPage(),
                     HideTradePane(),
                     KindsOpenSettings(),
                     KindsChooseHTType(2),
                     KindsPickFromEnd(kKindsHTFromEnd),
                     KindsOK(),
                     {WaitWindow(kHTTable), ExpectGone(kTickTrades),
                      ExpectDrawnText(kKindsHTTitle, kTradeTitles, kKindsHTTime),
                      ExpectHolds(kKindsHTRows, kKindsCells, 100), Picture("ht trades")},
                     KindsOpenSettings(),
                     KindsChooseHTType(0),
                     KindsOK(),
                     DerivTakeKindAway(),
                     {ExpectGone(kHTTable), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)},
                     ShowTradePane()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneHostsTheHongKongModulePage";
    r.sight =
        "with 港股個股模組 chosen on the rotation page and the Hong Kong stock 0700.HK typed in "
        "the symbol box the tick pane hosts the Hong Kong module page in its slot, with its "
        "page of modules; the Taiwan stock again and the kind taken away, the pane shows the "
        "trade list again";
    r.steps = Steps({FirstPage(),
                     HideTradePane(),
                     EnterSymbol(kKindsHongKong),
                     KindsChooseFromEnd(kKindsHKFromEnd),
                     {WaitWindow(kHKHost), WaitWindow(kHKView), WaitWindow(kHKPage),
                      ExpectGone(kTickTrades), Picture("hk module")},
                     EnterSymbol(kKindsFirstSymbol),
                     DerivTakeKindAway(),
                     {ExpectGone(kHKHost), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)},
                     ShowTradePane()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneShowsTheSymbolAttributePage";
    r.sight =
        "with 商品屬性 chosen on the rotation page the tick pane shows the symbol attribute "
        "window, whose page in the scheme's page style says 此商品無此項資訊。 for the first "
        "page's stock (the rights name the page for no symbol type); taking the kind away shows "
        "the trade list again";
    r.steps = Steps({FirstPage(),
                     HideTradePane(),
                     KindsChooseFromEnd(kKindsAttrFromEnd),
                     {WaitWindow(kAttrWnd), ExpectGone(kTickTrades),
                      Within(ExpectHolds(kKindsAttrPage, kKindsPageText, 30), 60000),
                      Picture("attribute page")},
                     DerivTakeKindAway(),
                     {ExpectGone(kAttrWnd), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)},
                     ShowTradePane()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneShowsTheHongKongBidAskTable";
    r.sight =
        "with 港股委買委賣表 chosen on the rotation page and the Hong Kong stock 0700.HK typed in "
        "the symbol box the tick pane shows the bid/ask table under its Hong Kong module name, "
        "its columns titled from 買進; "
        "the Taiwan stock again and the kind taken away, the pane shows the trade list again";
    r.steps = Steps({FirstPage(),
                     HideTradePane(),
                     EnterSymbol(kKindsHongKong),
                     KindsChooseFromEnd(kKindsHKTableFromEnd),
                     {WaitWindow(kHKTable), ExpectGone(kTickTrades),
                      ExpectDrawnText(kKindsHKBidTitle, kKindsSectionTitle, kKindsHKBid),
                      Picture("hk table")},
                     EnterSymbol(kKindsFirstSymbol),
                     DerivTakeKindAway(),
                     {ExpectGone(kHKTable), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)},
                     ShowTradePane()});
    rows.push_back(r);
  }
}
