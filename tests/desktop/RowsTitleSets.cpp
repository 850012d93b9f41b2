// The desktop rows of the quote list's column title dialog (欄位組合, from the quote pane's menu)
// and of the tick pane's sub-chart tabs.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The quote pane's menu ends with 欄位組合 and 設定: two Up presses from the top reach the first.
const CTarget kTitleSetDlg = Window("欄位組合");
constexpr int kTitleSetBox = 1290;
constexpr int kTitleSetEdit = 1103;
constexpr int kTitleSetFields = 1121;
// The titles of the quote list's first three columns (代碼 名稱 時間 in the first set, 成交 third
// in the next), whose widths do not follow the market.
const CSpot kFirstTitles = Spot(kQuoteGrid, 0, 0, 240, 18);

std::vector<CStep> OpenTitleSetDlg() {
  return {ClickAt(kQuotePane, -300, -30, 3), WaitWindow(kMenuWindow), Press("Up"), Press("Up"),
          Press("Return"),
          WaitWindow(kTitleSetDlg), ExpectFocused(kTitleSetDlg.Id(kTitleSetBox)),
          ExpectUsable(kTitleSetDlg.Id(kTitleSetEdit))};
}

// The sub-chart tabs of the tick pane, from the left: 即時資訊 (kind 6, the 8th on the rotation
// page) and 分價表 (kind 4, the 4th), chosen in that order; the middle of each tab's text
// (measured on a picture of a run).
const CTarget kSubchartTabs = MainFrame().Kind("CTickSubchartTabs");
constexpr int kTabsRSInfoRow = 7;
constexpr int kTabsPvhRow = 3;
constexpr int kTabsFirstX = 30;
constexpr int kTabsSecondX = 90;
constexpr int kTabsY = 9;
const CTarget kTabsRSInfo = MainFrame().Kind("CTickRSInfoWnd");
const CTarget kTabsPvhTable = MainFrame().Kind("CTickPVHTableWnd");
// The tick settings' general page (the sheet's first): its text face box, whose list a typed
// name finds; a sans face of the machine, against the serif default.
const CTarget kTabsSettings = Window("走勢設定");
constexpr int kTabsTextFace = 1292;
constexpr char kTabsSansFace[] = "Noto Sans CJK TC";
// The strip's unselected tab (分價表) writes its name in dark grey (the default scheme's strip).
const CSpot kTabsSecondTab = Spot(kSubchartTabs, kTabsSecondX - 30, 0, kTabsSecondX + 30, 18);
const CColour kTabsText{0x404040, 8};

}  // namespace

void AddTitleSetRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "QuoteTitleDialogChangesTheColumns";
    r.sight =
        "the quote pane's menu item 欄位組合 opens the column title dialog with the focus in its "
        "list of title sets; its edit button opens the set's editor, which Escape closes; the "
        "next set chosen in its drop-down list shows its fields, and 確定 gives the quote list that "
        "set's columns; the first set chosen again gives the old columns back";
    r.steps = Steps({{Picture("header before")},
                     OpenTitleSetDlg(),
                     {Click(kTitleSetDlg.Id(kTitleSetEdit)), WaitWindow(kColumnEditor),
                      Press("Escape"), ExpectGone(kColumnEditor), WaitWindow(kTitleSetDlg),
                      Picture("fields before"), Click(kTitleSetDlg.Id(kTitleSetBox)),
                      WaitWindow(kComboList), Press("Down"), Press("Return"),
                      ExpectGone(kComboList), ExpectText(kTitleSetDlg.Id(kTitleSetBox), "價格"),
                      ExpectChanges(Spot(kTitleSetDlg.Id(kTitleSetFields)), "fields before",
                                    "fields after"),
                      Click(kTitleSetDlg.Text("確定")), ExpectGone(kTitleSetDlg),
                      ExpectChanges(kQuoteHeader, "header before", "header after")},
                     OpenTitleSetDlg(),
                     {Click(kTitleSetDlg.Id(kTitleSetBox)), WaitWindow(kComboList), Press("Up"),
                      Press("Return"), ExpectGone(kComboList),
                      ExpectText(kTitleSetDlg.Id(kTitleSetBox), "報價"), Click(kTitleSetDlg.Text("確定")), ExpectGone(kTitleSetDlg),
                      // The columns are sized to what they show, and the market has moved on
                      // since: the words of the first columns are where they were, and the
                      // price set's columns are gone.
                      ExpectChanges(kQuoteHeader, "header after", "header back"),
                      ExpectAsIn(kFirstTitles, "header before")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickSubchartTabsSwitchTheSubchart";
    r.sight =
        "with two kinds chosen on the tick settings' rotation page the tick pane shows their tabs "
        "below its selectable place, the first kind's window shown; a click on the second tab "
        "shows the price-volume table in the information window's place, a click on the first "
        "shows the information again; the kinds taken away, the trade list comes back";
    r.steps = Steps({FirstPage(),
                     DerivChooseKind(kTabsRSInfoRow),
                     DerivChooseKind(kTabsPvhRow),
                     {ExpectUsable(kSubchartTabs), WaitWindow(kTabsRSInfo), Picture("tabs"),
                      ClickAt(kSubchartTabs, kTabsSecondX, kTabsY), WaitWindow(kTabsPvhTable),
                      ExpectGone(kTabsRSInfo), ClickAt(kSubchartTabs, kTabsFirstX, kTabsY),
                      WaitWindow(kTabsRSInfo), ExpectGone(kTabsPvhTable)},
                     DerivTakeKindAway(),
                     DerivTakeKindAway(),
                     {ExpectGone(kSubchartTabs), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
}

void AddTitleSetFreshRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickSubchartTabsTakeThePanesTextFace";
    r.sight =
        "the tick pane's sub-chart tabs write the kinds' names in the pane's text face: another "
        "face chosen on the tick settings' general page writes 分價表 on its tab in that face";
    // A client of its own: the face stays with its page.
    r.start = CStart::Fresh;
    r.steps =
        Steps({LoginSteps(),
               FirstPage(),
               DerivChooseKind(kTabsRSInfoRow),
               DerivChooseKind(kTabsPvhRow),
               {ExpectUsable(kSubchartTabs),
                WaitWindow(kTabsRSInfo),
                ExpectDrawnText(kTabsSecondTab, kTabsText, CDrawnText{"分價表", "新細明體"}),
                Picture("serif tabs"),
                ClickAt(kTickChart, 120, 120, 3),
                WaitWindow(kMenuWindow),
                Press("s"),
                ExpectGone(kMenuWindow),
                WaitWindow(kTabsSettings),
                ExpectUsable(kTabsSettings.Text("確定")),
                Click(kTabsSettings.Id(kTabsTextFace)),
                WaitWindow(kComboList),
                Type(kTabsSansFace),
                Press("Return"),
                ExpectGone(kComboList),
                ExpectText(kTabsSettings.Id(kTabsTextFace), kTabsSansFace),
                Click(kTabsSettings.Text("確定")),
                ExpectGone(kTabsSettings),
                ExpectChanges(Spot(kSubchartTabs), "serif tabs", "sans tabs"),
                ExpectDrawnText(kTabsSecondTab, kTabsText, CDrawnText{"分價表", kTabsSansFace})},
               CloseAndConfirm(),
               {ExpectCleanExit()}});
    rows.push_back(r);
  }
}
