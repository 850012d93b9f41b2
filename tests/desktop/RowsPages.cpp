// The desktop rows of the pages of the menus and the page tabs.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// On the trade page the trade groups' bar takes the first row (26 pixels high).
constexpr int kTradePageMenuY = kMenuY + 26;

// The page tabs past the first, as the tabs are captioned by their pages (期貨報價, 港股報價,
// then 交易): their middles.
constexpr int kThirdTabX = 150;
constexpr int kTradeTabX = 198;

// The K-line chart of a page that has one, and the unassigned pane that stands in for a pane
// type not built yet.
const CTarget kStandIn = MainFrame().Kind("CUnassignedPaneWnd");
// The title of the analysis page opened for the symbol in the box.
constexpr char kAnalysisTitle[] = "技術分析";

}  // namespace

void AddPageRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "MenuPagesShowTheirOwnPanesAndSymbol";
    r.sight =
        "each page item of the menus opens its own page under its own title: 期貨報價 a list "
        "of futures and the tick pane of another symbol than 2330, 港股報價 a Hong Kong list "
        "and symbol, 大盤技術分析 a page led by the K-line chart, 新聞 a page whose news pane "
        "says it is not available yet; 台股報價 brings the default page back";
    // 台股報價 first: the default page, whatever a row before left in the first tab.
    r.steps = Steps(
        {FirstPage(),
         ChooseMenuItem(kQuoteMenuX, 1),
         {ExpectText(kActivePage, "台股報價"), ExpectUsable(kQuoteGrid), TickReferenceDrawn(),
          Picture("default")},
         ChooseMenuItem(kQuoteMenuX, 3),
         {ExpectText(kActivePage, "期貨報價"), ExpectChanges(kQuoteSymbols, "default", "futures"),
          ExpectChanges(kTickReference, "default", "futures-tick")},
         ChooseMenuItem(kQuoteMenuX, 4),
         {ExpectText(kActivePage, "港股報價"), ExpectChanges(kQuoteSymbols, "futures", "hong-kong"),
          ExpectChanges(kTickReference, "futures-tick", "hong-kong-tick")},
         ChooseMenuItem(kAnalysisMenuX, 2),
         {ExpectText(kActivePage, "加權指數技術分析"), ExpectUsable(kKLineChart),
          ExpectHolds(kKLineAverageTitle, kAverageTitle, 100)},
         ChooseMenuItem(kNewsMenuX, 1, true),
         {ExpectUsable(kStandIn)},
         ChooseMenuItem(kQuoteMenuX, 1),
         {ExpectAsIn(kQuoteSymbols, "default"), TickReferenceAsIn("default")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "PageTabsKeepTheirOwnPages";
    r.sight =
        "the second and third page tabs show their own pages (futures, Hong Kong), not copies "
        "of the first; a page opened in the third tab is still there after a visit to the first";
    r.steps = Steps(
        {FirstPage(),
         {Picture("first"), ClickAt(kPageTabs, kSecondTabX, kTabY),
          ExpectChanges(kQuoteSymbols, "first", "second"), ClickAt(kPageTabs, kThirdTabX, kTabY),
          ExpectChanges(kQuoteSymbols, "second", "third"),
          ExpectChanges(kQuoteSymbols, "first", "third-not-first"),
          ClickAt(kPageTabs, kSecondTabX, kTabY), ExpectAsIn(kQuoteSymbols, "second")},
         // 個股技術分析 in the third tab stays there.
         {ClickAt(kPageTabs, kThirdTabX, kTabY), ExpectAsIn(kQuoteSymbols, "third")},
         ChooseMenuItem(kAnalysisMenuX, 1),
         {ExpectText(kActivePage, kAnalysisTitle), ExpectUsable(kKLineChart)},
         FirstPage(),
         {ExpectAsIn(kQuoteSymbols, "first"), ClickAt(kPageTabs, kThirdTabX, kTabY),
          ExpectText(kActivePage, kAnalysisTitle), ExpectUsable(kKLineChart)},
         // The third tab's own page again.
         ChooseMenuItem(kQuoteMenuX, 4),
         FirstPage()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TradeTabKeepsABar";
    r.sight =
        "the 交易 page tab shows the trade page with its group bar (證券 ...) and keeps the "
        "toolbar with the menus and the symbol box: 報價 > 港股報價 from there opens the Hong "
        "Kong page in the first tab";
    const CTarget groups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
    r.steps = Steps({FirstPage(),
                     {Picture("quotes"), ClickAt(kPageTabs, kTradeTabX, kTabY),
                      ExpectUsable(groups), ExpectUsable(kSymbolBox)},
                     ChooseMenuItem(kQuoteMenuX, 4, false, kTradePageMenuY),
                     {ExpectText(kActivePage, "港股報價")},
                     ChooseMenuItem(kQuoteMenuX, 1),
                     {ExpectAsIn(kQuoteSymbols, "quotes")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "RestartShowsTheLastPages";
    r.sight =
        "after the program is closed (系統's close, confirmed) and started again by the same "
        "user, the three page tabs show the pages they showed before: the first tab the default "
        "page, the second the futures page, the third the Hong Kong page";
    r.steps = Steps(
        {FirstPage(),
         {Picture("first"), ClickAt(kPageTabs, kSecondTabX, kTabY),
          ExpectChanges(kQuoteSymbols, "first", "second"), ClickAt(kPageTabs, kThirdTabX, kTabY),
          ExpectChanges(kQuoteSymbols, "second", "third")},
         CloseAndConfirm(),
         {ExpectCleanExit(), StartAgain()},
         LoginAgainSteps(),
         {ExpectAsIn(kQuoteSymbols, "first"), ClickAt(kPageTabs, kSecondTabX, kTabY),
          ExpectAsIn(kQuoteSymbols, "second"), ClickAt(kPageTabs, kThirdTabX, kTabY),
          ExpectAsIn(kQuoteSymbols, "third")},
         FirstPage()});
    rows.push_back(r);
  }
}
