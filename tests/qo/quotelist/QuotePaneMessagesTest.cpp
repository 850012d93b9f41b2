#include <gtest/gtest.h>

#include <climits>

#include "QuotePaneDataFixture.h"
#include "qo/quotelist/QuoteAlertRules.h"
#include "MVSim/AlertFeed.h"
#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"
#include "win/Module.h"

namespace {

using namespace qldata;
using quotealert::AlertTick;

TEST(QuoteAlertRulesTest, TheMarketOfAnAlertListIdComesFromItsSuffix) {
  struct Case {
    const char* id;
    int market;
    std::vector<int> lists;
    int conditionMarket;
    int factor;
  };
  const Case cases[] = {
      {"AL000134.TW", 0, {24, 25}, 1, 1},
      {"AL000057.HK", 1, {24}, 7, 10000},
      {"AL000065.SH", 2, {24, 25}, 8, 1},
      {"AL000001.US", -1, {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const quotealert::AlertMarket m = quotealert::GetAlertMarket(c.id);
    EXPECT_EQ(m.market, c.market);
    EXPECT_EQ(m.tickLists, c.lists);
    EXPECT_EQ(m.conditionMarket, c.conditionMarket);
    EXPECT_EQ(m.priceFactor, c.factor);
  }
  int kind = -1;
  EXPECT_TRUE(quotealert::GetAlertKind("AL000058.HK", &kind));
  EXPECT_EQ(kind, 1);
  EXPECT_FALSE(quotealert::GetAlertKind("AL000001.US", &kind));
}

TEST(QuoteAlertRulesTest, OnlyTheNewestValidTickSpeaks) {
  const std::vector<AlertTick> ticks = {
      {90, "90", "2330.TW"}, {95, "95", "2317.tw"}, {0, "0", "1101.TW"}, {99, "--", "1101.TW"}};
  int32_t value = 0;
  // The invalid ticks at the end are skipped; the newest valid one names 2317.TW.
  EXPECT_TRUE(quotealert::NewestTickNames(ticks, "2317.TW", &value));
  EXPECT_EQ(value, 95);
  // An older tick for 2330.TW is hidden behind it.
  EXPECT_FALSE(quotealert::NewestTickNames(ticks, "2330.TW", &value));
  EXPECT_FALSE(quotealert::NewestTickNames({}, "2330.TW", &value));
}

TEST(QuoteAlertRulesTest, ConditionValuesFillTheirPlaceholdersWhileThePriceIsAbove) {
  const std::vector<AlertCondition> conditions = {
      AlertCondition{1, 0, 1, {}, -1},  // no values: not the one
      AlertCondition{1, 0, 1, {50, 40}, -1},
      AlertCondition{7, 0, 1, {5}, -1},
      AlertCondition{1, 1, 1, {10}, -1},
  };
  struct Case {
    const char* text;
    int market;
    int kind;
    int factor;
    double price;
    const char* want;
    int result;
  };
  const Case cases[] = {
      {"up %1 down %2", 1, 0, 1, 60, "up 50 down 40", 1},
      {"up %1 down %2", 1, 0, 1, 45, "", 1},
      {"up %1", 1, 0, 1, 0, "up %1", 0},
      {"up %1", 1, 0, 1, -2147483648.0, "up %1", 0},
      // Hong Kong values are compared with ten thousand times the value.
      {"hk %1", 7, 0, 10000, 60000, "hk 5", 1},
      {"hk %1", 7, 0, 10000, 40000, "", 1},
      {"kind one %1", 1, 1, 1, 60, "kind one %1", 1},
      {"no condition %1", 8, 0, 1, 60, "no condition %1", 1},
      {"%1 and %10", 1, 0, 1, 60, "50 and %10", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" @") + std::to_string(c.price));
    std::string text = c.text;
    EXPECT_EQ(
        quotealert::FillConditionValues(text, conditions, c.market, c.kind, c.factor, c.price),
        c.result);
    EXPECT_EQ(text, c.want);
  }
}

// Alert lists of the Taiwan market with their ticks, a pane showing the message column.
class QuotePaneMessageTest : public QuotePaneDataTest {
 protected:
  void CreateWithAlerts(int rows, bool showMessages) {
    Create(
        rows,
        [&](CQuoteModeData& s) {
          s.SetShowMessageField(showMessages ? 1 : 0);
          s.SetAlertConditions(
              {AlertCondition{1, 0, 1, {50}, -1}, AlertCondition{1, 1, 1, {}, -1}});
        },
        [](CDataTestPane& p) {
          p.Key("AL000134.TW").SetName("Above %1");
          p.Key("AL000135.TW").SetName("Below");
          for (int i = 0; i < 5; ++i) {
            p.Key(Id(i)).SetField(51, 60);
            p.Key(Id(i)).SetField(128, 1);
          }
        });
  }
  void Ticks(const std::string& alert, int list, std::vector<AlertTick> ticks) {
    m_pane->alertTicks[alert][list] = std::move(ticks);
  }
  void AlertNotice(const std::string& alert) {
    const auto notice = QuoteNotice(alert, 48, 1);
    Notify(MVS_SymbolTick, notice.data());
  }
  std::string Market() const { return "(" + win::LoadStringText(47337) + ")"; }
};

TEST_F(QuotePaneMessageTest, AnAlertNoticeShowsItsMessageInTheRowOfItsSymbol) {
  CreateWithAlerts(5, true);
  ASSERT_EQ(m_pane->Settings()->GetCheckedAlertIDs(),
            (std::vector<std::string>{"AL000134.TW", "AL000135.TW"}));
  Ticks("AL000134.TW", 24, {{100, "100", Id(2)}});
  const time_t t = m_pane->now;
  AlertNotice("AL000134.TW");
  const auto& messages = m_pane->GetMessageMap();
  ASSERT_EQ(messages.size(), 1u);
  const CMessageRecord& r = messages.at(Id(2));
  EXPECT_EQ(r.text, "Above 50" + Market());
  EXPECT_EQ(r.value, 100);
  EXPECT_EQ(r.active, 1);
  EXPECT_EQ(r.time, t + 1);
  EXPECT_EQ(r.alertId, "AL000134.TW");
  // No alert record of the catalogue matches: the neutral colour.
  EXPECT_EQ(r.colour, 27);
  // The grid draws it in the column after the title's.
  const std::vector<std::string> texts = PaintTexts(0);
  EXPECT_NE(std::find(texts.begin(), texts.end(), r.text), texts.end());
}

TEST_F(QuotePaneMessageTest, AnOlderTickDoesNotReplaceANewerMessage) {
  CreateWithAlerts(5, true);
  Ticks("AL000134.TW", 24, {{100, "100", Id(1)}});
  AlertNotice("AL000134.TW");
  // The other list's tick is older: the row keeps its message.
  Ticks("AL000135.TW", 25, {{90, "90", Id(1)}});
  AlertNotice("AL000135.TW");
  EXPECT_EQ(m_pane->GetMessageMap().at(Id(1)).text, "Above 50" + Market());
  // A newer one takes the row.
  Ticks("AL000135.TW", 25, {{90, "90", Id(1)}, {120, "120", Id(1)}});
  m_pane->now += 5;
  AlertNotice("AL000135.TW");
  const CMessageRecord& r = m_pane->GetMessageMap().at(Id(1));
  EXPECT_EQ(r.text, "Below" + Market());
  EXPECT_EQ(r.value, 120);
  EXPECT_EQ(r.time, m_pane->now + 1);
}

TEST_F(QuotePaneMessageTest, AMessageLosesItsTextInTheMinuteAfterAndStays) {
  CreateWithAlerts(5, true);
  // Taken at second 30 of a minute.
  m_pane->now = 1'700'006'430;
  Ticks("AL000134.TW", 24, {{100, "100", Id(3)}});
  AlertNotice("AL000134.TW");
  ASSERT_EQ(m_pane->GetMessageMap().count(Id(3)), 1u);
  m_pane->now = 1'700'006'460;  // the next minute's first second: t lies in the same minute
  m_pane->ExpireAlertMessages();
  EXPECT_FALSE(m_pane->GetMessageMap().at(Id(3)).text.empty());
  m_pane->now = 1'700'006'461;
  m_pane->ExpireAlertMessages();
  const CMessageRecord& r = m_pane->GetMessageMap().at(Id(3));
  EXPECT_TRUE(r.text.empty());
  EXPECT_EQ(r.active, 0);
}

TEST_F(QuotePaneMessageTest, NoMessageWithoutItsTickPriceOrColumn) {
  // A price of 0 leaves the placeholder unfilled.
  CreateWithAlerts(5, true);
  m_pane->Key(Id(0)).SetField(51, 0);
  Ticks("AL000134.TW", 24, {{100, "100", Id(0)}});
  AlertNotice("AL000134.TW");
  EXPECT_EQ(m_pane->GetMessageMap().at(Id(0)).text, "Above %1" + Market());
  // An alert list of no known market never finds a tick.
  int value = 0;
  m_pane->Key("AL000001.US").SetName("Other");
  m_pane->alertTicks["AL000001.US"][24] = {{100, "100", Id(0)}};
  EXPECT_FALSE(m_pane->FindAlertTick(Id(0), &m_pane->Key("AL000001.US"), &value));
  // With the message column off every call empties the map.
  m_pane->SetShowMessageField(false);
  m_pane->UpdateAlertMessages(m_pane->Settings(), "AL000134.TW");
  EXPECT_TRUE(m_pane->GetMessageMap().empty());
}

TEST_F(QuotePaneMessageTest, AMessageIsMeasuredWithADigitsRoomBeforeItsText) {
  CreateWithAlerts(2, true);
  const int two = m_pane->MeasureMessageWidth(CQuotePaneWnd::kMessageField, "ab", false);
  const int four = m_pane->MeasureMessageWidth(CQuotePaneWnd::kMessageField, "abab", false);
  const int none = m_pane->MeasureMessageWidth(CQuotePaneWnd::kMessageField, "", false);
  // The empty text still keeps a digit's room and the margin.
  EXPECT_GT(none, 4);
  EXPECT_EQ(four - two, two - none);
  EXPECT_EQ(m_pane->MeasureMessageWidth(48, "abab", false), 4);
  EXPECT_GT(m_pane->MeasureMessageWidth(CQuotePaneWnd::kMessageField, "ab", true), 4);
}

// The simulated market's alerts drive the column: at 10:00 of its day the row of the symbol the
// newest alert names shows that alert list's message.
TEST_F(QuotePaneMessageTest, TheSimulatedMarketsNewestAlertShowsInItsRow) {
  mvsim::SimSettings settings;
  settings.seed = 1;
  const mvsim::CSimMarket market(settings);
  const int day = mvsim::DayFromYmd(20261216);
  std::string ids;
  for (const mvsim::SimSymbol& sym : market.Master().Symbols())
    if (sym.exchange == mvsim::kExchTW && sym.type == mvsim::kTypeStock)
      ids += (ids.empty() ? "" : ",") + sym.id;
  m_useList = std::make_unique<CListID>(LIST_TYPE_IDS, ids);
  CreateWithAlerts(0, true);
  std::vector<AlertTick> ticks;
  for (const mvsim::SimAlertTick& t :
       mvsim::AlertTicks(market, "AL000134.TW", mvsim::kTickAlerts, day, 10 * 3600))
    ticks.push_back({t.time, std::to_string(t.time), t.symbol});
  ASSERT_FALSE(ticks.empty());
  const std::string named = ticks.back().symbol;
  m_pane->Key(named).SetField(51, 60);
  Ticks("AL000134.TW", 24, ticks);
  AlertNotice("AL000134.TW");
  const auto& messages = m_pane->GetMessageMap();
  ASSERT_EQ(messages.size(), 1u);
  ASSERT_EQ(messages.count(named), 1u);
  EXPECT_EQ(messages.at(named).value, ticks.back().value);
  EXPECT_EQ(messages.at(named).text, "Above 50" + Market());
}

}  // namespace
