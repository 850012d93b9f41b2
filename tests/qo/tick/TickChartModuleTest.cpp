// The intraday chart as a page module: the module pane's child by module kind and its emptied
// benchmarks, the money-market chart fed by its page's filter message, its title band, and the
// money-market page's two panes and filter.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TickTestPane.h"
#include "qo/base/Messages.h"
#include "qo/chart/InspectTool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/tick/TickChartChequeRateView.h"
#include "qo/tick/TickChartChequeRateWnd.h"
#include "qo/tick/TickChartChequeTerm.h"
#include "qo/tick/TickChartModuleWnd.h"
#include "qo/ta/ToolAnchor.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/DrawRecorder.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

using tick_test::TickWindowTest;

// The two kinds 0 and 9 expect the same class: a kind without a chart of its own falls back to the
// plain module chart instead of leaving the pane without a child.
TEST(TickChartPaneModule, MakesOneChartByModuleKind) {
  struct Case {
    int kind;
    const char* cls;
  } cases[] = {{0, "CTickChartModuleWnd"},
               {1, "CTickChartChequeRateModuleWnd"},
               {2, "CTickChartChequeSymbolRateModuleWnd"},
               {3, "CTickChartChequeAccRateModuleWnd"},
               {9, "CTickChartModuleWnd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CTickChartPaneModuleWnd pane;
    // The kind goes in before CreateChildren, because the class of the child in slot 0 is what the
    // kind decides.
    pane.SetModuleKind(c.kind);
    ASSERT_TRUE(pane.CreateChildren());
    ASSERT_NE(pane.GetChild(0), nullptr);
    // The runtime class name is compared, so this checks the exact class of the child and not
    // merely that it derives from the expected one.
    EXPECT_STREQ(pane.GetChild(0)->GetRuntimeClass()->m_lpszClassName, c.cls);
    for (int i = 1; i < CTickPaneWnd::kChildSlots; ++i) EXPECT_EQ(pane.GetChild(i), nullptr) << i;
    EXPECT_EQ(pane.GetChildClass(48), nullptr) << "48 is accepted and has no class";
    EXPECT_EQ(pane.GetChildClass(0), nullptr);
  }
}

// A module pane shows one symbol without comparison lines, so updating the benchmark lists empties
// the current list instead of filling it. The call still reports TRUE; FALSE is its answer when
// there are no settings to work on.
TEST(TickChartPaneModule, NeverKeepsBenchmarks) {
  CTickChartPaneModuleWnd pane;
  CTickModeData* settings = pane.GetTickModeData();
  settings->ApplyDefaults();
  auto list = settings->GetBenchmarkList(settings->GetBenchmarkIndex());
  ASSERT_NE(list, nullptr);
  // One entry is put in first, so the count of 0 below shows that the update removed something.
  list->Add("TSE.TW", TRUE);
  EXPECT_TRUE(pane.UpdateBenchmarkLists(settings, nullptr, TRUE));
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_FALSE(pane.UpdateBenchmarkLists(nullptr, nullptr, TRUE));
  EXPECT_EQ(pane.GetPaneRecord(), nullptr) << "nothing is read from a page";
}

// The money-market chart over deal records the test holds.
class CDealChart : public CTickChartChequeRateModuleWnd {
 public:
  // One deal as the feed would list it: time is in seconds of the day (32400 is 09:00), and a kind
  // of 2 cancels the deal with the same serial.
  struct Deal {
    int time, rate, volume, serial, cls, sub, term, kind;
  };
  // The deals exist under list kind 1 alone; another kind, or no key, reads as an empty list.
  int GetTickRecordCount(CStockKey* pKey, int nListKind) override {
    return pKey && nListKind == 1 ? static_cast<int>(m_deals.size()) : 0;
  }
  // Stands in for the feed's record access. INT_MIN means no value, and it answers a missing key,
  // another list kind, an index outside the deals and a field the test does not hold.
  int GetTickField(CStockKey* pKey, int nListKind, int nIndex, int nField) override {
    if (!pKey || nListKind != 1 || nIndex < 0 || nIndex >= static_cast<int>(m_deals.size()))
      return INT_MIN;
    const Deal& d = m_deals[static_cast<size_t>(nIndex)];
    // These cases tie the feed's field numbers to the members of Deal. A field the chart starts to
    // read must get a case here, or the chart will see INT_MIN for it.
    switch (nField) {
      case 47:
        return d.time;
      case 48:
        return d.rate;
      case 51:
        return d.volume;
      case 220:
        return d.serial;
      case 221:
        return d.cls;
      case 222:
        return d.sub;
      case 223:
        return d.term;
      case 224:
        return d.kind;
      default:
        return INT_MIN;
    }
  }
  int VolumeMax() const { return m_nVolumeMax; }
  // Public so a test can swap the day's deals. A change here does not reach the series by itself:
  // the chart reads the deals again on a filter message or on one of its resets.
  std::vector<Deal> m_deals;
};

// Holds a money-market chart in a real 400 by 300 window under the test pane, but sends no filter
// message, so each test decides when the series is first built.
class ChequeRateChartTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    // The volume setting is made before the chart exists; the tests below rely on the chart having
    // its volume area.
    m_pane.m_settings.SetVolume(2);
    m_chart = std::make_unique<CDealChart>();
    m_chart->SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart->CreateChild(&m_pane, 0));
    m_chart->MoveWindow(0, 0, 400, 300);
    // Four records in two minutes. Deals 1 and 2 make up 09:00; the last record has serial 3 again
    // with kind 2, which cancels the deal of 09:01 and leaves that minute empty.
    m_chart->m_deals = {{32400, 100, 1, 1, 1, 1, 10, 0},
                        {32430, 200, 3, 2, 1, 1, 10, 0},
                        {32460, 150, 2, 3, 2, 1, 10, 0},
                        {32470, 150, 2, 3, 2, 1, 10, 2}};
  }
  // The window goes first, then the object, and the base fixture comes last because the chart
  // points at its pane. The handle is checked since a failed SetUp may leave a chart without a
  // window.
  void TearDown() override {
    if (m_chart && m_chart->GetSafeHwnd()) m_chart->DestroyWindow();
    m_chart.reset();
    TickWindowTest::TearDown();
  }
  // The key stays owned by the pane; callers must not keep the pointer past it.
  CStockKey* Key() { return m_pane.m_pKey.get(); }
  std::unique_ptr<CDealChart> m_chart;
};

// Follows one series from nothing to one bucket and back. The reference, the range and the
// inspector rows are read from that series, so they are checked against the same rate.
TEST_F(ChequeRateChartTest, TheFilterMessageBuildsTheSeriesAndAResetEmptiesIt) {
  EXPECT_EQ(m_chart->GetSeries().Count(), 0) << "nothing before the page's filter";
  m_chart->SendMessage(QOM_CHEQUE_FILTER, 0, 0);
  const chequerate::MinuteSeries& s = m_chart->GetSeries();
  ASSERT_EQ(s.Count(), 1) << "the cancelled deal of 09:01 is left out";
  // The bucket's rate is weighted by volume: (100 * 1 + 200 * 3) / (1 + 3) = 175. A plain average
  // would give 150.
  EXPECT_EQ(s.rates[0], 175u);
  BOOL found = FALSE;
  // The reference is the middle between the highest and lowest bucket rate; with a single bucket
  // it is that bucket's own rate.
  EXPECT_EQ(m_chart->GetRefPrice(Key(), &found), 175);
  EXPECT_TRUE(found);
  int high = 0, low = 0;
  EXPECT_TRUE(m_chart->DataMaxMin(Key(), 0, 0, &high, &low));
  EXPECT_EQ(high, 175);
  EXPECT_EQ(low, 175);

  // The inspector's rows of the bucket: name, minute, rate, change, ratio, volume, total.
  std::string rows[CTickChartWnd::kCursorRowCapacity][4];
  RECT volume{};
  // The first argument is a bucket index, not a record index. Bucket 0 fills seven rows; bucket 1
  // does not exist here and yields 0 rows, although there are four records.
  EXPECT_EQ(m_chart->GetInspectorRows(0, Key(), rows, FALSE, 0, TRUE, volume), 7);
  EXPECT_EQ(rows[1][1], "09:00");
  EXPECT_EQ(m_chart->GetInspectorRows(1, Key(), rows, FALSE, 0, TRUE, volume), 0);

  // The reset drops the series without rebuilding it at once, unlike the resets of the next test,
  // which go through a notice or an activation.
  m_chart->ResetChartData(TRUE);
  EXPECT_EQ(m_chart->GetSeries().Count(), 0) << "until the next filter message";
}

// A notice of the deal list, as the feed sends it when the day's deals come.
std::vector<char> DealListNotice(CStockKey* pKey) {
  // The record is zeroed first, so the copy of at most MV_SYMBOL_ID_SIZE - 1 characters below
  // stays terminated even for a longer ID.
  NotifyTickListChange rec{};
  std::string id;
  pKey->GetID(id);
  std::strncpy(rec.szID, id.c_str(), MV_SYMBOL_ID_SIZE - 1);
  // List 1 is the one CDealChart answers for; it is the list the chart builds its minutes from.
  rec.nTickIndex = 1;
  // The notice is handed over as raw bytes, so the vector must stay alive for as long as a test
  // passes its data pointer.
  std::vector<char> bytes(sizeof rec);
  std::memcpy(bytes.data(), &rec, sizeof rec);
  return bytes;
}

// The filter message arrives once, and early; after that the chart has to rebuild by itself. Each
// case must therefore end with the full series although no further filter message is sent.
TEST_F(ChequeRateChartTest, AResetAfterTheFilterReadsTheDealsAgain) {
  const std::vector<CDealChart::Deal> day = m_chart->m_deals;
  const std::vector<char> listNotice = DealListNotice(Key());
  // Before the page's filter a notice builds nothing.
  m_chart->OnMVDataNotify(MVS_SymbolTickListChange, listNotice.data(), TRUE);
  EXPECT_EQ(m_chart->GetSeries().Count(), 0);

  // On a busy machine the filter comes before the day's deals.
  m_chart->m_deals.clear();
  // The filter is taken while there is nothing to filter: the series stays empty, but from here on
  // a reset is allowed to build it.
  m_chart->SendMessage(QOM_CHEQUE_FILTER, 0, 0);
  ASSERT_EQ(m_chart->GetSeries().Count(), 0);
  ASSERT_TRUE(m_chart->HasVolume());
  m_chart->m_deals = day;

  struct Case {
    const char* name;
    std::function<void()> reset;
  };
  // The cases run one after another on the same chart, so the first finds an empty series and the
  // later ones must replace a filled one without doubling its bucket.
  const Case cases[] = {
      {"the deal list comes",
       [&] { m_chart->OnMVDataNotify(MVS_SymbolTickListChange, listNotice.data(), TRUE); }},
      {"the exchange's symbols change",
       [&] { m_chart->OnMVDataNotify(MVS_ExchSymbolChage, nullptr, TRUE); }},
      {"the window is shown again", [&] { m_chart->OnActivate(TRUE); }},
      {"the symbol changes", [&] { m_chart->OnSymbolChanged(); }},
  };
  for (const Case& c : cases) {
    c.reset();
    const chequerate::MinuteSeries& s = m_chart->GetSeries();
    ASSERT_EQ(s.Count(), 1) << c.name;
    EXPECT_EQ(s.rates[0], 175u) << c.name;
    // The range comes from the bucket's summed volume, 1 + 3 = 4, and not from the largest single
    // deal, which is 3.
    EXPECT_EQ(m_chart->VolumeMax(), 4) << c.name << ": the bars have their range";
    int high = 0, low = 0;
    EXPECT_TRUE(m_chart->DataMaxMin(Key(), 0, 0, &high, &low)) << c.name;
    EXPECT_EQ(high, 175) << c.name;
  }
}

// With nothing but a cancelling record there is no bucket, and the reference must say so twice:
// INT_MIN as its value and FALSE in the flag.
TEST_F(ChequeRateChartTest, WithoutADealTheReferenceIsNotValid) {
  m_chart->m_deals = {{32400, 100, 1, 1, 1, 1, 10, 2}};
  m_chart->SendMessage(QOM_CHEQUE_FILTER, 0, 0);
  EXPECT_EQ(m_chart->GetSeries().Count(), 0);
  // The flag starts as TRUE so that the check below proves the call cleared it.
  BOOL found = TRUE;
  EXPECT_EQ(m_chart->GetRefPrice(Key(), &found), INT_MIN);
  EXPECT_FALSE(found);
  int high = 0, low = 0;
  EXPECT_FALSE(m_chart->DataMaxMin(Key(), 0, 0, &high, &low));
}

// The title band needs a minimum height. At 300 pixels it fits and the chart area begins at or
// below its bottom; at 12 it does not, and painting must stop after the background.
TEST_F(ChequeRateChartTest, AWindowTooLowForTheTitleShowsOnlyItsBackground) {
  CClientDC dc(m_chart.get());
  CRect band;
  EXPECT_TRUE(m_chart->CalcTitleRect(&dc, CRect(0, 0, 400, 300), &band));
  EXPECT_GT(band.Height(), 0);
  TickLayout layout;
  EXPECT_TRUE(m_chart->LayoutAreas(&dc, CRect(0, 0, 400, 300), &layout));
  EXPECT_GE(layout.chart.top, band.bottom) << "the band sits above the chart";

  m_chart->MoveWindow(0, 0, 400, 12);
  EXPECT_FALSE(m_chart->CalcTitleRect(&dc, CRect(0, 0, 400, 12), &band));
  // The series is built even for the low window, so the missing text and lines below come from the
  // height and not from a lack of data.
  m_chart->SendMessage(QOM_CHEQUE_FILTER, 0, 0);
  win::CDrawRecorder rec;
  CDC paintDc;
  ASSERT_TRUE(paintDc.CreateRecordingDC(&rec, 400, 12));
  m_chart->FillBackground(&paintDc, 0);
  EXPECT_TRUE(rec.Find("DrawText").empty());
  EXPECT_TRUE(rec.Find("LineTo").empty());
  EXPECT_FALSE(rec.Find("FillSolidRect").empty());
}

// The tools' bars are the chart's minutes, not the feed's records: five deals in three minutes.
TEST_F(ChequeRateChartTest, TheToolsStepThroughTheMinutesTheChartDraws) {
  // The records fall into minutes by time: 32400 and 32410 in 09:00, 32460 and 32470 in 09:01,
  // 32530 in 09:02. The bars are thus 0 to 2 while the records run from 0 to 4, so mixing up the
  // two shows in the numbers below.
  m_chart->m_deals = {{32400, 100, 1, 1, 1, 1, 10, 0},
                      {32410, 100, 1, 2, 1, 1, 10, 0},
                      {32460, 200, 2, 3, 1, 1, 10, 0},
                      {32470, 200, 2, 4, 1, 1, 10, 0},
                      {32530, 300, 3, 5, 1, 1, 10, 0}};
  Key()->SetField(3, 1767225600);  // 2026-01-01 in Taipei
  Key()->SetTradeTimes({8301200});
  // Anchors carry the trade date as year, month and day in one number; it must agree with the date
  // set on the key just above.
  const int today = 20260101;
  m_chart->SendMessage(QOM_CHEQUE_FILTER, 0, 0);
  ASSERT_EQ(m_chart->GetSeries().Count(), 3);

  RECT price{};
  ASSERT_TRUE(m_chart->GetPriceAreaRect(nullptr, &price));
  int first = -1, last = -1;
  RECT span{};
  m_chart->GetVisibleBarRange(&span, price, 0, &first, &last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 2) << "the last minute, not the last record";
  EXPECT_TRUE(m_chart->IsLastBarAnchor(0, today, 2));
  // Index 4 is the last record, but there is no such minute, so it is not the last bar.
  EXPECT_FALSE(m_chart->IsLastBarAnchor(1, today, 4));

  // Each minute's point finds that minute again; the right edge is the last minute.
  POINT at[3]{};
  // Takes each minute from anchor to point and back. It also keeps the points in at[], which the
  // later steps use as known positions on the line.
  for (int i = 0; i < 3; ++i) {
    ToolAnchor anchor;
    anchor.nDate = today;
    // Both nTime and nBar hold the minute's index on this chart, not a time of day.
    anchor.nTime = anchor.nBar = i;
    // The minutes' rates are 100, 200 and 300, so the anchor lies exactly on the line.
    anchor.dValue = 100 * (i + 1);
    int inside = 0;
    ASSERT_TRUE(m_chart->AnchorToPoint(0, &at[i], &anchor, false, &inside)) << i;
    ToolAnchor back;
    m_chart->PointToAnchor(0, &at[i], &back);
    EXPECT_EQ(back.nTime, i);
    if (i > 0) EXPECT_GT(at[i].x, at[i - 1].x);
  }
  ToolAnchor right;
  // The window is 400 wide, so 399 is its last column, to the right of the last minute's point.
  // The answer is held to minute 2 instead of running past the data.
  const POINT edge{399, at[0].y};
  m_chart->PointToAnchor(0, &edge, &right);
  EXPECT_EQ(right.nTime, 2);

  // The arrow keys step by minute, with the minute's rate, and stop at the last.
  ToolAnchor from;
  m_chart->PointToAnchor(0, &at[0], &from);
  ToolAnchor to;
  EXPECT_TRUE(m_chart->MoveAnchor(0, &from, &to, 1, 0, nullptr, nullptr, nullptr));
  EXPECT_EQ(to.nTime, 1);
  EXPECT_EQ(to.dValue, 200);
  // Five steps from minute 0 would be minute 5; the move stops at 2 and still reports success.
  EXPECT_TRUE(m_chart->MoveAnchor(0, &from, &to, 5, 0, nullptr, nullptr, nullptr));
  EXPECT_EQ(to.nTime, 2);

  // The cursor's time and the tip name the minute.
  std::string value, time;
  // The fourth argument picks the minute: 1 gives 09:01 here, and 2 gives 09:02 in the volume area
  // below.
  EXPECT_TRUE(m_chart->GetYValueText(0, Key(), 200, 1, &value, &time, FALSE));
  EXPECT_EQ(time, "09:01");
  EXPECT_TRUE(m_chart->GetYValueText(1, Key(), price.top + 5, 2, &value, &time, FALSE));
  EXPECT_EQ(time, "09:02");
  ToolAnchor tipAt;
  tipAt.nDate = today;
  tipAt.nTime = tipAt.nBar = 1;
  std::string tip;
  m_chart->GetAnchorTipText(0, &tipAt, &tip);
  EXPECT_NE(tip.find("09:01"), std::string::npos) << tip;

  // The change ratio row against the middle of the day's range (200).
  std::string rows[CTickChartWnd::kCursorRowCapacity][4];
  RECT volume{};
  // The count is asserted first because row 4, the change ratio, is read next. The expected text
  // comes from the key's own formatter with 300 against (100 + 300) / 2 = 200.
  ASSERT_GE(m_chart->GetInspectorRows(2, Key(), rows, FALSE, 0, TRUE, volume), 5);
  std::string ratio;
  Key()->GetPriceChangeRatioString(300, 200, ratio, 0);
  EXPECT_EQ(rows[4][1], ratio);

  EXPECT_TRUE(m_chart->MoveCursorToLastBar(FALSE));
  EXPECT_TRUE(m_chart->IsCursorAtLastBar());

  // The line's tip: on the second minute's point, not at the bottom of the area (the tools'
  // own price area).
  AreaInfo info;
  // The area found by the hit test replaces the rectangle fetched earlier, which is the tools' own
  // and may differ from the one the line is drawn in.
  ASSERT_EQ(m_chart->HitTestArea(&at[1], &info, false), 0);
  price = info.rcArea;
  int hit = 0;
  // A box reaching two pixels to each side of the second minute's point, so small rounding in the
  // line's position does not matter.
  const RECT onLine{at[1].x - 2, at[1].y - 2, at[1].x + 2, at[1].y + 2};
  EXPECT_TRUE(m_chart->HitTestMinuteLine(Key(), price, onLine, at[1].x, &hit));
  EXPECT_EQ(hit, 1);
  const RECT below{at[1].x - 1, price.bottom - 3, at[1].x + 1, price.bottom - 1};
  // The return value does not tell whether the line was hit: it is TRUE in both calls, and hit
  // carries the answer. It still holds 1 from the call before, so reading 0 shows that it was
  // written.
  EXPECT_TRUE(m_chart->HitTestMinuteLine(Key(), price, below, at[1].x, &hit));
  EXPECT_EQ(hit, 0);
}

// Nothing snaps in the volume area, so a key held with the click (or one the toolkit still
// counts as held, its release gone to another window) does not take the crosshair's click there.
TEST_F(ChequeRateChartTest, AClickWithAHeldKeyStillMovesTheCrosshair) {
  m_chart->m_deals = {{32400, 100, 1, 1, 1, 1, 10, 0}, {32460, 200, 2, 2, 1, 1, 10, 0}};
  Key()->SetField(3, 1767225600);
  Key()->SetTradeTimes({8301200});
  m_chart->SendMessage(QOM_CHEQUE_FILTER, 0, 0);
  ASSERT_EQ(m_chart->GetSeries().Count(), 2);
  CToolMgr tools;
  ASSERT_TRUE(tools.Init(nullptr));
  ASSERT_TRUE(tools.SelectTool(TOOL_ID_INSPECTOR));
  auto inspector = std::dynamic_pointer_cast<CInspectorTool>(tools.GetCurrentTool());
  ASSERT_TRUE(inspector);
  RECT volume{};
  ASSERT_TRUE(m_chart->GetVolumeAreaRect(nullptr, &volume));
  // The middle row of the volume area keeps the clicks well inside it.
  const int y = (volume.top + volume.bottom) / 2;
  struct Case {
    const char* name;
    int heldKey;
  };
  // An anchor on minute 0 is turned into a point merely to learn that minute's x; the clicks below
  // take first.x and their own y.
  ToolAnchor firstMinute;
  firstMinute.nDate = 20260101;
  firstMinute.nTime = firstMinute.nBar = 0;
  firstMinute.dValue = y;
  POINT first{};
  ASSERT_TRUE(m_chart->AnchorToPoint(1, &first, &firstMinute, false, nullptr));
  // Each round clicks the first minute and then the right edge. The crosshair must move both ways,
  // so a click lost to the held key would leave the position of the click before and fail.
  for (const Case& c : {Case{"no key", 0}, Case{"PageUp held", 33}, Case{"A held", 65}}) {
    inspector->SetHeldKey(c.heldKey);
    inspector->OnMouse(m_chart.get(), WM_LBUTTONDOWN, 0, first.x, y);
    EXPECT_EQ(inspector->GetPosition().nTime, 0) << c.name << ": the first minute";
    inspector->OnMouse(m_chart.get(), WM_LBUTTONDOWN, 0, volume.right - 2, y);
    EXPECT_EQ(inspector->GetPosition().nTime, 1) << c.name << ": the newest minute";
    EXPECT_EQ(inspector->GetPosition().nDate, 20260101) << c.name;
  }
  // The key state is cleared and the inspector put away before the tool manager leaves scope.
  inspector->SetHeldKey(0);
  tools.SelectTool(TOOL_ID_SELECT);
}

// The money-market page on its own, as a top-level window.
class ChequeRatePageTest : public TickWindowTest {
 protected:
  // The pointer is released before the window is destroyed, since the unique_ptr would otherwise
  // delete the page a second time. A page whose window was not created is still freed by the
  // unique_ptr.
  void TearDown() override {
    // A destroyed child view deletes itself.
    if (m_view && m_view->GetSafeHwnd()) m_view.release()->DestroyWindow();
    TickWindowTest::TearDown();
  }
  void MakeView(int cx, int cy) {
    m_view = std::make_unique<CTickChartChequeRateBaseModuleWnd>();
    ASSERT_TRUE(m_view->CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(0, 0, cx, cy), nullptr, 0));
  }
  std::unique_ptr<CTickChartChequeRateBaseModuleWnd> m_view;
};

// The third is an integer division: 10 / 3 = 3 rows for the filter, and the chart gets the
// remaining 7 directly below, so no row is lost to rounding.
TEST_F(ChequeRatePageTest, TheFilterPaneTakesTheTopThird) {
  MakeView(200, 10);
  m_view->LayoutChildren();
  CRect filter, chart;
  m_view->GetFilterPane().GetWindowRect(&filter);
  m_view->GetChartPane().GetWindowRect(&chart);
  EXPECT_EQ(filter.Height(), 3);
  EXPECT_EQ(chart.Height(), 7);
  EXPECT_EQ(chart.top - filter.top, 3);
  EXPECT_EQ(m_view->GetChartPane().GetModuleKind(), kTickModuleChequeRate);
}

TEST_F(ChequeRatePageTest, AFilterTextChangesTheFilterOnlyWhenItHasThreeParts) {
  MakeView(400, 300);
  // Three parts joined by dashes: terms, classes and subclasses. Here the terms run from 5 to 10
  // with the end included, so 4 is hidden and 10 shown; class 2 sets flag 1, as the flags count
  // from 0.
  std::string text = "0,5,10-2-1,2";
  // The message carries the address of a std::string, not of its characters. SendMessage returns
  // after the page has handled it, so a local string will do.
  m_view->SendMessage(QOM_CHEQUE_FILTER, 0, reinterpret_cast<LPARAM>(&text));
  EXPECT_FALSE(m_view->IsTermShown(4));
  EXPECT_TRUE(m_view->IsTermShown(10));
  EXPECT_EQ(m_view->GetClassFlag(0), 0);
  EXPECT_EQ(m_view->GetClassFlag(1), 1);
  // Two parts are refused as a whole: neither the classes nor the terms of the earlier text may
  // change.
  text = "1-2";
  m_view->SendMessage(QOM_CHEQUE_FILTER, 0, reinterpret_cast<LPARAM>(&text));
  EXPECT_EQ(m_view->GetClassFlag(1), 1) << "unchanged";
  EXPECT_EQ(m_view->GetFilter().termMin, 5);

  // The filter pane's form: its choices are what it reports, and a part it refuses is not sent.
  CTickChartChequeRateHtmlWnd& pane = m_view->GetFilterPane();
  // Filling the form and reading it back must give the same three parts, which shows that the form
  // can represent the filter without loss.
  pane.ShowFilter("0,1,30-1,3-2");
  std::string terms, classes, subs;
  pane.ReadForm(&terms, &classes, &subs);
  EXPECT_EQ(terms, "0,1,30");
  EXPECT_EQ(classes, "1,3");
  EXPECT_EQ(subs, "2");
  // An accepted set of parts reaches the page at once. Class 3 turns on flag 2, while subclass 2
  // alone leaves subclass flag 0 off.
  EXPECT_TRUE(pane.OnFilterParts(terms, classes, subs));
  EXPECT_EQ(m_view->GetClassFlag(2), 1);
  EXPECT_EQ(m_view->GetSubClassFlag(0), 0);
  std::string stored;
  m_view->GetFilterText(stored);
  EXPECT_EQ(stored, "0,1,30-1,3-2");

  // The page's parts go to the page view joined with "-"; a refused part changes nothing.
  EXPECT_TRUE(pane.OnFilterParts("5,10,30", "1,2", "3"));
  m_view->GetFilterText(stored);
  EXPECT_EQ(stored, "5,10,30-1,2-3");
  EXPECT_EQ(m_view->GetFilter().termMin, 10);
  EXPECT_EQ(m_view->GetFilter().termMax, 30);
  {
    // The script answers the message box with OK, so the test does not wait for a user. Its own
    // block ends its life before the later checks.
    win::CModalScript script;
    script.Push(IDOK);
    // The semicolon makes the terms part invalid. The other two parts are good, yet nothing is
    // sent, and exactly one message tells the user.
    EXPECT_FALSE(pane.OnFilterParts("5;10", "1", "1"));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(60311));
  }
  m_view->GetFilterText(stored);
  EXPECT_EQ(stored, "5,10,30-1,2-3");
  EXPECT_EQ(m_view->GetFilter().termMin, 10);
  // The page history keeps the parameters while the page has its chart.
  m_view->GetStateText(stored);
  EXPECT_EQ(stored, "5,10,30-1,2-3");
}

// Checks both that the pane fills its whole rectangle and that it stays inside it, by printing
// into a bitmap larger than the pane.
TEST_F(ChequeRatePageTest, TheFilterPanePrintsItsBackgroundIntoTheTarget) {
  MakeView(400, 300);
  m_view->LayoutChildren();
  CTickChartChequeRateHtmlWnd& pane = m_view->GetFilterPane();
  CRect rc;
  pane.GetClientRect(&rc);
  ASSERT_FALSE(rc.IsRectEmpty());
  pane.PrintInto(nullptr, 1);  // nothing without a DC
  CClientDC screen(&pane);
  CDC mem;
  CBitmap bmp;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, rc.Width() + 10, rc.Height() + 10));
  CBitmap* old = mem.SelectObject(&bmp);
  // The bitmap starts black, so a white pixel can only come from the print and a black one beyond
  // the edge shows that nothing was drawn there.
  mem.FillSolidRect(0, 0, rc.Width() + 10, rc.Height() + 10, RGB(0, 0, 0));
  pane.PrintInto(&mem, 1);
  // Without a main frame the page's background is white; beyond the pane nothing is drawn.
  EXPECT_EQ(mem.GetPixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(mem.GetPixel(rc.right - 1, rc.bottom - 1), RGB(255, 255, 255));
  EXPECT_EQ(mem.GetPixel(rc.right + 2, rc.bottom + 2), RGB(0, 0, 0));
  // The old bitmap goes back before bmp is destroyed, because GDI does not delete a bitmap that is
  // still selected into a DC.
  mem.SelectObject(old);
}

// Empty parts do not count: "10,1,60--1,2-1-" has a double and a trailing dash but still gives
// three parts. Two parts, four parts or an empty text are refused, and the parts passed in keep
// their former values.
TEST(ChequeRateParams, ANavigationTextGivesExactlyThreeParts) {
  struct Case {
    const char* text;
    bool taken;
    const char* joined;  // the parts afterwards
  } cases[] = {{"1-2", false, "10,1,30-1,2,3,4-1,2"},
               {"10,1,60-1,2-1", true, "10,1,60-1,2-1"},
               {"10,1,60--1,2-1-", true, "10,1,60-1,2-1"},
               {"1-2-3-4", false, "10,1,30-1,2,3,4-1,2"},
               {"", false, "10,1,30-1,2,3,4-1,2"}};
  for (const Case& c : cases) {
    std::string parts[3] = {"10,1,30", "1,2,3,4", "1,2"};
    EXPECT_EQ(chequerate::SplitChartParams(c.text, parts) != FALSE, c.taken) << c.text;
    EXPECT_EQ(parts[0] + "-" + parts[1] + "-" + parts[2], c.joined) << c.text;
  }
}

TEST(ChequeRateParams, TheFontCommandsFollowThePagesFontSetting) {
  CFontSizeSetting font;
  font.ResetSize();
  // Asks for the state of one font command as a menu would. The call must claim the command by
  // returning TRUE; whether it is enabled is a separate answer, left in the probe.
  auto enabled = [&](UINT id) {
    CCmdUIProbe probe;
    probe.m_nID = id;
    EXPECT_TRUE(chequerate::UpdateFontCommand(font, id, &probe)) << id;
    return probe.m_bEnabled;
  };
  EXPECT_TRUE(enabled(ID_FONT_SIZE_LARGER));
  EXPECT_TRUE(enabled(ID_FONT_SIZE_RESET));
  // SizeUp returns false once no larger size is left, which ends the loop whatever the number of
  // sizes.
  while (font.SizeUp()) {
  }
  EXPECT_FALSE(enabled(ID_FONT_SIZE_LARGER)) << "at the largest size";
  EXPECT_TRUE(enabled(ID_FONT_SIZE_SMALLER));
  CCmdUIProbe other;
  // A command that is not one of the font commands is not claimed, so its state is left to other
  // handlers.
  EXPECT_FALSE(chequerate::UpdateFontCommand(font, 6108, &other));
  // A larger step at the largest size changes nothing and restyles nothing.
  const int size = *font.GetSize();
  // The text is a marker: if the refused step rebuilt the style, it would be overwritten.
  std::string style = "kept";
  CWnd none;
  EXPECT_FALSE(chequerate::StepPageFont(nullptr, &none, ID_FONT_SIZE_LARGER, &font, &style));
  EXPECT_EQ(*font.GetSize(), size);
  EXPECT_EQ(style, "kept");
}

// The two pages report an unknown symbol differently: the symbol-rate page with -1, the acc-rate
// page with 5. A caller has to use the check that fits its page.
TEST(RateTermPages, TermSymbolsCompareWithoutCase) {
  EXPECT_EQ(CTickChartChequeSymbolRateBaseModuleWnd::FindTerm("RIT06.TW"), 2);
  EXPECT_EQ(CTickChartChequeSymbolRateBaseModuleWnd::FindTerm("rit12.tw"), 4);
  EXPECT_EQ(CTickChartChequeSymbolRateBaseModuleWnd::FindTerm("abc.tw"), -1);
  CTickChartChequeAccRateBaseModuleWnd acc;
  EXPECT_EQ(acc.FindTerm("RI03.TW"), 1);
  EXPECT_EQ(acc.FindTerm("abc.tw"), 5) << "no button for a symbol outside the terms";
  EXPECT_EQ(acc.GetChartPane().GetModuleKind(), kTickModuleAccRate);
}

class RateTermChartTest : public TickWindowTest {
 protected:
  // The chart is a member and outlives this call, so its window is destroyed here, before the base
  // fixture takes down the pane it belongs to.
  void TearDown() override {
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    TickWindowTest::TearDown();
  }
  CTickChartChequeSymbolRateModuleWnd m_chart;
};

// The chart remembers the last date text and sends again only when the text differs, so the return
// value tells whether something went out.
TEST_F(RateTermChartTest, TheSameTradeDateIsSentOnce) {
  m_chart.SetParentPane(&m_pane);
  ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
  CStockKey& key = *m_pane.m_pKey;
  key.SetField(3, 1767225600);  // 2026-01-01 08:00 in Taipei
  EXPECT_TRUE(m_chart.SendDateText());
  EXPECT_EQ(m_chart.GetLastDateText(), "2026/01/01");
  EXPECT_FALSE(m_chart.SendDateText()) << "the same date again";
  // 86400 seconds are one day, which moves the text from 2026/01/01 to 2026/01/02.
  key.SetField(3, 1767225600 + 86400);
  EXPECT_TRUE(m_chart.SendDateText());
  EXPECT_EQ(m_chart.GetLastDateText(), "2026/01/02");
  // A time of 0 means no date. Its placeholder differs from the last text, so it is sent like a
  // new date and an old date does not stay on display.
  key.SetField(3, 0);
  EXPECT_TRUE(m_chart.SendDateText());
  EXPECT_EQ(m_chart.GetLastDateText(), "--/--/--");
}

// The value of the inspector row under a caption string; empty when there is no such row.
std::string InspectorValue(const std::string (*rows)[4], int count, unsigned caption) {
  // The caption is loaded from the same string table the chart uses, so the search does not depend
  // on the wording or on the row's position.
  const std::string text = win::LoadStringText(caption);
  for (int i = 0; i < count; ++i)
    if (rows[i][0] == text) return rows[i][1];
  return std::string();
}

// Money-market amounts in thousands (field 128 = 1000), as the feed sends them.
constexpr int kMoneyMarketType = 32;
constexpr int kAmountUnit = 1000;

// Builds a key whose amounts count in thousands; without field 128 the charts could not scale them
// to millions. The caller owns the key.
std::unique_ptr<CStockKey> MoneyMarketKey(const char* id) {
  auto key = std::make_unique<CStockKey>(id, kMoneyMarketType, 0);
  key->SetField(128, kAmountUnit);
  return key;
}

// The amount as the deal lists show it: millions, whole.
std::string Millions(int thousands) { return std::to_string(thousands / 1000); }

class MoneyMarketDealChartTest : public ChequeRateChartTest {
 protected:
  // Key() returns the pane's key, so the inherited helpers work on this money-market symbol as
  // well.
  void PreparePane() override { m_pane.m_pKey = MoneyMarketKey("SIRQ.TW"); }
};

// The crosshair's window and the tip show a minute's amount and the running total in millions
// (they read 0 while the amounts in thousands went to the rule unscaled).
TEST_F(MoneyMarketDealChartTest, TheCrosshairRowsAndTheTipShowTheAmountsInMillions) {
  // The first two deals share 09:00 and add up to 40000 + 372000 = 412000; with 250000 in 09:01
  // the running total is 662000. The rows must read 412 and 412 for the first minute, then 250 and
  // 662.
  m_chart->m_deals = {{32400, 16500, 40000, 1, 1, 1, 10, 0},
                      {32420, 16600, 372000, 2, 1, 1, 10, 0},
                      {32460, 16700, 250000, 3, 1, 1, 10, 0}};
  Key()->SetField(3, 1767225600);
  Key()->SetTradeTimes({9001200});
  m_chart->SendMessage(QOM_CHEQUE_FILTER, 0, 0);
  ASSERT_EQ(m_chart->GetSeries().Count(), 2);
  struct Minute {
    int bucket;
    int volume;
    int total;
  };
  for (const Minute& m : {Minute{0, 412000, 412000}, Minute{1, 250000, 662000}}) {
    std::string rows[CTickChartWnd::kCursorRowCapacity][4];
    const RECT volume{};
    const int n = m_chart->GetInspectorRows(m.bucket, Key(), rows, FALSE, 0, TRUE, volume);
    // The deal chart names its minute amount with caption 39126, while the term charts below use
    // 39005. The running total is 39006 in both.
    EXPECT_EQ(InspectorValue(rows, n, 39126), Millions(m.volume)) << m.bucket;
    EXPECT_EQ(InspectorValue(rows, n, 39006), Millions(m.total)) << m.bucket;
  }
  ToolAnchor at;
  at.nDate = 20260101;
  at.nTime = at.nBar = 1;
  std::string tip;
  m_chart->GetAnchorTipText(0, &at, &tip);
  for (int amount : {250000, 662000})
    EXPECT_NE(tip.find(Millions(amount)), std::string::npos) << Millions(amount) << " in " << tip;
}

// Rates in millionths of the rate symbol's six decimals: the change row and the tip's first, high
// and low read as the rate row does (1.6500, not 0.0165; a change of 0.0055, not 0.0001).
TEST_F(MoneyMarketDealChartTest, TheChangeAndTheDaysRatesReadAsTheRate) {
  // With this setting a raw rate of 16610 must read 1.6610.
  Key()->SetDecimalPt(6);
  m_chart->m_deals = {{32400, 16500, 40000, 1, 1, 1, 10, 0},
                      {32460, 16610, 250000, 2, 1, 1, 10, 0}};
  Key()->SetField(3, 1767225600);
  Key()->SetTradeTimes({9001200});
  m_chart->SendMessage(QOM_CHEQUE_FILTER, 0, 0);
  ASSERT_EQ(m_chart->GetSeries().Count(), 2);
  std::string rows[CTickChartWnd::kCursorRowCapacity][4];
  const RECT volume{};
  const int n = m_chart->GetInspectorRows(1, Key(), rows, FALSE, 0, TRUE, volume);
  EXPECT_EQ(InspectorValue(rows, n, 39001), "1.6610");
  // The reference is (16500 + 16610) / 2 = 16555, so the change is 16610 - 16555 = 55, shown as
  // 0.0055.
  EXPECT_EQ(InspectorValue(rows, n, 40001), "0.0055") << "against the middle 16555";
  ToolAnchor at;
  at.nDate = 20260101;
  at.nTime = at.nBar = 1;
  std::string tip;
  m_chart->GetAnchorTipText(0, &at, &tip);
  for (const char* rate : {"1.6610", "1.6500"})
    EXPECT_NE(tip.find(rate), std::string::npos) << rate << " in " << tip;
  // 0.0165 is what 16500 would give if it were divided by a full million, so its absence shows
  // that the tip scales like the rate row.
  EXPECT_EQ(tip.find("0.0165"), std::string::npos) << tip;
}

// A rate symbol's chart over one deal of 45,000 thousand in a day of 1,234,000 thousand.
template <class Chart>
class CAmountTickChart : public Chart {
 public:
  // In millions these read 45 and 1234, two texts that do not contain one another, so finding one
  // in the tip does not stand for the other.
  static constexpr int kVolume = 45000;
  static constexpr int kTotal = 1234000;
  int GetTickRecordCount(CStockKey* pKey, int nListKind) override {
    return pKey && nListKind == 1 ? 1 : 0;
  }
  // One tick at index 0 with its time, rate, volume and the day's total. INT_MIN for the other
  // fields makes the chart treat them as not supplied.
  int GetTickField(CStockKey* pKey, int nListKind, int nIndex, int nField) override {
    if (!pKey || nListKind != 1 || nIndex != 0) return INT_MIN;
    switch (nField) {
      case 47:
        return 32400;
      case 48:
        return 16500;
      case 51:
        return kVolume;
      case 52:
        return kTotal;
      default:
        return INT_MIN;
    }
  }
};

class MoneyMarketTermChartTest : public TickWindowTest {
 protected:
  void PreparePane() override {
    m_pane.m_pKey = MoneyMarketKey("RIT01.TW");
    m_pane.m_settings.SetVolume(2);
  }
  // Runs the same checks on any term chart class, as both must scale amounts alike. The name goes
  // into the messages to tell which class failed.
  template <class Chart>
  void ExpectAmountsInMillions(const char* name) {
    CAmountTickChart<Chart> chart;
    chart.SetParentPane(&m_pane);
    ASSERT_TRUE(chart.CreateChild(&m_pane, 0)) << name;
    chart.MoveWindow(0, 0, 400, 300);
    // This chart gets no filter message, so the pane's settings are applied by hand; the volume
    // setting must be in force before the rows are read.
    chart.ApplyChartSettings();
    ASSERT_TRUE(chart.HasVolume()) << name;
    CStockKey* key = m_pane.m_pKey.get();
    std::string rows[CTickChartWnd::kCursorRowCapacity][4];
    const RECT volume{};
    const int n = chart.GetInspectorRows(0, key, rows, FALSE, 0, TRUE, volume);
    EXPECT_EQ(InspectorValue(rows, n, 39005), Millions(chart.kVolume)) << name;
    EXPECT_EQ(InspectorValue(rows, n, 39006), Millions(chart.kTotal)) << name;
    ToolAnchor at;
    at.nTime = at.nBar = 0;
    std::string tip;
    chart.GetAnchorTipText(0, &at, &tip);
    for (int amount : {chart.kVolume, chart.kTotal})
      EXPECT_NE(tip.find(Millions(amount)), std::string::npos) << name << ": " << tip;
    // The chart lives on the stack, so its window has to go before the object does.
    chart.DestroyWindow();
  }
};

TEST_F(MoneyMarketTermChartTest, TheCrosshairRowsAndTheTipShowTheAmountsInMillions) {
  ExpectAmountsInMillions<CTickChartChequeSymbolRateModuleWnd>("symbol rate");
  ExpectAmountsInMillions<CTickChartChequeAccRateModuleWnd>("acc rate");
}

// The acc-rate chart over one tick the test holds.
class CRateTickChart : public CTickChartChequeAccRateModuleWnd {
 public:
  int GetTickRecordCount(CStockKey* pKey, int nListKind) override {
    return pKey && nListKind == 1 ? 1 : 0;
  }
  // The tick's rate of 12345 differs from the four rates set on the key in the test, so the tip's
  // text shows which source each rate came from.
  int GetTickField(CStockKey* pKey, int nListKind, int nIndex, int nField) override {
    if (!pKey || nListKind != 1 || nIndex != 0) return INT_MIN;
    switch (nField) {
      case 47:
        return 32400;
      case 48:
        return 12345;
      case 51:
        return 3;
      case 52:
        return 10;
      default:
        return INT_MIN;
    }
  }
};

TEST_F(TickWindowTest, TheRateChartsTipAndCursorShowRates) {
  CRateTickChart chart;
  chart.SetParentPane(&m_pane);
  ASSERT_TRUE(chart.CreateChild(&m_pane, 0));
  chart.MoveWindow(0, 0, 400, 300);
  CStockKey& key = *m_pane.m_pKey;
  // With this setting raw rates carry two decimals and are shown with four: 12345 reads 123.4500
  // and 12000 reads 120.0000.
  key.SetDecimalPt(4);
  key.SetField(7, 12000);
  key.SetField(8, 12500);
  key.SetField(9, 11900);
  key.SetField(6, 12100);
  ToolAnchor anchor;
  anchor.nTime = anchor.nBar = 0;
  std::string tip;
  chart.GetAnchorTipText(0, &anchor, &tip);
  for (const char* rate : {"123.4500", "120.0000", "125.0000", "119.0000", "121.0000"})
    EXPECT_NE(tip.find(rate), std::string::npos) << rate << " in " << tip;
  // The price row under the cursor is a rate of four decimals.
  std::string value, time;
  // The cursor's value goes through the same scaling as the tip, so 12345 must give the same text
  // in both places.
  ASSERT_TRUE(chart.GetYValueText(0, &key, 12345, 0, &value, &time, FALSE));
  EXPECT_EQ(value, "123.4500");
  chart.DestroyWindow();
}

class RateTermPageTest : public TickWindowTest {
 protected:
  void TearDown() override {
    // As with the money-market page, ownership is given up first because the destroyed view
    // deletes itself.
    if (m_view && m_view->GetSafeHwnd()) m_view.release()->DestroyWindow();
    TickWindowTest::TearDown();
  }
  std::unique_ptr<CTickChartChequeSymbolRateBaseModuleWnd> m_view;
};

TEST_F(RateTermPageTest, OpensOnTheFirstTermAndChecksTheOneChosen) {
  m_view = std::make_unique<CTickChartChequeSymbolRateBaseModuleWnd>();
  ASSERT_TRUE(m_view->CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                               CRect(0, 0, 600, 400), nullptr, 0));
  CCtrlWnd& bar = m_view->GetHeaderBar();
  EXPECT_EQ(bar.GetCurChoice(), 0) << "a page without a term symbol starts on the first";
  // A button's command is kFirstRadioId plus its index, so this chooses the third term. The old
  // button must lose its check as the new one gains it.
  bar.SendMessage(WM_COMMAND, CCtrlWnd::kFirstRadioId + 2, 0);
  EXPECT_EQ(bar.GetCurChoice(), 2);
  EXPECT_EQ(bar.GetRadio(2).GetCheck(), BST_CHECKED);
  EXPECT_EQ(bar.GetRadio(0).GetCheck(), BST_UNCHECKED);
  // The chart pane sits below the header.
  CRect header, chart;
  bar.GetWindowRect(&header);
  m_view->GetChartPane().GetWindowRect(&chart);
  EXPECT_GT(header.Height(), 0);
  // Equal edges mean that the header and the chart neither overlap nor leave a gap.
  EXPECT_EQ(chart.top, header.bottom);
  // The date text the chart sends shows in the header.
  const std::string date = "2026/01/02";
  // As with the filter text, the message passes the address of a std::string, which has to live
  // until SendMessage returns.
  m_view->SendMessage(QOM_CHEQUE_DATE_TEXT, 0, reinterpret_cast<LPARAM>(&date));
  std::string shown;
  bar.GetDlgItem(CCtrlWnd::kDateId)->GetWindowText(shown);
  EXPECT_EQ(shown, win::LoadStringText(60202) + date);

  // The font commands, routed from the main frame as well, size the header's texts.
  const int normal = bar.GetLayoutRect().Height();
  for (int i = 0; i < 3; ++i) m_view->OnCmdMsg(ID_FONT_SIZE_LARGER, CN_COMMAND, nullptr, nullptr);
  EXPECT_GT(bar.GetLayoutRect().Height(), normal);
  m_view->OnCmdMsg(ID_FONT_SIZE_RESET, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(bar.GetLayoutRect().Height(), normal);
}

}  // namespace
