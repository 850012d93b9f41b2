#include <gtest/gtest.h>

#include <climits>

#include "QuotePaneDataFixture.h"
#include "qo/quotelist/QuoteCueRules.h"

namespace {

using namespace qldata;
using quotecue::CueMap;

constexpr int32_t kNone = INT32_MIN;

TEST(QuoteCueRulesTest, ColourRuleByFieldAndPrices) {
  struct Case {
    int field;
    int32_t last;
    int32_t open;
    int colour;
    bool active;
  };
  const Case cases[] = {
      {2, 105, 100, 28, true},    {1, 95, 100, 29, true},     {2, 100, 100, 20, false},
      {2, kNone, 100, 20, false}, {1, 100, kNone, 20, false}, {48, kNone, kNone, 35, true},
      {51, 1, 2, 34, true},       {7, 105, 100, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.last << " " << c.open);
    bool active = !c.active;
    EXPECT_EQ(quotecue::QuoteCueColour(c.field, c.last, c.open, &active), c.colour);
    EXPECT_EQ(active, c.active);
  }
  // The message colour: by the matched record's direction, no match counting as 2.
  const std::pair<std::pair<bool, int>, int> messages[] = {
      {{false, 0}, 27}, {{true, 0}, 28}, {{true, 1}, 29}, {{true, 2}, 27}, {{true, 7}, 20}};
  for (const auto& [in, colour] : messages) {
    bool active = false;
    EXPECT_EQ(quotecue::MessageCueColour(in.first, in.second, &active), colour);
    EXPECT_TRUE(active);
  }
}

TEST(QuoteCueRulesTest, ACueShowsTwoWholeSecondsAndIsResetOnTheFirstPassAfter) {
  const time_t t = 5000;
  CueMap cues;
  const std::pair<int, int> a{3, 2};
  const std::pair<int, int> b{7, 2};
  cues[a] = quotecue::MakeCue(28, true, t);
  cues[b] = quotecue::MakeCue(29, true, t + 10);
  EXPECT_TRUE(quotecue::ExpireCues(cues, t + 2, true).empty());
  EXPECT_EQ(cues[a].colour, 28);
  // Without the apply flag the pass only looks.
  EXPECT_TRUE(quotecue::ExpireCues(cues, t + 3, false).empty());
  EXPECT_EQ(cues[a].colour, 28);
  EXPECT_EQ(quotecue::ExpireCues(cues, t + 3, true), std::vector<int>{3});
  EXPECT_EQ(cues[a].colour, 20);
  EXPECT_EQ(cues[a].active, 0);
  EXPECT_EQ(cues[b].colour, 29);
  // Expired cues stay and are reported again on every later pass.
  EXPECT_EQ(quotecue::ExpireCues(cues, t + 20, true), (std::vector<int>{3, 7}));
  EXPECT_EQ(cues.size(), 2u);
}

TEST(QuoteCueRulesTest, KBarValuesReportOnlyNewOrChangedRows) {
  std::map<int, CKBarValues> map;
  EXPECT_TRUE(quotecue::StoreKBarValues(map, 4, {10, 12, 9, 11}));
  EXPECT_FALSE(quotecue::StoreKBarValues(map, 4, {10, 12, 9, 11}));
  EXPECT_TRUE(quotecue::StoreKBarValues(map, 4, {10, 13, 9, 13}));
  EXPECT_EQ(map[4].high, 13);
}

TEST(QuoteCueRulesTest, AMessageExpiresInTheMinuteAfterItWasTaken) {
  // Record times are the moment taken plus one second; seconds since any midnight.
  auto at = [](int h, int m, int s) {
    return static_cast<time_t>(1'700'006'400 + h * 3600 + m * 60 + s);
  };
  struct Case {
    time_t record;
    time_t now;
    bool expired;
  };
  const Case cases[] = {
      {at(10, 59, 31), at(10, 59, 59), false}, {at(10, 59, 31), at(11, 0, 0), false},
      {at(10, 59, 31), at(11, 0, 1), true},    {at(23, 59, 31), at(24, 0, 1), true},
      {at(9, 0, 59), at(9, 1, 0), false},      {at(9, 0, 59), at(9, 1, 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now - c.record);
    EXPECT_EQ(quotecue::IsMessageExpired(c.record, c.now), c.expired);
  }
}

// A notice of a visible row cues the row by its settings; the timer's pass resets the cue and
// keeps it.
TEST_F(QuotePaneDataTest, ANoticeCuesItsRowAndThePassExpiresTheCue) {
  Title("U_CUE", "1,2,48,7");
  struct Case {
    int bk;
    int signal;
    bool bkCue;
    bool signalCue;
  };
  for (const Case& c : {Case{1, 0, true, false}, Case{0, 1, false, true}, Case{1, 1, true, true}}) {
    SCOPED_TRACE(c.bk * 10 + c.signal);
    Create(
        10,
        [&](CQuoteModeData& s) {
          s.SetTitleListID("U_CUE");
          s.SetBkCue(c.bk);
          s.SetSignalCue(c.signal);
        },
        [](CDataTestPane& p) {
          p.Key(Id(2)).SetField(48, 105);
          p.Key(Id(2)).SetField(7, 100);
        });
    const time_t t = m_pane->now;
    const auto notice = QuoteNotice(Id(2), 48, 105);
    Notify(MVS_SymbolChange, notice.data());
    const auto& bk = m_pane->GetBkCueMap();
    const auto& signal = m_pane->GetSignalCueMap();
    ASSERT_EQ(bk.count({2, 2}), c.bkCue ? 1u : 0u);
    ASSERT_EQ(signal.count({2, 48}), c.signalCue ? 1u : 0u);
    if (c.bkCue) {
      EXPECT_EQ(bk.at({2, 2}).colour, 28);
      EXPECT_EQ(bk.at({2, 2}).expiry, t + 1);
    }
    if (c.signalCue) EXPECT_EQ(signal.at({2, 48}).colour, 35);
    // Still shown two seconds on; reset at the first pass from the third second.
    m_pane->now = t + 2;
    m_pane->ExpireBkCues(true);
    m_pane->ExpireSignalCues(true);
    if (c.bkCue) EXPECT_EQ(bk.at({2, 2}).colour, 28);
    m_pane->now = t + 3;
    m_pane->ExpireBkCues(true);
    m_pane->ExpireSignalCues(true);
    if (c.bkCue) EXPECT_EQ(bk.at({2, 2}).colour, 20);
    if (c.signalCue) EXPECT_EQ(signal.at({2, 48}).colour, 20);
    EXPECT_EQ(bk.size() + signal.size(), (c.bkCue ? 1u : 0u) + (c.signalCue ? 1u : 0u));
  }
}

TEST_F(QuotePaneDataTest, ColumnsOfAFieldAndRepaintsOfOneField) {
  Title("U_COLS", "1,2,48,7,48");
  Create(5, [](CQuoteModeData& s) { s.SetTitleListID("U_COLS"); });
  std::vector<int> columns;
  m_pane->GetColumnsOfField(48, columns);
  EXPECT_EQ(columns, (std::vector<int>{2, 4}));
  // The message column lies after the title's columns, whether or not it is shown.
  columns.clear();
  m_pane->GetColumnsOfField(CQuotePaneWnd::kMessageField, columns);
  EXPECT_EQ(columns, std::vector<int>{5});
  CQuoteListGridWnd* grid = m_pane->GetGrid(0);
  ASSERT_NE(grid, nullptr);
  grid->UpdateWindow();
  ASSERT_FALSE(grid->HasPendingCells());
  m_pane->RedrawFieldCells(m_pane->GetGridCount(), 0, 48);
  EXPECT_FALSE(grid->HasPendingCells());
  m_pane->RedrawFieldCells(0, 1, 48);
  EXPECT_TRUE(grid->HasPendingCells());
}

// The pane's timers 5 and 6 run the passes; timer 7 expires the messages.
TEST_F(QuotePaneDataTest, ThePanesCueTimersAgeTheCues) {
  Create(
      3,
      [](CQuoteModeData& s) {
        s.SetBkCue(1);
        s.SetSignalCue(1);
      },
      [](CDataTestPane& p) {
        p.Key(Id(1)).SetField(48, 90);
        p.Key(Id(1)).SetField(7, 100);
      });
  const auto notice = QuoteNotice(Id(1), 48, 90);
  Notify(MVS_SymbolChange, notice.data());
  ASSERT_EQ(m_pane->GetBkCueMap().at({1, 2}).colour, 29);
  m_pane->now += 3;
  m_pane->SendMessage(WM_TIMER, CQuotePaneWnd::kBkCueTimer, 0);
  EXPECT_EQ(m_pane->GetBkCueMap().at({1, 2}).colour, 20);
  EXPECT_EQ(m_pane->GetSignalCueMap().at({1, 48}).colour, 35);
  m_pane->SendMessage(WM_TIMER, CQuotePaneWnd::kSignalCueTimer, 0);
  EXPECT_EQ(m_pane->GetSignalCueMap().at({1, 48}).colour, 20);
}

// Refreshing the visible rows cues every one of them at once and takes the alert lists' news.
TEST_F(QuotePaneDataTest, RefreshingTheVisibleRowsCuesThemAllAndTakesTheMessages) {
  Create(
      4,
      [](CQuoteModeData& s) {
        s.SetBkCue(1);
        s.SetShowMessageField(1);
        s.SetAlertConditions({AlertCondition{1, 0, 1, {}, -1}});
      },
      [](CDataTestPane& p) {
        for (int i = 0; i < 4; ++i) {
          p.Key(Id(i)).SetField(48, 100 + i);
          p.Key(Id(i)).SetField(7, 101);
        }
        p.Key("AL000134.TW").SetName("Alert");
        p.alertTicks["AL000134.TW"][25] = {{50, "50", Id(3)}};
      });
  m_pane->SubscribeVisibleRows(0, TRUE);
  const auto& cues = m_pane->GetBkCueMap();
  ASSERT_EQ(cues.size(), 4u);
  // Below, at and above the open.
  EXPECT_EQ(cues.at({0, 2}).colour, 29);
  EXPECT_EQ(cues.at({1, 2}).colour, 20);
  EXPECT_EQ(cues.at({1, 2}).active, 0);
  EXPECT_EQ(cues.at({3, 2}).colour, 28);
  ASSERT_EQ(m_pane->GetMessageMap().size(), 1u);
  EXPECT_EQ(m_pane->GetMessageMap().begin()->first, Id(3));
}

}  // namespace
