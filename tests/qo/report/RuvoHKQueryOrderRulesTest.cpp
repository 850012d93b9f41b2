// The Hong Kong order page's rows over the held answer: the status and market filters, the
// working orders ahead and newest first, the checks by market and side, and the buttons, texts
// and sort keys of its columns.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qo/report/RuvoHKQueryOrderRules.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "win/Module.h"

namespace {

constexpr int kHKWorking = 10;
constexpr int kHKMatched = 50;
constexpr int kHKCancelled = 40;

NXP_QUERYORDER_RECORD_HK HKRec(const char* orderNo, int side, int state, int time, int ordered,
                             int matched, int cancelled, int actions) {
  NXP_QUERYORDER_RECORD_HK r{};
  std::strncpy(r.szAccount, "H0001", sizeof r.szAccount - 1);
  std::strncpy(r.szSymbol, "00700", sizeof r.szSymbol - 1);
  std::strncpy(r.szOrderNo, orderNo, sizeof r.szOrderNo - 1);
  std::strncpy(r.szOID, "OID-1", sizeof r.szOID - 1);
  r.nSide = side;
  r.nState = state;
  r.nQtyOriginal = ordered;
  r.nQtyCurrent = ordered - cancelled;
  r.nQtyMatched = matched;
  r.nQtyCancelled = cancelled;
  r.nQtyRemain = (actions & 1) ? ordered - matched - cancelled : 0;
  r.nMatchCount = matched > 0 ? 1 : 0;
  r.nActions = actions;
  r.nCreateDate = 20270102;
  r.nCreateTime = time;
  r.dPrice = 350.2;
  return r;
}

// A list as the proxy hands it: records at positions, a null one among them.
class CHKFakeOrderList : public ITSResultHKQueryOrder {
 public:
  explicit CHKFakeOrderList(std::vector<NXP_QUERYORDER_RECORD_HK> records, int nNullAt = -1)
      : m_records(std::move(records)), m_nNullAt(nNullAt) {}
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  int GetCount() override { return static_cast<int>(m_records.size()) + (m_nNullAt >= 0); }
  const NXP_QUERYORDER_RECORD_HK* GetAt(int i) override {
    if (i == m_nNullAt) return nullptr;
    if (m_nNullAt >= 0 && i > m_nNullAt) --i;
    return i >= 0 && i < static_cast<int>(m_records.size()) ? &m_records[i] : nullptr;
  }

 private:
  std::vector<NXP_QUERYORDER_RECORD_HK> m_records;
  int m_nNullAt;
};

std::vector<std::string> HKNumbers(const CRuvoHKOrderRows& rows) {
  std::vector<std::string> out;
  for (int i = 0; i < rows.GetRowCount(); ++i) out.emplace_back(rows.RecordAt(i)->szOrderNo);
  return out;
}

const std::vector<std::string> kHKSupported = {"TW", "HK"};

// H1 working 09:30, H2 matched 10:00, H3 working 10:30, H4 cancelled 09:00 untouched but for
// the cancel, H5 a sell working 09:30 (same time as H1, later in the answer).
CHKFakeOrderList MakeHKDay() {
  return CHKFakeOrderList({HKRec("H1", 'B', kHKWorking, 93000, 1000, 0, 0, 0x01),
                    HKRec("H2", 'B', kHKMatched, 100000, 1000, 1000, 0, 0),
                    HKRec("H3", 'B', kHKWorking, 103000, 2000, 500, 0, 0x01),
                    HKRec("H4", 'S', kHKCancelled, 90000, 1000, 0, 1000, 0),
                    HKRec("H5", 'S', kHKWorking, 93000, 1000, 0, 0, 0x01)},
                   2);
}

TEST(RuvoHKQueryOrderRules, WorkingOrdersComeFirstNewestFirstAndStatusFiltersPick) {
  CHKFakeOrderList day = MakeHKDay();
  CRuvoHKOrderRows rows;
  struct Case {
    int status;
    std::string market;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // A working order placed before the newer matched one is still listed ahead of it;
      // equal times keep the answer's order; the null record is skipped.
      {RUVO_HKORDER_ALL, "", {"H3", "H1", "H5", "H2", "H4"}},
      {RUVO_HKORDER_WORKING, "", {"H3", "H1", "H5"}},
      {RUVO_HKORDER_ENDED, "", {"H2", "H4"}},
      {RUVO_HKORDER_UNTOUCHED, "", {"H1", "H5"}},
      {RUVO_HKORDER_ALL, "HK", {"H3", "H1", "H5", "H2", "H4"}},
      {RUVO_HKORDER_ALL, "TW", {}},
  };
  for (const Case& c : cases) {
    rows.Fill(&day, c.status, c.market);
    EXPECT_EQ(HKNumbers(rows), c.expected) << "status " << c.status << " market " << c.market;
  }
  rows.Fill(nullptr, RUVO_HKORDER_ALL, "");
  EXPECT_EQ(rows.GetRowCount(), 0);
}

TEST(RuvoHKQueryOrderRules, ChecksFollowTheCancelFlagTheMarketAndTheSide) {
  CHKFakeOrderList day = MakeHKDay();
  CRuvoHKOrderRows rows;
  rows.Fill(&day, RUVO_HKORDER_ALL, "");  // H3 H1 H5 H2 H4
  auto checked = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < rows.GetRowCount(); ++i)
      if (rows.IsChecked(i)) out.emplace_back(rows.RecordAt(i)->szOrderNo);
    return out;
  };
  rows.CheckAll(true, kHKSupported);
  EXPECT_EQ(checked(), (std::vector<std::string>{"H3", "H1", "H5"}));
  // Checking the buys unchecks the cancellable sells.
  rows.CheckSide('B');
  EXPECT_EQ(checked(), (std::vector<std::string>{"H3", "H1"}));
  rows.Toggle(0, kHKSupported);
  rows.Toggle(3, kHKSupported);  // a matched order cannot be checked
  EXPECT_EQ(checked(), (std::vector<std::string>{"H1"}));
  rows.CheckAll(false, kHKSupported);
  EXPECT_TRUE(checked().empty());

  // Without the Hong Kong market among the service's markets no row can be checked by hand or
  // all at once, but the side check does not ask the market.
  const std::vector<std::string> twOnly = {"TW"};
  rows.CheckAll(true, twOnly);
  rows.Toggle(0, twOnly);
  EXPECT_TRUE(checked().empty());
  rows.CheckSide('S');
  EXPECT_EQ(checked(), (std::vector<std::string>{"H5"}));
}

TEST(RuvoHKQueryOrderRules, SortingThenFilteringShowsTheRowOrderAgain) {
  CHKFakeOrderList day = MakeHKDay();
  CRuvoHKOrderRows rows;
  rows.Fill(&day, RUVO_HKORDER_ALL, "");
  std::vector<RuvoSortEntry> entries;
  for (int i = 0; i < rows.GetRowCount(); ++i)
    entries.push_back({i, std::string(rows.RecordAt(i)->szOrderNo), {}});
  rows.SetSortIndex(entries, 1);
  EXPECT_EQ(HKNumbers(rows), (std::vector<std::string>{"H1", "H2", "H3", "H4", "H5"}));
  rows.Fill(&day, RUVO_HKORDER_ALL, "");
  EXPECT_EQ(HKNumbers(rows), (std::vector<std::string>{"H3", "H1", "H5", "H2", "H4"}));
}

class RuvoHKQueryOrderTexts : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(resources.Load()); }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

TEST_F(RuvoHKQueryOrderTexts, ButtonsAndCellsOfAnOrder) {
  NXP_QUERYORDER_RECORD_HK r = HKRec("H9", 'B', kHKWorking, 93000, 2000, 500, 0, 0x01);
  r.nTDate = 20270102;
  COrder o;
  ASSERT_TRUE(o.ImportHKQueryResData(&r));
  // Cancel, the detail and the matches, all enabled on a supported market, none on another.
  const int commands[] = {6901, 25801, 25800};
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(GetHKRowButton(o, b, true).nCommand, commands[b]);
    EXPECT_TRUE(GetHKRowButton(o, b, true).bEnabled);
    EXPECT_FALSE(GetHKRowButton(o, b, false).bEnabled);
  }
  EXPECT_TRUE(IsHKCurrencyButtonEnabled(o, true));
  // Without the cancel flag bit 3 offers action 6918; with neither, no button 0.
  COrder other = o;
  other.m_nActions = 0x08;
  EXPECT_EQ(GetHKRowButton(other, 0, true).nCommand, 6918);
  other.m_nActions = 0;
  other.m_nMatchVol = 0;
  EXPECT_EQ(GetHKRowButton(other, 0, true).nCommand, 0);
  EXPECT_FALSE(GetHKRowButton(other, 0, true).bEnabled);
  EXPECT_FALSE(GetHKRowButton(other, 2, true).bEnabled);
  EXPECT_FALSE(IsHKCurrencyButtonEnabled(other, true));

  EXPECT_EQ(GetRuvoHKOrderCellText(o, RUVO_HKORDER_COL_DATE, nullptr), "2027/01/02");
  EXPECT_EQ(GetRuvoHKOrderCellText(o, RUVO_HKORDER_COL_TIME, nullptr), "09:30:00");
  EXPECT_EQ(GetRuvoHKOrderCellText(o, RUVO_HKORDER_COL_TDATE, nullptr), "2027/01/02");
  // The order number names the order; the order id only while it has none.
  EXPECT_EQ(GetRuvoHKOrderCellText(o, RUVO_HKORDER_COL_ORDERNO, nullptr), "H9");
  COrder unnamed = o;
  unnamed.m_nAltNoFlag = 0;
  EXPECT_EQ(GetRuvoHKOrderCellText(unnamed, RUVO_HKORDER_COL_ORDERNO, nullptr), "OID-1");
  EXPECT_EQ(GetRuvoHKOrderCellText(o, RUVO_HKORDER_COL_ACCTYPE, nullptr),
            win::LoadStringText(61304));
  // The amount is the ordered shares at the price, after the currency.
  o.m_strCurrency = "HKD";
  const std::string amount = GetRuvoHKOrderCellText(o, RUVO_HKORDER_COL_AMOUNT, nullptr);
  EXPECT_EQ(amount.substr(0, 5), "HKD. ") << amount;
  EXPECT_NE(amount.find("700"), std::string::npos) << amount;
  o.m_dPrice = 0;
  EXPECT_EQ(GetRuvoHKOrderCellText(o, RUVO_HKORDER_COL_AMOUNT, nullptr), "");
  // The state is a red link unless the broker gave it as plain text.
  COLORREF ink = 0;
  o.m_nStatusKind = 0;
  GetRuvoHKOrderCellText(o, RUVO_HKORDER_COL_STATE, &ink);
  EXPECT_EQ(ink, RGB(255, 0, 0));
  o.m_nStatusKind = 1;
  GetRuvoHKOrderCellText(o, RUVO_HKORDER_COL_STATE, &ink);
  EXPECT_EQ(ink, RGB(0, 0, 0));
  EXPECT_FALSE(HKOrderHasDetailLink(o));
  // Columns without a key sort as empty; quantities by number.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(BuildHKOrderSortKey(o, RUVO_HKORDER_COL_CHECK)));
  EXPECT_EQ(std::get<double>(BuildHKOrderSortKey(o, RUVO_HKORDER_COL_ORDERED)), o.m_nVolume);
}

}  // namespace
