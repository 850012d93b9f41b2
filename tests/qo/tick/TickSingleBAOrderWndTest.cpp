// The single-price order list of the tick pane: records of tick list 32 in position order, the
// run numbers of repeated times, growth notices, the centred table and which symbols have it.
#include "qo/tick/TickSingleBAOrderWnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::ChildWndFixture;
using Sba = CTickSingleBAOrderWnd;

TEST(TickSingleBAOrderRules, RowKeysFollowThePositions) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> pairs;  // (position, record)
    std::vector<int> keys;
  } cases[] = {
      {"every position 0: record order", {{0, 0}, {0, 1}, {0, 2}}, {-1, -2, -3}},
      // The last position first into a list that starts empty: 2 is beyond it (appended), 1 goes
      // after that, 0 before both.
      {"by position", {{2, 0}, {0, 1}, {1, 2}}, {-2, -1, -3}},
      {"a position beyond the list is appended", {{0, 0}, {9, 1}}, {-1, -2}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Sba::OrderRowKeys(c.pairs), c.keys) << c.name;
}

TEST(TickSingleBAOrderRules, RunsOfRepeatedTimes) {
  const std::vector<int> rows = {-1, -2, -3, -4, -5, -6, -7};
  const std::vector<std::string> times = {"09:00:00", "09:00:00", "09:00:00", "--",
                                          "09:00:00", "09:00:05", "09:00:05"};
  const std::map<int, int> runs = Sba::SameTimeRuns(rows, times);
  // "--" neither breaks nor extends the run around it.
  const std::map<int, int> expected = {{-2, 2}, {-3, 3}, {-5, 4}, {-7, 2}};
  EXPECT_EQ(runs, expected);
}

TEST(TickSingleBAOrderRules, AppendRangeOfAGrowthNotice) {
  struct Case {
    const char* name;
    int r, s, c, n;
    std::pair<int, int> range;  // (first, last); last < first: nothing
  } cases[] = {
      {"count -1 is one record", 0, 0, -1, 1, {0, 0}},
      {"the newest record too", 2, 2, 3, 5, {2, 4}},
      {"records held already", 5, 2, 3, 5, {0, -1}},
      {"records the key lacks", 2, 2, 9, 4, {2, 3}},
      {"a negative count", 0, 0, -2, 3, {0, -1}},
      {"after a gap: every record not held", 1, 3, 1, 4, {1, 3}},
  };
  for (const Case& c : cases) {
    const auto got = Sba::AppendRange(c.r, c.s, c.c, c.n);
    if (c.range.second < c.range.first)
      EXPECT_LT(got.second, got.first) << c.name;
    else
      EXPECT_EQ(got, c.range) << c.name;
  }
}

class TickSingleBAOrderWndTest : public ChildWndFixture<Sba> {
 protected:
  // n records from 09:00:00, three at each time, price 5000 + i (record 1 without a price).
  void SetRecords(int n) {
    Key()->SetExchID(8);
    Key()->SetField(6, 5000);
    std::vector<int32_t> values;
    for (int i = 0; i < n; ++i)
      values.insert(values.end(), {32400 + 5 * (i / 3), i == 1 ? 0 : 5000 + i, 10 + i, 0});
    Key()->SetTickList(Sba::kOrderList, {47, 48, 51, 198}, values);
  }
  void Create(int cx, int cy) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->OnActivate(TRUE);
  }
  // The texts drawn in the time column, top row first.
  std::vector<std::string> TimeColumn(const std::vector<win::DrawRecord>& recs) {
    std::vector<std::string> out;
    int x = -1;
    for (const auto& r : recs) {
      if (r.op != "DrawText" || (r.flags & DT_CALCRECT) || r.rc.top <= m_wnd->GetHeaderHeight())
        continue;
      if (x == -1) x = r.rc.left;
      if (r.rc.left == x) out.push_back(r.text);
    }
    return out;
  }
};

TEST_F(TickSingleBAOrderWndTest, RowsShowTheTimeOnceAndRunNumbersBelow) {
  SetRecords(6);
  Create(300, 240);
  ASSERT_TRUE(m_wnd->IsActive());
  ASSERT_EQ(m_wnd->GetRows().size(), 6u);
  const auto recs = Paint();
  EXPECT_NE(FindText(recs, win::LoadStringText(62630)), nullptr);
  const std::vector<std::string> times = TimeColumn(recs);
  const std::vector<std::string> expected = {"09:00:00", "2", "3", "09:00:05", "2", "3"};
  EXPECT_EQ(times, expected);
  // The record without a price shows "--"; the others their price.
  EXPECT_NE(FindText(recs, "--"), nullptr);
  EXPECT_NE(FindText(recs, "50.02"), nullptr);
}

TEST_F(TickSingleBAOrderWndTest, TheFirstVisibleRowOfARunNamesItsTime) {
  SetRecords(30);
  Create(300, 90);
  ASSERT_TRUE(m_wnd->HasScrollState());
  // The view follows the end; two lines up its top row is the second of a run.
  const int end = m_wnd->GetScrollState().nPos;
  ASSERT_GT(end, 3);
  const int top = end - (end % 3 == 1 ? 3 : end % 3 == 2 ? 1 : 2);
  while (m_wnd->GetScrollState().nPos > top)
    m_wnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
  ASSERT_EQ(m_wnd->GetScrollState().nPos % 3, 1);
  const std::vector<std::string> times = TimeColumn(Paint());
  ASSERT_GE(times.size(), 2u);
  EXPECT_NE(times[0].find(':'), std::string::npos) << times[0];  // shown first: its time
  EXPECT_EQ(times[1], "3");
}

TEST_F(TickSingleBAOrderWndTest, GrowthNoticesAppendTheirRecords) {
  SetRecords(3);
  Create(300, 240);
  ASSERT_EQ(m_wnd->GetRows().size(), 3u);
  // Two more records arrive; a notice of count -1 names one record.
  SetRecords(5);
  NotifyTickListChange change{};
  std::strcpy(change.szID, "2330.TW");
  change.nTickIndex = Sba::kOrderList;
  change.nStart = 3;
  change.nCount = -1;
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &change, TRUE);
  EXPECT_EQ(m_wnd->GetRows().size(), 4u);
  change.nStart = 4;
  change.nCount = 1;
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &change, FALSE);  // not the pane's symbol
  EXPECT_EQ(m_wnd->GetRows().size(), 4u);
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &change, TRUE);
  EXPECT_EQ(m_wnd->GetRows().size(), 5u);
  EXPECT_EQ(m_wnd->GetSameTimeRuns().count(-5), 1u);
  change.nTickIndex = 1;  // another list
  change.nStart = 5;
  SetRecords(6);
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &change, TRUE);
  EXPECT_EQ(m_wnd->GetRows().size(), 5u);
  // An exchange notice builds the rows anew from what the key holds.
  m_wnd->OnMVDataNotify(MVS_ExchChange, &change, TRUE);
  EXPECT_EQ(m_wnd->GetRows().size(), 6u);
}

TEST_F(TickSingleBAOrderWndTest, ANarrowTableStandsInTheMiddleAWideOneAtTheLeft) {
  SetRecords(3);
  Create(400, 200);
  auto leftOfTable = [&]() -> long {
    const auto recs = Paint();
    const std::vector<std::string> times = TimeColumn(recs);
    for (const auto& r : recs)
      if (r.op == "DrawText" && !times.empty() && r.text == times[0]) return r.rc.left;
    return -1L;
  };
  const long wide = leftOfTable();
  CRect rows;
  m_wnd->GetRowsRect(&rows, nullptr, FALSE);
  EXPECT_GT(wide, rows.left + 20);
  m_wnd->MoveWindow(0, 0, 60, 200);
  m_wnd->OnSymbolChanged();
  m_wnd->GetRowsRect(&rows, nullptr, FALSE);
  EXPECT_EQ(leftOfTable(), rows.left);
}

TEST_F(TickSingleBAOrderWndTest, OnlyGrantedExchangesEightAndNineHaveTheList) {
  Sba wnd;
  wnd.SetParentPane(&m_pane);
  Key()->SetExchID(1);
  EXPECT_FALSE(wnd.IsAvailable());
  EXPECT_FALSE(wnd.CanRotate()) << "the pane does not put it in its slot";
  // Without a login that grants exchange 8 the list is not offered either.
  Key()->SetExchID(8);
  EXPECT_FALSE(wnd.IsAvailable());
  EXPECT_FALSE(wnd.CanRotate());
  m_pane.m_bHasKey = false;
  EXPECT_TRUE(wnd.IsAvailable());
  EXPECT_TRUE(wnd.CanRotate());
  m_pane.m_bHasKey = true;
  EXPECT_NE(CRuntimeClass::FromName("CTickSingleBAOrderWnd"), nullptr);
}

}  // namespace
