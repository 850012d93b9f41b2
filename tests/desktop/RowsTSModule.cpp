// The desktop rows of the time-and-sales module page (報價 > 成交明細模組 opens the module view
// of the symbol in the symbol box, the filter panel on top and the module's trade list below it)
// and of the tick pane's Hong Kong market-rule window, chosen on the tick settings' rotation page.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

constexpr int kTsModQuoteMenuX = 258;  // 報價 on the easy toolbar
constexpr int kTsModMenuY = 16;
constexpr int kTsModMenuItem = 5;  // 成交明細模組, after the four pages
const CTarget kTsModMenuPopup = WindowOfClass("CXTPPopupBar");
const CTarget kTsModView = MainFrame().Kind("CTickTSBaseModuleWnd");
const CTarget kTsModList = MainFrame().Kind("CTickTSModuleWnd");
const CTarget kTsModPanel = MainFrame().Kind("ZAVChequeRateDetailHtmlWnd");
// The panel's filter form: 套用, the third class box, the term bounds and the trade date.
const CTarget kTsModApply = MainFrame().Id(3301);
const CTarget kTsModClassThree = MainFrame().Id(3312);
const CTarget kTsModTermMin = MainFrame().Id(3330);
const CTarget kTsModTermMax = MainFrame().Id(3331);
const CTarget kTsModTradeDate = MainFrame().Id(3340);
const CTarget kTsModComplaint = WindowOfClass(kMessageBoxClass);
// The dark scheme's grey: the list's boxed header frame and titles (slots 388 and 387).
const CColour kTsModGrey{0xC0C0C0, 8};

// The market-rule window (kind 44) is three above the last kind on offer (47).
const CTarget kTsModChart = MainFrame().Kind("CTickChartWnd");
const CTarget kTsModPaneMenu = WindowOfClass("QMenu");
const CTarget kTsModSettings = Window("走勢設定");
const CTarget kTsModSheetTabs = kTsModSettings.Kind("CTabCtrl");
constexpr int kTsModRotationTabX = 116;
constexpr int kTsModRotationTabY = 10;
constexpr int kTsModOffered = 1240;
constexpr int kTsModChosen = 1241;
constexpr int kTsModRuleKindFromEnd = 3;
const CTarget kTsModRules = MainFrame().Kind("CHKMarketRuleWnd");
// The headings' frames (slot 395) and the field titles (slot 91) of the dark scheme.
const CColour kTsModHeadingFrame{0x606060, 8};
const CColour kTsModTitles{0x00E0E0, 8};
// The rule values below the first heading, white (slot 27) before the open: the auction's
// reference price and its start, 16:00:00, hold some 470 white pixels; two "--" a few dozen.
const CColour kTsModValueWhite{0xFFFFFF, 8};
const CSpot kTsModRuleValues = Spot(kTsModRules, 0, 30, -1, -1);

std::vector<CStep> TsModRotationPage() {
  return {ClickAt(kTsModChart, 120, 120, 3),
          WaitWindow(kTsModPaneMenu),
          Press("s"),
          ExpectGone(kTsModPaneMenu),
          WaitWindow(kTsModSettings),
          ExpectUsable(kTsModSettings.Text("確定")),
          ClickAt(kTsModSheetTabs, kTsModRotationTabX, kTsModRotationTabY),
          ExpectUsable(kTsModSettings.Id(kTsModOffered))};
}

std::vector<CStep> TsModChooseKind(int nFromEnd) {
  std::vector<CStep> steps = TsModRotationPage();
  steps.push_back(Click(kTsModSettings.Id(kTsModOffered)));
  steps.push_back(Press("End"));
  for (int i = 0; i < nFromEnd; ++i) steps.push_back(Press("Up"));
  steps.push_back(Click(kTsModSettings.Text("->")));
  steps.push_back(Click(kTsModSettings.Text("確定")));
  steps.push_back(ExpectGone(kTsModSettings));
  return steps;
}

std::vector<CStep> TsModTakeKindAway() {
  std::vector<CStep> steps = TsModRotationPage();
  steps.push_back(ClickAt(kTsModSettings.Id(kTsModChosen), 40, 8));
  steps.push_back(Click(kTsModSettings.Text("<-")));
  steps.push_back(Click(kTsModSettings.Text("確定")));
  steps.push_back(ExpectGone(kTsModSettings));
  return steps;
}

std::vector<CStep> TsModChooseQuoteItem(int nth) {
  std::vector<CStep> steps = {ClickAt(MainFrame(), kTsModQuoteMenuX, kTsModMenuY),
                              WaitWindow(kTsModMenuPopup)};
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  steps.push_back(ExpectGone(kTsModMenuPopup));
  return steps;
}

}  // namespace

void AddTSModuleRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TimeAndSalesModulePageOpensFromTheQuoteMenu";
  r.sight =
      "報價 > 成交明細模組 opens the time-and-sales module page of the symbol in the symbol box: "
      "the filter form on top (天期 1 至 180, classes 1 to 5 and sub-classes 1 and 2 checked, "
      "套用, the trade date), the module's trade list below it shows its boxed header of "
      "column titles; the simulated symbols carry no range values, so the list's range filter "
      "lets none of their trades through and the rows stay empty. A click clears class 3, the "
      "upper bound typed as 90 and 套用 take the filter; a ; typed after the lower bound and 套用 "
      "bring the complaint box, which its 確定 closes with the form still there; 報價 > 台股報價 "
      "brings the quote page back";
  r.steps = Steps({FirstPage(),
                   TsModChooseQuoteItem(kTsModMenuItem),
                   {WaitWindow(kTsModView), ExpectUsable(kTsModList), WaitWindow(kTsModPanel),
                    ExpectUsable(kTsModApply),
                    ExpectText(kTsModTermMax, "180"), ExpectUsable(kTsModTradeDate),
                    ExpectHolds(Spot(kTsModList, 0, 0, -1, 24), kTsModGrey, 200),
                    Picture("module"), Click(kTsModClassThree),
                    ExpectChanges(Spot(kTsModPanel), "module", "class 3 off"),
                    Click(kTsModTermMax), Press("End"), Press("BackSpace"), Press("BackSpace"),
                    Press("BackSpace"), Type("90"), ExpectText(kTsModTermMax, "90"),
                    Click(kTsModApply), ExpectUsable(kTsModList), ExpectUsable(kTsModApply),
                    Click(kTsModTermMin), Press("End"), Type(";"), ExpectText(kTsModTermMin, "1;"),
                    Click(kTsModApply), WaitWindow(kTsModComplaint), Picture("complaint"),
                    Click(kTsModComplaint.Text("確定")), ExpectGone(kTsModComplaint),
                    ExpectUsable(kTsModApply), ExpectText(kTsModTermMax, "90")},
                   TsModChooseQuoteItem(1),
                   {ExpectGone(kTsModView), WaitWindow(kTickTrades)}});
  rows.push_back(r);
}

void AddHKMarketRuleRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "HongKongPageShowsTheMarketRuleTables";
  r.sight =
      "on the 港股報價 page, with 港股規則 chosen on the tick settings' rotation page, the tick "
      "pane shows the market-rule window of 0700.HK: the framed heading 收市競價 over the rule "
      "fields' titles (the second table, 市場波動調節機制, below it where the slot has room), "
      "their values as the simulated market serves them (the auction's reference price and its "
      "start 16:00:00 in white); taking the kind away shows the trade list again";
  r.steps = Steps({FirstPage(),
                   TsModChooseQuoteItem(4),
                   TsModChooseKind(kTsModRuleKindFromEnd),
                   {WaitWindow(kTsModRules),
                    ExpectHolds(Spot(kTsModRules, 0, 0, -1, 40), kTsModHeadingFrame, 40),
                    ExpectHolds(Spot(kTsModRules), kTsModTitles, 100),
                    ExpectHolds(kTsModRuleValues, kTsModValueWhite, 300),
                    Picture("rules")},
                   TsModTakeKindAway(),
                   {ExpectGone(kTsModRules)},
                   TsModChooseQuoteItem(1),
                   {WaitWindow(kTickTrades)}});
  rows.push_back(r);
}
