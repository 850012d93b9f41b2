// The dual-symbol chart as the drawing tools and the crosshair see it, its names under the
// mouse, and the trades that move its newest bars.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/chart/InspectTool.h"
#include "qo/chart/TrendTool.h"
#include "tests/qo/chart/DuelChartFixture.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneToolData.h"
#include "qo/ta/ToolItem.h"
#include "win/Messages.h"

namespace {

using namespace duel_test;

using DuelChartToolsTest = DuelChartFixture;

LPARAM DuelAt(CPoint pt) { return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)); }

std::string DuelDay(int32_t d) {
  char text[16];
  std::snprintf(text, sizeof text, "%d/%02d/%02d", d / 10000, d / 100 % 100, d % 100);
  return text;
}

// The plot is the one area, "4", of the tools; its anchors are the primary's bars on the date
// axis and values on the primary's scale, found by date also off the view.
TEST_F(DuelChartToolsTest, AnchorsAreThePrimarysBarsAndPrices) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChartWithTools("2317.TW"));
  CDuelChartData& data = m_chart->GetData();
  const CRect plot = m_chart->GetPlotRect();
  EXPECT_TRUE(m_chart->CanUseTool(TOOL_ID_INSPECTOR));
  EXPECT_TRUE(m_chart->CanUseTool(CTrendTool::kId)) << "the K-line charts' tools";
  std::string key;
  EXPECT_TRUE(m_chart->GetAreaKey(0, &key));
  EXPECT_EQ(key, "4");
  EXPECT_EQ(m_chart->FindAreaByKey("4", true), 0);
  CRect area;
  ASSERT_TRUE(m_chart->GetAreaRect(&area, -1));
  EXPECT_EQ(area, plot);
  struct Hit {
    CPoint pt;
    bool byY;
    int area;
  };
  for (const Hit h :
       {Hit{plot.CenterPoint(), false, 0}, Hit{CPoint(plot.left - 1, plot.top + 5), false, -1},
        Hit{CPoint(plot.left - 1, plot.top + 5), true, 0}, Hit{CPoint(5, plot.top - 10), true, 0},
        Hit{CPoint(5, plot.bottom + 10), true, 0},
        Hit{CPoint(plot.CenterPoint().x, plot.bottom + 10), false, -1}})
    EXPECT_EQ(m_chart->HitTestArea(&h.pt, nullptr, h.byY), h.area) << h.pt.x << "," << h.pt.y;

  const std::vector<QOHistData>& bars = data.GetBars(CDuelChartData::kPrimary);
  const int slot = data.GetLastSlot() - 3;
  ASSERT_GE(slot, data.GetFirstSlot());
  ASSERT_LT(slot, static_cast<int>(bars.size()));
  const QOHistData& bar = bars[static_cast<size_t>(slot)];
  const CPoint at(
      data.SlotToX(plot, slot),
      CDuelChartData::ValueToY(bar.nClose, plot, data.GetTop(0), data.GetBottom(0), false));
  ToolAnchor anchor;
  ASSERT_TRUE(m_chart->PointToAnchor(0, &at, &anchor));
  EXPECT_EQ(anchor.nBar, slot - data.GetFirstSlot());
  EXPECT_EQ(anchor.nDate, bar.nCalDate > 0 ? bar.nCalDate : bar.nDate);
  EXPECT_EQ(anchor.nClose, bar.nClose);
  const double pixel = (data.GetTop(0) - data.GetBottom(0)) / plot.Height();
  EXPECT_NEAR(anchor.dValue, bar.nClose, pixel);
  POINT back{};
  ASSERT_TRUE(m_chart->AnchorToPoint(0, &back, &anchor, false, nullptr));
  EXPECT_EQ(back.x, at.x);
  EXPECT_NEAR(back.y, at.y, 1);
  ToolItemAnchor stored;
  ASSERT_TRUE(m_chart->StoreAnchorBar(0, &anchor, &stored, 0, false));
  EXPECT_EQ(stored.nBarPos, slot);

  // The newest bar after a page back: found, not in view, placed only when clamped.
  const QOHistData& newest = bars.back();
  const int newestDate = newest.nCalDate > 0 ? newest.nCalDate : newest.nDate;
  m_chart->OnHScroll(SB_PAGELEFT, 0, nullptr);
  ASSERT_LT(data.GetLastSlot(), static_cast<int>(bars.size()) - 1) << "needs room to scroll";
  ToolAnchor found;
  int inRange = -1;
  ASSERT_TRUE(m_chart->FindAnchor(0, 8, newestDate, newest.nTime, newest.nClose, &found, &inRange));
  EXPECT_EQ(inRange, 0);
  EXPECT_EQ(data.GetFirstSlot() + found.nBar, static_cast<int>(bars.size()) - 1);
  EXPECT_FALSE(m_chart->IsAnchorVisible(&found, 0, 0));
  EXPECT_FALSE(m_chart->AnchorToPoint(0, &back, &found, false, nullptr));
  ASSERT_TRUE(m_chart->AnchorToPointClamped(0, &found, &back));
  EXPECT_EQ(back.x, data.SlotToX(plot, data.GetLastSlot()));
  EXPECT_FALSE(m_chart->FindAnchor(0, 8, 19990101, 0, 0, &found, &inRange));

  // A step right from the last slot in view scrolls the view with it and takes that bar's close.
  ToolAnchor from;
  from.nBar = data.GetLastSlot() - data.GetFirstSlot();
  const int lastBefore = data.GetLastSlot();
  ToolAnchor to;
  ASSERT_TRUE(m_chart->MoveAnchor(0, &from, &to, 1, 0, nullptr, nullptr, nullptr));
  EXPECT_EQ(data.GetLastSlot(), lastBefore + 1);
  EXPECT_EQ(data.GetFirstSlot() + to.nBar, lastBefore + 1);
  EXPECT_EQ(to.dValue, bars[static_cast<size_t>(lastBefore + 1)].nClose);
}

// The crosshair's click on the plot shows its value at the right axis, centred on its row, and
// its bar's date below the plot; switched off, both labels go.
TEST_F(DuelChartToolsTest, TheCrosshairShowsItsValueAndDateLabels) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChartWithTools("2317.TW"));
  CDuelChartData& data = m_chart->GetData();
  const CRect plot = m_chart->GetPlotRect();
  m_tools.SelectTool(TOOL_ID_INSPECTOR);
  CToolYValueWnd& price = m_chart->GetPriceLabel();
  CToolYValueWnd& date = m_chart->GetDateLabel();
  EXPECT_FALSE(price.IsWindowVisible());
  const std::vector<QOHistData>& bars = data.GetBars(CDuelChartData::kPrimary);
  // Near the right end too: the date label stays inside the right axis's right edge.
  for (const int back : {10, 0}) {
    const int slot = static_cast<int>(bars.size()) - 1 - back;
    const CPoint at(data.SlotToX(plot, slot), plot.top + plot.Height() / 3);
    m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, DuelAt(at));
    m_chart->SendMessage(WM_LBUTTONUP, 0, DuelAt(at));
    ASSERT_TRUE(price.IsWindowVisible()) << back;
    ASSERT_TRUE(date.IsWindowVisible()) << back;
    std::string text, expected;
    price.GetWindowText(text);
    const double value =
        CDuelChartData::YToValue(at.y, plot, data.GetTop(0), data.GetBottom(0), false);
    ASSERT_TRUE(m_chart->FormatAreaValue(0, value, &expected));
    EXPECT_EQ(text, expected) << back;
    const QOHistData& bar = bars[static_cast<size_t>(slot)];
    date.GetWindowText(text);
    EXPECT_EQ(text, DuelDay(bar.nCalDate > 0 ? bar.nCalDate : bar.nDate)) << back;
    CRect rc;
    price.GetWindowRect(&rc);
    m_chart->ScreenToClient(&rc);
    EXPECT_EQ(rc.left, m_chart->GetRightAxisRect().left) << back;
    EXPECT_NEAR(rc.CenterPoint().y, at.y, 1) << back;
    date.GetWindowRect(&rc);
    m_chart->ScreenToClient(&rc);
    EXPECT_EQ(rc.top, m_chart->GetTimeAxisRect().top + 2) << back;
    EXPECT_LE(rc.right, m_chart->GetRightAxisRect().right) << back;
    if (back > 0) EXPECT_EQ(rc.left, at.x) << "the label starts at the bar";
  }
  // The price shown is the cursor's value with the symbol's decimals.
  std::string text;
  ASSERT_TRUE(m_chart->FormatAreaValue(0, 123456, &text));
  const int decimals = m_chart->GetStockKey()->GetDecimalPt();
  EXPECT_EQ(text.size() - text.find('.') - 1, static_cast<size_t>(decimals)) << text;
  m_chart->ShowValueLabel(0, 0, ToolAnchor(), 0, false);
  EXPECT_FALSE(price.IsWindowVisible());
  EXPECT_FALSE(date.IsWindowVisible());
}

// The inspector's rows: the primary's date, name, prices and cursor value, then the compare
// symbol's rows without the date, each in its line's colour slot.
TEST_F(DuelChartToolsTest, InspectorRowsOfBothSymbols) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChartWithTools("2317.TW"));
  CDuelChartData& data = m_chart->GetData();
  const std::vector<QOHistData>& bars = data.GetBars(CDuelChartData::kPrimary);
  const QOHistData& bar = bars[bars.size() - 2];
  const int32_t day = bar.nCalDate > 0 ? bar.nCalDate : bar.nDate;
  ToolAnchor anchor;
  int inRange = 0;
  ASSERT_TRUE(m_chart->FindAnchor(0, 8, day, bar.nTime, bar.nClose, &anchor, &inRange));
  auto rows = std::make_unique<std::string[][4]>(CInspectorTool::kRowCapacity);
  const int n = m_chart->GetCursorValueTexts(0, &anchor, rows.get());
  // Date, name, open, high, low, close, change, percentage, cursor value; then the compare's
  // name to percentage.
  ASSERT_EQ(n, 9 + 7);
  std::string primaryName, compareName, close;
  m_chart->GetStockKey()->GetName(primaryName);
  m_chart->GetSecondStockKey()->GetName(compareName);
  m_chart->GetStockKey()->GetPriceString(bar.nClose, close, 1);
  EXPECT_EQ(rows[1][1], primaryName);
  EXPECT_EQ(rows[1][2], "222");
  EXPECT_EQ(rows[5][1], close);
  EXPECT_EQ(rows[9][1], compareName);
  EXPECT_EQ(rows[9][2], "221");
  const int c = data.FindBar(CDuelChartData::kCompare, day, bar.nTime);
  ASSERT_GE(c, 0);
  std::string compareClose;
  m_chart->GetSecondStockKey()->GetPriceString(
      data.GetBars(CDuelChartData::kCompare)[static_cast<size_t>(c)].nClose, compareClose, 1);
  EXPECT_EQ(rows[13][1], compareClose) << "the compare's close of the same day";
  // The compare being the pane's own symbol adds no rows.
  Data()->SetCompareSymbolForAllFreqs(kSymbol);
  ASSERT_TRUE(m_chart->ReloadChart());
  EXPECT_EQ(m_chart->GetCursorValueTexts(0, &anchor, rows.get()), 9);
}

// One name hovered at a time, the hover timer running while one is; the hovered name is
// drawn in the hover colour.
TEST_F(DuelChartToolsTest, HoveringTheNames) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
  m_chart->DrawAll(&dc);
  const CRect primary = m_chart->GetNameRect(CDuelChartData::kPrimary);
  const CRect compare = m_chart->GetNameRect(CDuelChartData::kCompare);
  ASSERT_FALSE(primary.IsRectEmpty());
  ASSERT_FALSE(compare.IsRectEmpty());
  EXPECT_LE(primary.bottom, compare.top);
  struct Case {
    CPoint pt;
    bool primary, compare;
  };
  for (const Case c :
       {Case{primary.CenterPoint(), true, false}, Case{compare.CenterPoint(), false, true},
        Case{CPoint(primary.right + 40, primary.CenterPoint().y), false, false},
        Case{m_chart->GetPlotRect().CenterPoint(), false, false}}) {
    m_chart->HoverTest(c.pt);
    EXPECT_EQ(m_chart->IsNameHovered(CDuelChartData::kPrimary), c.primary)
        << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(m_chart->IsNameHovered(CDuelChartData::kCompare), c.compare)
        << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(m_chart->IsHoverTimerOn(), c.primary || c.compare);
  }
  // The mouse moved over the compare name (not the same point as before) marks it.
  m_chart->SendMessage(WM_MOUSEMOVE, 0, DuelAt(compare.CenterPoint()));
  EXPECT_TRUE(m_chart->IsNameHovered(CDuelChartData::kCompare));
  const std::string name = m_chart->DisplayName(CDuelChartData::kCompare);
  auto hoveredTexts = [&] {
    rec.Clear();
    m_chart->DrawAll(&dc);
    std::vector<std::string> out;
    for (const win::DrawRecord& r : rec.Records())
      if (r.op == "DrawText" && r.colour == m_colors.GetColor(202)) out.push_back(r.text);
    return out;
  };
  EXPECT_EQ(hoveredTexts(), std::vector<std::string>{name});
  m_chart->HoverTest(CPoint(-1, -1));
  EXPECT_TRUE(hoveredTexts().empty());
}

// A trade moves the newest bar of its series in place; the next day's trade appends a bar, and
// the view follows it when it showed the newest bar; the older bars are not loaded again.
TEST_F(DuelChartToolsTest, TradesUpdateOrAppendTheNewestBar) {
  std::unique_ptr<CStockKey> primary = DuelPlainKey(kSymbol, 10000);
  CStockKey* compare = nullptr;
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW", [&](CDuelTestChart& chart) {
    chart.primary = primary.get();
    chart.makeCompare = [&](const std::string& id) {
      std::unique_ptr<CStockKey> key = DuelPlainKey(id, 5000);
      compare = key.get();
      return key;
    };
  }));
  ASSERT_NE(compare, nullptr);
  CDuelChartData& data = m_chart->GetData();
  const std::vector<QOHistData>& bars = data.GetBars(CDuelChartData::kPrimary);
  ASSERT_EQ(bars.size(), 31u) << "the history and today's bar";
  EXPECT_EQ(bars.back().nDate, 20260331);
  EXPECT_EQ(bars.back().nClose, 10350);
  const QOHistData oldest = bars.front();
  // History changed behind the chart shows whether it loads again.
  std::vector<QOHistData> changed;
  primary->GetNewHistData(8, -1, 0, 30, 0, changed, 1, 1);
  ASSERT_EQ(changed.size(), 30u);
  changed.front().nClose += 7;
  primary->SetHistData(8, changed, 20260330);

  // A trade of today: the newest bar moves, the axis stays.
  const size_t axis = data.GetDateAxis().size();
  primary->SetField(FIELD_LAST_PRICE, 10380);
  m_chart->ValidateRect(nullptr);
  ASSERT_TRUE(m_chart->UpdateNewestBars());
  EXPECT_EQ(bars.size(), 31u);
  EXPECT_EQ(bars.back().nClose, 10380);
  EXPECT_EQ(bars.front().nClose, oldest.nClose) << "not loaded again";
  EXPECT_EQ(data.GetDateAxis().size(), axis);
  const CRect column = m_chart->GetLastBarRect();
  ASSERT_FALSE(column.IsRectEmpty());
  EXPECT_LT(column.Width(), m_chart->GetPlotRect().Width() / 4);
  EXPECT_TRUE(
      column.PtInRect(CPoint(data.SlotToX(m_chart->GetPlotRect(), 30), column.CenterPoint().y)));
  CRect update;
  EXPECT_TRUE(m_chart->GetUpdateRect(&update));
  EXPECT_TRUE(update.PtInRect(column.CenterPoint()));
  // The compare's trade moves the compare's newest bar.
  compare->SetField(FIELD_LAST_PRICE, 5330);
  ASSERT_TRUE(m_chart->UpdateNewestBars());
  EXPECT_EQ(data.GetBars(CDuelChartData::kCompare).back().nClose, 5330);

  // The next day: a bar appended, the view at the newest bar moves on with it.
  ASSERT_EQ(data.GetLastSlot(), static_cast<int>(data.GetDateAxis().size()) - 1);
  primary->SetEndDate(20260401);
  primary->SetTradingDate(20260401);
  ASSERT_TRUE(m_chart->UpdateNewestBars());
  EXPECT_EQ(bars.size(), 32u);
  EXPECT_EQ(bars.back().nDate, 20260401);
  EXPECT_EQ(bars.front().nClose, oldest.nClose);
  EXPECT_EQ(data.GetLastSlot(), static_cast<int>(data.GetDateAxis().size()) - 1);
  EXPECT_EQ(m_pane->Scroll().nMax, static_cast<int>(data.GetDateAxis().size()) - 1);
}

// The crosshair switched on starts on the newest bar and moves on to the next day's new bar.
TEST_F(DuelChartToolsTest, TheCrosshairOnTheNewestBarFollowsANewBar) {
  std::unique_ptr<CStockKey> primary = DuelPlainKey(kSymbol, 10000);
  ASSERT_TRUE(m_tools.Init(nullptr));
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW", [&](CDuelTestChart& chart) {
    chart.toolMgr = &m_tools;
    chart.primary = primary.get();
    chart.makeCompare = [&](const std::string& id) { return DuelPlainKey(id, 5000); };
  }));
  m_tools.SelectTool(TOOL_ID_INSPECTOR);
  m_chart->ShowInspectorCursor(true);
  ASSERT_TRUE(m_tools.IsToolActiveOn(m_chart));
  EXPECT_TRUE(m_chart->IsToolCursorShown());
  EXPECT_TRUE(m_chart->IsCursorAtLastBar());
  EXPECT_EQ(m_chart->GetToolCursorDate(), 20260331);
  primary->SetEndDate(20260401);
  primary->SetTradingDate(20260401);
  ASSERT_TRUE(m_chart->UpdateNewestBars());
  EXPECT_EQ(m_chart->GetToolCursorDate(), 20260401);
  // Away from the newest bar it stays where it was.
  m_chart->SetCursorAtLastBar(FALSE);
  primary->SetEndDate(20260402);
  primary->SetTradingDate(20260402);
  ASSERT_TRUE(m_chart->UpdateNewestBars());
  EXPECT_EQ(m_chart->GetToolCursorDate(), 20260401);
}

// After a load whose history starts a bar later, a placed item's point on a bar takes that
// bar's slot again and a point past the newest bar keeps its distance from it; items of other
// frequencies stay as they were.
TEST_F(DuelChartToolsTest, PlacedItemsFollowTheAxisAfterAReload) {
  std::unique_ptr<CStockKey> primary = DuelPlainKey(kSymbol, 10000);
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW", [&](CDuelTestChart& chart) {
    chart.primary = primary.get();
    chart.makeCompare = [&](const std::string& id) { return DuelPlainKey(id, 5000); };
  }));
  CDuelChartData& data = m_chart->GetData();
  ASSERT_EQ(data.GetBars(CDuelChartData::kPrimary).size(), 31u);
  m_pane->GetPaneRecord()->SetToolDataCommand(kSymbol);
  ToolItem item;
  item.nKind = CTrendTool::kId;
  item.strAreaKey = "4";
  item.nFrequency = 8;
  item.anchors[0] = {20260310, 0, 10100, 9};   // the bar of 10 March, slot 9
  item.anchors[1] = {20260331, 0, 10400, 33};  // three slots past the newest bar (30)
  ToolItem other = item;
  other.nFrequency = 9;
  m_pane->GetPaneRecord()->AddTool(item);
  m_pane->GetPaneRecord()->AddTool(other);
  ASSERT_TRUE(m_chart->ReanchorTools(FALSE));  // as after the load
  std::vector<QOHistData> history;
  primary->GetNewHistData(8, -1, 0, 30, 0, history, 1, 1);
  history.erase(history.begin());  // the oldest bar is gone: every slot moves one left
  primary->SetHistData(8, history, 20260330);
  ASSERT_TRUE(m_chart->ReloadChart());
  ASSERT_EQ(data.GetBars(CDuelChartData::kPrimary).size(), 30u);
  const ToolDataList& items = m_pane->GetPaneRecord()->GetToolData();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].anchors[0].nBarPos, 8);
  EXPECT_EQ(items[0].anchors[1].nBarPos, 32);
  EXPECT_EQ(items[1].anchors[0].nBarPos, 9) << "another frequency's item";
  POINT pt{};
  int ok = 0;
  ASSERT_EQ(m_chart->StoredAnchorToPoint(0, &items[0], &items[0].anchors[1], &pt, &ok, true), 1);
  EXPECT_EQ(pt.x, data.SlotToX(m_chart->GetPlotRect(), data.GetLastSlot()))
      << "past the view: held at its edge";
}

// A trend line dragged across the plot with the mouse is stored with the pane and painted with
// the chart after it is let go, not only while it is drawn.
TEST_F(DuelChartToolsTest, ATrendLineDraggedAcrossThePlotIsPlacedAndDrawn) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChartWithTools("2317.TW"));
  m_pane->GetPaneRecord()->SetToolDataCommand(kSymbol);
  m_tools.SelectTool(CTrendTool::kId);
  m_chart->ActivateTool();
  const CRect plot = m_chart->GetPlotRect();
  const CPoint from(plot.left + plot.Width() / 4, plot.top + plot.Height() / 3);
  const CPoint to(plot.left + plot.Width() * 3 / 4, plot.top + plot.Height() / 3);
  m_chart->SendMessage(WM_MOUSEMOVE, 0, DuelAt(from));
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, DuelAt(from));
  EXPECT_TRUE(m_chart->IsToolDragging());
  m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, DuelAt(to));
  m_chart->SendMessage(WM_LBUTTONUP, 0, DuelAt(to));
  EXPECT_FALSE(m_chart->IsToolDragging());
  ASSERT_EQ(m_pane->GetPaneRecord()->GetToolData().size(), 1u);
  const ToolItem item = m_pane->GetPaneRecord()->GetToolData()[0];
  EXPECT_EQ(item.strAreaKey, "4");
  EXPECT_LT(item.anchors[0].nBarPos, item.anchors[1].nBarPos) << "from the first end to the second";
  // The painted chart holds it in the trend line's colour (slot 260).
  win::CDrawRecorder rec;
  CRect client;
  m_chart->GetClientRect(&client);
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, client.Width(), client.Height()));
  m_chart->DrawAll(&dc);
  int lines = 0;
  for (const win::DrawRecord& r : rec.Records())
    if (r.op == "LineTo" && r.colour == m_colors.GetColor(260)) ++lines;
  EXPECT_EQ(lines, 1);
}

// New settings go the way of what changed in them: another frequency loads that frequency and
// ends a drag of the active tool, whose cursor goes to the newest bar; another compare symbol
// loads it; new fonts keep the view where it was.
TEST_F(DuelChartToolsTest, NewSettingsByWhatChanged) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChartWithTools("2317.TW"));
  m_tools.SelectTool(TOOL_ID_INSPECTOR);
  m_chart->ShowInspectorCursor(true);
  ASSERT_TRUE(m_tools.IsToolActiveOn(m_chart));
  CDuelChartData& data = m_chart->GetData();

  CKChartModeData weekly;
  weekly = *Data();
  weekly.SetFreq(9);
  m_chart->SetCursorAtLastBar(FALSE);
  m_chart->ApplyModeData(Data(), &weekly, 1);
  EXPECT_EQ(data.GetFreq(), 9);
  EXPECT_TRUE(m_chart->IsCursorAtLastBar());
  const QOHistData& newest = data.GetBars(CDuelChartData::kPrimary).back();
  EXPECT_EQ(m_chart->GetToolCursorDate(), newest.nCalDate > 0 ? newest.nCalDate : newest.nDate);

  CKChartModeData other;
  other = *Data();
  other.SetCompareSymbolForAllFreqs("2454.TW");
  m_chart->ApplyModeData(Data(), &other, 1);
  std::string id;
  ASSERT_NE(m_chart->GetSecondStockKey(), nullptr);
  m_chart->GetSecondStockKey()->GetID(id);
  EXPECT_EQ(id, "2454.TW");

  m_chart->ScrollBars(-6);
  const int last = data.GetLastSlot();
  ASSERT_LT(last, static_cast<int>(data.GetDateAxis().size()) - 1);
  m_chart->OnFontChanged();
  EXPECT_EQ(data.GetLastSlot(), last);
}

}  // namespace
