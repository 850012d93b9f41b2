// The dual-symbol chart window over the simulated market: two lines when the compare symbol
// differs, one title line and no compare line when it is the pane's own symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "server/MVProxy2/MVProxy.h"
#include "qo/chart/DuelChartWnd.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TAServices.h"
#include "qo/pane/MarketTag.h"
#include "qoStock/StockKey.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Gdi.h"
#include "win/ToolTips.h"
#include "qo/chart/KChartModeData.h"
#include "tests/qo/chart/DuelChartFixture.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

using namespace duel_test;
using DuelChartWndTest = DuelChartFixture;

TEST_F(DuelChartWndTest, TwoSymbolsTwoLinesOfEqualRatio) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  ASSERT_TRUE(m_chart->HasDistinctCompare());
  CDuelChartData& data = m_chart->GetData();
  ASSERT_FALSE(data.GetBars(CDuelChartData::kPrimary).empty());
  ASSERT_FALSE(data.GetBars(CDuelChartData::kCompare).empty());
  EXPECT_FALSE(m_chart->GetCompareTitleRect().IsRectEmpty());
  EXPECT_GT(LinesOf(222), 10);
  EXPECT_GT(LinesOf(221), 10);
  EXPECT_NEAR(data.GetTop(0) / data.GetBottom(0), data.GetTop(1) / data.GetBottom(1), 1e-9);
  // The names are what a click hands to the page: with two lines the primary's is its name,
  // not its whole title line.
  const CRect primaryName = m_chart->GetNameRect(CDuelChartData::kPrimary);
  ASSERT_FALSE(primaryName.IsRectEmpty());
  EXPECT_EQ(CRect(m_chart->GetChartRect()), primaryName);
  std::string symbols[2];
  const CPoint onCompare = m_chart->GetNameRect(CDuelChartData::kCompare).CenterPoint();
  EXPECT_EQ(m_chart->ClickActionAt(onCompare, false, symbols).nBroadcast, CDuelChartData::kCompare);
  EXPECT_EQ(symbols[1], "2317.TW");
  const CPoint rightOfName(primaryName.right + 40, primaryName.CenterPoint().y);
  EXPECT_EQ(m_chart->ClickActionAt(rightOfName, false, symbols).nBroadcast, -1);
  // The pane's scroll bar covers the date axis; a page back shows older dates.
  const SCROLLINFO h = m_pane->Scroll();
  EXPECT_EQ(h.nMax, static_cast<int>(data.GetDateAxis().size()) - 1);
  const int last = data.GetLastSlot();
  m_chart->OnHScroll(SB_PAGELEFT, 0, nullptr);
  if (data.GetDateAxis().size() > static_cast<size_t>(m_chart->GetVisibleCount()))
    EXPECT_LT(data.GetLastSlot(), last);
}

// A new compare symbol of a longer name moves the compare button to that name's end: it never
// covers the name.
TEST_F(DuelChartWndTest, TheCompareButtonFollowsANewCompareName) {
  ASSERT_NO_FATAL_FAILURE(MakePlainDuelChart());
  auto buttonLeft = [&] {
    CRect button;
    m_chart->GetCompareButton().GetWindowRect(&button);
    m_chart->ScreenToClient(&button);
    return button.left;
  };
  auto drawnNameRight = [&] {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
    m_chart->DrawAll(&dc);
    return m_chart->GetNameRect(CDuelChartData::kCompare).right;
  };
  ASSERT_TRUE(m_chart->GetCompareButton().IsWindowVisible());
  const int before = buttonLeft();
  EXPECT_EQ(before, drawnNameRight() + 2);
  Data()->SetCompareSymbolForAllFreqs("2317LONGER.TW");
  m_chart->OnSymbolChanged();
  EXPECT_EQ(m_chart->DisplayName(CDuelChartData::kCompare).find("2317LONGER"), 0u);
  EXPECT_GT(buttonLeft(), before);
  EXPECT_EQ(buttonLeft(), drawnNameRight() + 2);
}

TEST_F(DuelChartWndTest, TheOwnSymbolAsCompareDrawsOneLine) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart(kSymbol));
  EXPECT_FALSE(m_chart->HasDistinctCompare());
  EXPECT_TRUE(m_chart->GetCompareTitleRect().IsRectEmpty());
  EXPECT_GT(LinesOf(222), 10);
  EXPECT_EQ(LinesOf(221), 0);
  // The left axis repeats the primary's labels, left-aligned.
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
  m_chart->DrawAll(&dc);
  std::vector<std::string> left, right;
  for (const win::DrawRecord& r : rec.Records()) {
    if (r.op != "DrawText") continue;
    if (m_chart->GetLeftAxisRect().PtInRect(r.rc.CenterPoint())) {
      EXPECT_FALSE(r.flags & DT_RIGHT) << r.text;
      left.push_back(r.text);
    } else if (m_chart->GetRightAxisRect().PtInRect(r.rc.CenterPoint())) {
      right.push_back(r.text);
    }
  }
  EXPECT_FALSE(left.empty());
  EXPECT_EQ(left, right);
}

// Without a compare symbol nothing is loaded or plotted and the pane's scroll bar is emptied;
// a compare symbol set later loads both lines.
TEST_F(DuelChartWndTest, NoCompareSymbolLoadsNothing) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakePaneAndChart(kSymbol, 8, 640, 400, true, [&](CDuelTestChart&) {
    Data()->SetCompareSymbolForAllFreqs("");
    Data()->GetMainSetting(8)->SetType(4);
  }));
  SCROLLINFO before{};
  before.cbSize = sizeof(before);
  before.fMask = SIF_RANGE | SIF_PAGE;
  before.nMax = 7;
  before.nPage = 7;
  m_pane->SetScrollInfo(&before);
  EXPECT_FALSE(m_chart->ReloadChart());
  EXPECT_TRUE(m_chart->GetData().GetBars(CDuelChartData::kPrimary).empty());
  EXPECT_EQ(LinesOf(222), 0);
  EXPECT_EQ(m_pane->Scroll().nMax, 0);
  EXPECT_EQ(m_pane->Scroll().nPage, 0u);
  Data()->SetCompareSymbolForAllFreqs("2317.TW");
  EXPECT_TRUE(m_chart->ReloadChart());
  EXPECT_GT(LinesOf(222), 10);
  EXPECT_GT(LinesOf(221), 10);
  EXPECT_GT(m_pane->Scroll().nMax, 0);
}

// Leaving the page closes an open balloon of a mark on either line.
TEST_F(DuelChartWndTest, LeavingThePageClosesTheMarksBalloon) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  Data()->SetShowDR(1);
  CStockKey key("2317.TW", 1, 0);
  key.SetDBItems(DB_EX_RIGHTS, {{"20260714", "cash dividend 2.00", "2"}});
  for (int series : {CDuelChartData::kCompare, CDuelChartData::kPrimary}) {
    CDRMarkLayer& layer = m_chart->GetDRLayer(series);
    layer.SetOwner(m_chart);
    DRBar bar;
    bar.slot = 0;
    bar.bar.nDate = 20260714;
    bar.bar.nClose = bar.bar.nOpen = bar.bar.nHigh = bar.bar.nLow = 100;
    bar.anchor = CPoint(50, 100);
    layer.BuildMarks(&key, 8, {bar}, 20261201);
    CDC dc;
    win::CDrawRecorder rec;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
    layer.DrawMarks(&dc, &m_colors, CRect(0, 0, 640, 400));
    ASSERT_EQ(layer.GetMarks().GetCount(), 1) << series;
    ASSERT_TRUE(layer.OnMouseMove(layer.GetMarks().GetRect(0).CenterPoint(), true)) << series;
    ASSERT_NE(layer.GetBalloon(), nullptr) << series;
    m_chart->HideBalloonTip();  // as the pane does when its page is left
    EXPECT_EQ(layer.GetBalloon(), nullptr) << series;
  }
}

// The chart's keys scroll the view; Home and End are taken without moving it.
TEST_F(DuelChartWndTest, KeysScrollTheViewHomeAndEndStay) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  CDuelChartData& data = m_chart->GetData();
  const int visible = m_chart->GetVisibleCount();
  ASSERT_GT(static_cast<int>(data.GetDateAxis().size()), visible + 2) << "needs room to scroll";
  const int last = data.GetLastSlot();
  struct Case {
    UINT key;
    bool taken;
    int moved;  // the last slot's move from the newest
  };
  for (const Case c : {Case{VK_HOME, true, 0}, Case{VK_END, true, 0}, Case{VK_LEFT, true, -1},
                       Case{VK_RIGHT, true, 0}, Case{VK_PRIOR, true, 1 - visible},
                       Case{VK_NEXT, true, 0}, Case{'A', false, 0}}) {
    EXPECT_EQ(m_chart->OnKeyDown(static_cast<int>(c.key), 1, 0), c.taken) << c.key;
    EXPECT_EQ(data.GetLastSlot() - last, c.moved) << c.key;
  }
}

// A chart lower than its two title lines shows neither and hides the compare button; with room
// again both come back.
TEST_F(DuelChartWndTest, TooLowForTheTitlesShowsNoneAndNoButton) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  const int titles = m_chart->GetCompareTitleRect().bottom;
  ASSERT_GT(titles, 4);
  auto names = [&] {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
    m_chart->DrawAll(&dc);
    int n = 0;
    for (const win::DrawRecord& r : rec.Records())
      if (r.op == "DrawText" &&
          (r.colour == m_colors.GetColor(222) || r.colour == m_colors.GetColor(221)) &&
          r.rc.top < titles)
        ++n;
    return n;
  };
  EXPECT_TRUE(m_chart->GetCompareButton().IsWindowVisible());
  EXPECT_EQ(names(), 4) << "each line's name and the rest after it";
  m_chart->MoveWindow(0, 0, 640, titles - 4);
  EXPECT_FALSE(m_chart->GetCompareButton().IsWindowVisible());
  EXPECT_EQ(names(), 0);
  m_chart->MoveWindow(0, 0, 640, 400);
  EXPECT_TRUE(m_chart->GetCompareButton().IsWindowVisible());
  EXPECT_EQ(names(), 4);
}

// Each title line's alert icon sits after its symbol's name and is registered once; the
// manager draws them once a paint; a click on an icon reaches it; titles switched off or the
// compare symbol gone unregister them.
TEST_F(DuelChartWndTest, TitleAlertIconsFollowTheTitleLines) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  using Calls = std::vector<std::string>;
  CDuelAlertMgr mgr;
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
  m_chart->DrawAll(&dc);
  EXPECT_EQ(mgr.Take(), (Calls{"register " + std::string(kSymbol), "register 2317.TW", "draw"}));
  const CRect primary = m_chart->GetAlert(CDuelChartData::kPrimary).rcMark;
  const CRect compare = m_chart->GetAlert(CDuelChartData::kCompare).rcMark;
  ASSERT_FALSE(primary.IsRectEmpty());
  ASSERT_FALSE(compare.IsRectEmpty());
  EXPECT_LT(primary.bottom, compare.top + 2) << "one icon a title line";
  EXPECT_GE(compare.top, m_chart->GetCompareTitleRect().top);
  EXPECT_LE(compare.bottom, m_chart->GetCompareTitleRect().bottom);
  CRect button;
  m_chart->GetCompareButton().GetWindowRect(&button);
  m_chart->ScreenToClient(&button);
  EXPECT_EQ(button.left, compare.right + 2) << "the compare button follows the icon";
  m_chart->DrawAll(&dc);
  EXPECT_EQ(mgr.Take(), Calls{"draw"});
  // Display mode 2: registered, not drawn.
  m_chart->modeTwo = true;
  m_chart->DrawAll(&dc);
  EXPECT_EQ(mgr.Take(), Calls{});
  m_chart->modeTwo = false;

  const CPoint in = compare.CenterPoint();
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(in.x, in.y));
  m_chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(in.x, in.y));
  Calls clicks = mgr.Take();
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "mouse 1"), 1);

  Data()->SetShowTitle(0);
  m_chart->DrawAll(&dc);
  Calls gone = mgr.Take();
  std::sort(gone.begin(), gone.end());
  EXPECT_EQ(gone, (Calls{"unregister 2317.TW", "unregister " + std::string(kSymbol)}));
  EXPECT_TRUE(m_chart->GetAlert(CDuelChartData::kPrimary).strSymbol.empty());
  Data()->SetShowTitle(1);
  m_chart->DrawAll(&dc);
  mgr.Take();
  m_chart->DestroyWindow();
  gone = mgr.Take();
  std::sort(gone.begin(), gone.end());
  EXPECT_EQ(gone, (Calls{"unregister 2317.TW", "unregister " + std::string(kSymbol)}));
}

// A symbol of a tagged market shows its tag box before its title, in the tag's colours; the tip
// over it is the tag's text; over the primary line the tip names the primary symbol.
TEST_F(DuelChartWndTest, MarketTagAndLineTips) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  CStockKey* key = m_chart->GetStockKey();
  ASSERT_NE(key, nullptr);
  key->SetField(FIELD_STATUS, 50);
  std::string label;
  COLORREF fore = 0, back = 0;
  ASSERT_TRUE(
      GetMarketTagStyle(50, key->GetField(FIELD_MARKET_STATE), &label, &fore, &back, &m_colors));
  CDuelAlertMgr mgr;
  CClientDC screen(m_chart);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 640, 400));
  CBitmap* old = dc.SelectObject(&bitmap);
  m_chart->DrawAll(&dc);
  const CRect tag = m_chart->GetTagRect(CDuelChartData::kPrimary);
  ASSERT_FALSE(tag.IsRectEmpty());
  EXPECT_TRUE(m_chart->GetTagRect(CDuelChartData::kCompare).IsRectEmpty());
  EXPECT_EQ(dc.GetPixel(tag.left, tag.top), fore) << "the frame in the text colour";
  int backs = 0, inside = 0;
  for (int y = tag.top + 1; y < tag.bottom - 1; ++y)
    for (int x = tag.left + 1; x < tag.right - 1; ++x, ++inside) backs += dc.GetPixel(x, y) == back;
  EXPECT_GT(backs, inside / 5) << "the box filled with the back colour around its label";
  EXPECT_GT(m_chart->GetAlert(CDuelChartData::kPrimary).rcMark.left, tag.right)
      << "the title starts after the tag";
  dc.SelectObject(old);

  EXPECT_EQ(m_chart->TipHitTest(tag.CenterPoint()), 2);
  std::string text;
  GetMarketTagText(50, key->GetField(FIELD_MARKET_STATE), &text);
  EXPECT_EQ(m_chart->TipText(2), text);

  const std::vector<CPoint> line = m_chart->GetData().LinePoints(
      CDuelChartData::kPrimary, m_chart->GetPlotRect(), m_chart->IsLogScale());
  ASSERT_GT(line.size(), 2u);
  const CPoint on = line[line.size() / 2];
  const int id = m_chart->TipHitTest(on);
  EXPECT_EQ(id, 0) << "the primary line wins where both lie";
  std::string name;
  key->GetName(name);
  EXPECT_EQ(m_chart->TipText(0), name);
  EXPECT_EQ(m_chart->TipHitTest(CPoint(m_chart->GetPlotRect().left - 1, on.y)), -1);
}

TEST(DuelChartLineBandTest, APointWithinTwoPixelsOfTheLine) {
  const std::vector<CPoint> line{{0, 10}, {10, 20}, {10, 40}, {20, 40}};
  struct Case {
    CPoint point;
    bool in;
  } cases[] = {{{5, 15}, true},   {{5, 17}, true},   {{5, 18}, false}, {{5, 12}, false},
               {{10, 30}, true},  {{11, 30}, false}, {{15, 42}, true}, {{15, 43}, false},
               {{21, 40}, false}, {{-1, 10}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(CDuelChartWnd::InLineBand(line, c.point), c.in) << c.point.x << "," << c.point.y;
  EXPECT_FALSE(CDuelChartWnd::InLineBand({}, CPoint(0, 0)));
}

// With ShowHighLowPrice the highest and lowest closes in view are labelled in their line's
// colour inside the plot, the compare's left out where they meet the primary's.
TEST_F(DuelChartWndTest, HighLowLabelsByTheSetting) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  auto labels = [&](int slot) {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
    m_chart->DrawAll(&dc);
    std::vector<CRect> out;
    for (const win::DrawRecord& r : rec.Records())
      if (r.op == "DrawText" && r.colour == m_colors.GetColor(slot) &&
          m_chart->GetPlotRect().PtInRect(r.rc.TopLeft()))
        out.push_back(r.rc);
    return out;
  };
  Data()->SetShowHighLowPrice(0);
  EXPECT_TRUE(labels(222).empty());
  EXPECT_TRUE(m_chart->GetHighLowRect(0, 0).IsRectEmpty());
  Data()->SetShowHighLowPrice(1);
  const std::vector<CRect> primary = labels(222);
  ASSERT_EQ(primary.size(), 2u);
  const CRect high = m_chart->GetHighLowRect(0, 0), low = m_chart->GetHighLowRect(0, 1);
  EXPECT_EQ(primary[0], high);
  EXPECT_EQ(primary[1], low);
  CRect inPlot;
  EXPECT_TRUE(inPlot.IntersectRect(&high, &m_chart->GetPlotRect()) && inPlot == high);
  EXPECT_LT(high.top, low.top) << "the high above the low";
  const std::vector<CRect> compare = labels(221);
  int shown = 0;
  for (int k = 0; k < 2; ++k) {
    const CRect rc = m_chart->GetHighLowRect(1, k);
    if (rc.IsRectEmpty()) continue;
    ++shown;
    CRect meet;
    EXPECT_FALSE(meet.IntersectRect(&rc, &high) || meet.IntersectRect(&rc, &low)) << k;
  }
  EXPECT_EQ(static_cast<int>(compare.size()), shown) << "one text a shown label";
}

}  // namespace

namespace {

// The newest primary bar stands three empty slots before the plot's right end, and a series
// shorter than the plot keeps them too: the view shrinks to the bars and the margin.
TEST_F(DuelChartWndTest, ThreeEmptySlotsRightOfTheNewestBar) {
  ASSERT_NO_FATAL_FAILURE(MakePlainDuelChart());
  CDuelChartData& data = m_chart->GetData();
  const size_t bars = data.GetBars(CDuelChartData::kPrimary).size();
  ASSERT_EQ(bars, 31u);
  EXPECT_EQ(m_chart->GetRightMargin(), 3);
  EXPECT_EQ(m_chart->GetVisibleCount(), 34);
  ASSERT_EQ(data.GetDateAxis().size(), 34u);
  EXPECT_EQ(data.GetLastSlot(), 33);
  EXPECT_EQ(data.GetDateAxis()[33], data.GetDateAxis()[30]);
  const CRect plot = m_chart->GetPlotRect();
  const std::vector<CPoint> line = data.LinePoints(CDuelChartData::kPrimary, plot, false);
  ASSERT_EQ(line.size(), bars);
  EXPECT_EQ(line.back().x, data.SlotToX(plot, 30));
  const int slot = plot.Width() / 34;
  EXPECT_GE(plot.right - line.back().x, 3 * slot);
  EXPECT_EQ(m_pane->Scroll().nMax, 33);
  EXPECT_EQ(m_pane->Scroll().nPage, 34u);
  // The next day's bar: the margin stays behind it.
  m_plain->SetEndDate(20260401);
  m_plain->SetTradingDate(20260401);
  ASSERT_TRUE(m_chart->UpdateNewestBars());
  EXPECT_EQ(data.GetDateAxis().size(), 35u);
  EXPECT_EQ(data.GetDateAxis()[34], data.GetDateAxis()[31]);
  EXPECT_EQ(data.GetLastSlot(), 34);
}

// The compare key follows its trades, so their notices reach the chart.
TEST_F(DuelChartWndTest, TheCompareKeyFollowsItsTrades) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  CStockKey* compare = m_chart->GetSecondStockKey();
  ASSERT_NE(compare, nullptr);
  EXPECT_GT(compare->GetTickCurrentIndex(TICK_TRADES), 0);
}

// Which engine notices reload the chart (a reload resets the zoom), which move its newest bars,
// and which it leaves alone.
TEST_F(DuelChartWndTest, NoticesReloadUpdateOrPass) {
  ASSERT_NO_FATAL_FAILURE(MakePlainDuelChart());
  struct Case {
    int type;
    const char* symbol;
    int accepted;
    bool reloads, updates;
  } cases[] = {
      {MVS_ExchChange, "", 1, true, false},
      {MVS_ExchChange, "", 0, false, false},
      {MVS_ExchSymbolChage, "", 1, true, false},
      {MVS_Sunrise, kSymbol, 1, true, false},
      {MVS_Sunrise, "2317.TW", 1, false, false},
      {MVS_HistDataChange, "", 1, true, false},
      {MVS_SymbolChange, kSymbol, 1, false, true},
      {MVS_SymbolTick, kSymbol, 1, false, true},
      {MVS_SymbolTick, "2454.TW", 1, false, false},
      {MVS_SymbolTickListChange, kSymbol, 1, false, false},
      {MVS_TADataChange, kSymbol, 1, false, false},
  };
  CDuelChartData& data = m_chart->GetData();
  int32_t price = 10360;
  for (const Case& c : cases) {
    ASSERT_TRUE(m_chart->ReloadChart());
    Data()->ZoomIn();
    const int zoomed = Data()->GetZoomIndex();
    ASSERT_NE(zoomed, 3);
    price += 10;
    m_plain->SetField(FIELD_LAST_PRICE, price);
    char record[MV_NOTIFY_DATA_SIZE] = {};
    std::strncpy(record, c.symbol, sizeof record - 1);
    m_chart->OnDataNotify(c.type, record, c.accepted);
    EXPECT_EQ(Data()->GetZoomIndex() == 3, c.reloads) << c.type << " " << c.symbol;
    const int32_t close = data.GetBars(CDuelChartData::kPrimary).back().nClose;
    EXPECT_EQ(close == price, c.reloads || c.updates) << c.type << " " << c.symbol;
  }
  // A reload notice while the chart is hidden waits until it is shown.
  Data()->ZoomIn();
  m_chart->ShowWindow(SW_HIDE);
  char none[MV_NOTIFY_DATA_SIZE] = {};
  m_chart->OnDataNotify(MVS_ExchChange, none, 1);
  EXPECT_NE(Data()->GetZoomIndex(), 3);
  m_plain->SetField(FIELD_LAST_PRICE, price + 10);
  EXPECT_NE(data.GetBars(CDuelChartData::kPrimary).back().nClose, price + 10);
  m_chart->ShowWindow(SW_SHOW);
  EXPECT_EQ(data.GetBars(CDuelChartData::kPrimary).back().nClose, price + 10);
}

// The names the titles show, and the mouse finds, are the display names: "name(code)" while
// the settings show symbol ids.
// The hub's names of the symbols, as the chart models ask for them.
class CDuelNames : public ITAServices {
 public:
  BOOL LookUpSymbolGetInt(int, const std::string&, const std::string&, int&) override {
    return FALSE;
  }
  void GetSymbolDisplayName(std::string& out, const std::string& symbolId, bool bWithId) override {
    const std::string code = symbolId.substr(0, symbolId.find('.'));
    out = symbolId == "2317.TW" ? (bWithId ? "Hon Hai(" + code + ")" : "Hon Hai") : symbolId;
  }
  bool IsShowTSEKData() override { return false; }
  bool IsFrameDispModeTwo() override { return false; }
  BOOL GetSymbolColor(const std::string&, const IColorScheme*, COLORREF&) override { return FALSE; }
};

TEST_F(DuelChartWndTest, NamesAreMeasuredAsDisplayed) {
  CDuelNames names;
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  m_chart->GetModel(CDuelChartData::kCompare).SetServices(&names);
  CFontRef* large = Data()->GetLargerFont(0);
  ASSERT_NE(large, nullptr);
  CClientDC dc(m_chart);
  for (int show : {1, 0}) {
    Data()->SetShowSymbolID(show);
    m_chart->ReloadChart();
    const std::string name = m_chart->DisplayName(CDuelChartData::kCompare);
    EXPECT_EQ(name, show == 1 ? "Hon Hai(2317)" : "Hon Hai");
    CSize size;
    large->GetTextExtent(size, &dc, name);
    const CRect rc = m_chart->GetNameRect(CDuelChartData::kCompare);
    EXPECT_EQ(rc.Width(), size.cx) << name;
    // The compare button follows the name as shown.
    CRect button;
    m_chart->GetCompareButton().GetWindowRect(&button);
    m_chart->ScreenToClient(&button);
    EXPECT_EQ(button.left, rc.right + 2) << name;
  }
  m_chart->GetModel(CDuelChartData::kCompare).SetServices(nullptr);
}

// The price labels stand on whole steps of the price and the scale reaches past them; the
// compare's labels stand at the heights of the primary's.
TEST_F(DuelChartWndTest, PriceLabelsOnWholeSteps) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
  m_chart->DrawAll(&dc);
  std::vector<long long> right;
  std::set<int> rightTops, leftTops;
  for (const win::DrawRecord& r : rec.Records()) {
    if (r.op != "DrawText") continue;
    if (m_chart->GetRightAxisRect().PtInRect(r.rc.CenterPoint())) {
      right.push_back(std::llround(std::stod(r.text) * 100));
      rightTops.insert(r.rc.top);
    } else if (m_chart->GetLeftAxisRect().PtInRect(r.rc.CenterPoint())) {
      EXPECT_EQ(r.colour, m_colors.GetColor(221)) << r.text;
      leftTops.insert(r.rc.top);
    }
  }
  ASSERT_GE(right.size(), 3u);
  const long long step = right[0] - right[1];
  ASSERT_GT(step, 0);
  for (size_t i = 0; i + 1 < right.size(); ++i) EXPECT_EQ(right[i] - right[i + 1], step);
  for (long long v : right) EXPECT_EQ(v % step, 0) << v;
  const CDuelChartData& data = m_chart->GetData();
  EXPECT_GT(data.GetTop(0), right.front() * 1.0);
  EXPECT_LT(data.GetBottom(0), right.back() * 1.0);
  ASSERT_FALSE(leftTops.empty());
  for (int top : leftTops) EXPECT_TRUE(rightTops.count(top)) << top;
}

// The pane's scroll bar codes: the arrows and the bar's ends by a slot, the page parts by a view
// less one slot, the thumb to its place; the end of a scroll moves nothing.
TEST_F(DuelChartWndTest, ScrollBarCodesMoveTheView) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  CDuelChartData& data = m_chart->GetData();
  const int visible = m_chart->GetVisibleCount();
  const int size = static_cast<int>(data.GetDateAxis().size());
  ASSERT_GT(size, 3 * visible) << "needs room both ways";
  const int middle = size / 2 - visible / 2;
  struct Case {
    int code, pos, moved;
  } cases[] = {{SB_LINELEFT, 0, -1},
               {SB_LINERIGHT, 0, 1},
               {SB_PAGELEFT, 0, 1 - visible},
               {SB_PAGERIGHT, 0, visible - 1},
               {SB_THUMBTRACK, middle - 7, -7},
               {SB_THUMBPOSITION, middle + 9, 9},
               {SB_LEFT, 0, -1},
               {SB_RIGHT, 0, 1},
               {SB_ENDSCROLL, 0, 0}};
  for (const Case& c : cases) {
    m_chart->ScrollBars(middle - data.GetFirstSlot());
    ASSERT_EQ(data.GetFirstSlot(), middle);
    m_chart->OnHScroll(c.code, c.pos, nullptr);
    EXPECT_EQ(data.GetFirstSlot() - middle, c.moved) << c.code;
    EXPECT_EQ(static_cast<int>(m_pane->Scroll().nPos), data.GetFirstSlot()) << c.code;
  }
}

// Zooming in or out keeps the newest shown slot where the user scrolled to; the reset loads the
// chart again at its newest bar.
TEST_F(DuelChartWndTest, ZoomKeepsTheViewsPlace) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  CDuelChartData& data = m_chart->GetData();
  m_chart->ScrollBars(-12);
  const int last = data.GetLastSlot();
  const int visible = m_chart->GetVisibleCount();
  ASSERT_EQ(m_chart->OnZoom(8553), 1);
  EXPECT_LT(m_chart->GetVisibleCount(), visible);
  EXPECT_EQ(data.GetLastSlot(), last);
  ASSERT_EQ(m_chart->OnZoom(8552), 1);
  EXPECT_EQ(m_chart->GetVisibleCount(), visible);
  EXPECT_EQ(data.GetLastSlot(), last);
  EXPECT_EQ(m_chart->OnZoom(8554), 1) << "the reset reloads even at the default zoom";
  EXPECT_EQ(data.GetLastSlot(), static_cast<int>(data.GetDateAxis().size()) - 1);
  while (Data()->ZoomIn()) {
  }
  EXPECT_EQ(m_chart->OnZoom(8553), 0) << "no further zoom";
}

// Only the space is the chart's among typed characters; a release over the plot repaints it;
// printing adds the buttons at their places.
TEST_F(DuelChartWndTest, CharactersReleaseAndPrinting) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  struct Case {
    UINT message;
    WPARAM key;
    bool taken;
  } keys[] = {{WM_CHAR, ' ', true}, {WM_CHAR, '2', false}, {WM_KEYDOWN, ' ', false}};
  for (const Case& c : keys) {
    MSG msg{};
    msg.message = c.message;
    msg.wParam = c.key;
    EXPECT_EQ(m_chart->IsPassThroughKey(&msg), c.taken) << c.message << " " << c.key;
  }
  const CRect plot = m_chart->GetPlotRect();
  m_chart->ValidateRect(nullptr);
  m_chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(plot.CenterPoint().x, plot.CenterPoint().y));
  CRect update;
  ASSERT_TRUE(m_chart->GetUpdateRect(&update));
  EXPECT_TRUE(update.PtInRect(plot.CenterPoint()));
  EXPECT_EQ(m_chart->GetCompareButton().GetStyle(), 1);
  // The button's tip: its text up to the first full stop.
  std::string tip;
  ASSERT_NE(m_chart->GetTip(), nullptr);
  m_chart->GetTip()->GetText(tip, &m_chart->GetCompareButton());
  EXPECT_EQ(tip, "比較商品");

  auto drawn = [&](bool print) {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
    if (print)
      m_chart->PrintChart(&dc, 1);
    else
      m_chart->DrawAll(&dc);
    return rec.Records().size();
  };
  EXPECT_GT(drawn(true), drawn(false));
}

// The frequency buttons: the current frequency's is pressed after every load, none for a
// frequency outside the eight; a strip too narrow for a button hides it and those after it. The
// grid's vertical lines stand at the time axis's labels.
TEST_F(DuelChartWndTest, FrequencyButtonsAndVerticalGrid) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  auto checked = [&] {
    std::vector<int> on;
    for (int i = 0; i < CDuelChartWnd::kFreqButtonCount; ++i) {
      auto* button = static_cast<CQOIconButton*>(
          m_chart->GetDlgItem(static_cast<int>(CDuelChartWnd::kFirstFreqButtonId) + i));
      if (button && button->GetCheck()) on.push_back(i);
    }
    return on;
  };
  EXPECT_EQ(checked(), std::vector<int>{3}) << "the day's button";
  Data()->SetFreq(5);
  m_chart->ReloadChart();
  EXPECT_TRUE(checked().empty());
  Data()->SetFreq(8);
  m_chart->ReloadChart();

  m_chart->MoveWindow(0, 0, 120, 400, TRUE);
  CDC none;
  win::CDrawRecorder rec;
  ASSERT_TRUE(none.CreateRecordingDC(&rec, 120, 400));
  m_chart->DrawAll(&none);
  const CRect plot = m_chart->GetPlotRect();
  for (int i = 0; i < CDuelChartWnd::kFreqButtonCount; ++i) {
    CWnd* button = m_chart->GetDlgItem(static_cast<int>(CDuelChartWnd::kFirstFreqButtonId) + i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->IsWindowVisible() != FALSE, plot.right >= plot.left + 18 + 16 * i) << i;
  }

  m_chart->MoveWindow(0, 0, 640, 400, TRUE);
  Data()->SetShowGrid(1);
  int vertical = 0;
  win::CDrawRecorder grid;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&grid, 640, 400));
  m_chart->DrawAll(&dc);
  for (const win::DrawRecord& r : grid.Records())
    if (r.op == "LineTo" && r.colour == m_colors.GetColor(73) && r.pts.size() >= 2 &&
        r.pts.front().x == r.pts.back().x)
      ++vertical;
  EXPECT_GT(vertical, 0);
}

// The compare line's frequency and close stand right of the compare button, which follows the
// compare symbol's name.
TEST_F(DuelChartWndTest, TheCompareTitleMakesRoomForTheButton) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
  m_chart->DrawAll(&dc);
  CRect button;
  m_chart->GetCompareButton().GetWindowRect(&button);
  m_chart->ScreenToClient(&button);
  ASSERT_TRUE(m_chart->GetCompareButton().IsWindowVisible());
  const CRect line = m_chart->GetCompareTitleRect();
  const std::string name = m_chart->DisplayName(CDuelChartData::kCompare);
  int texts = 0;
  for (const win::DrawRecord& r : rec.Records()) {
    if (r.op != "DrawText" || r.colour != m_colors.GetColor(221) ||
        !line.PtInRect(r.rc.CenterPoint()))
      continue;
    ++texts;
    if (r.text != name) EXPECT_GE(r.rc.left, button.right) << r.text;
  }
  EXPECT_EQ(texts, 2);
}

}  // namespace
