// The industry ranking's rows: industries with their members read from a rank symbol's two
// lists, the open industry following its key, and what missing entries give.
#include <gtest/gtest.h>

#include "feed/BoardRankRecords.h"
#include "feed/Fields.h"
#include "qo/ranking/TransIndustryRank.h"
#include "qoStock/StockKey.h"

namespace {

const std::vector<int> kCells = {0,
                                 FIELD_RANK_ORDERS,
                                 FIELD_RANK_VOLUME,
                                 FIELD_RANK_AMOUNT_PRICE,
                                 FIELD_RANK_AMOUNT_LOTS,
                                 FIELD_RANK_MEMBER_COUNT,
                                 FIELD_RANK_PRICE};
const std::vector<int> kTexts = {FIELD_RANK_ORDER_TIME, FIELD_SYMBOL_ID};

struct Entry {
  std::string code;
  int volume;
  int members = FIELD_NO_VALUE;
};

void Fill(CStockKey& key, int list, const std::vector<Entry>& entries) {
  std::vector<int32_t> values;
  std::vector<std::string> texts;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    for (int32_t v : {static_cast<int32_t>(i + 1), FIELD_NO_VALUE, e.volume, FIELD_NO_VALUE,
                      FIELD_NO_VALUE, e.members, FIELD_NO_VALUE})
      values.push_back(v);
    texts.push_back("");
    texts.push_back(e.code);
  }
  key.SetTickList(list, kCells, values);
  key.SetTickTexts(list, kTexts, texts);
}

const std::map<std::string, std::string> kNames = {{"SHI01", "銀行業"}, {"SHI06", "證券業"}};

TEST(IndustryRows, IndustriesTakeTheirMembersInTurnAndFollowTheOpenKey) {
  CStockKey key("02A.SH", 99, 3);
  // A key padded with blanks, one without a name, one without a key (it takes no members).
  Fill(key, TICK_RANK_ROWS,
       {{"SHI06   ", 150000, 2}, {"", 99000, 1}, {"SHI01", 123456, 2}, {"SHI99", 500, 1}});
  Fill(key, TICK_RANK_MEMBERS,
       {{"600030", 90000}, {"601688", 60000}, {"600036", 80000}, {"601398", 43456}});
  int expanded = 0;  // the open industry was the first; its key now ranks third
  int count = 0;
  const auto rows = CTransIndustryRank::ReadIndustries(&key, kNames, "SHI01", &expanded, &count);
  EXPECT_EQ(count, 4);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(expanded, 2);
  EXPECT_EQ(rows[0].key, "SHI06");
  EXPECT_EQ(rows[0].name, "證券業");
  ASSERT_EQ(rows[0].members.size(), 2u);
  EXPECT_EQ(rows[0].members[1].symbolId, "601688.SH");
  EXPECT_EQ(rows[0].members[1].rank, "2");
  EXPECT_EQ(rows[1].key, "--");
  EXPECT_EQ(rows[1].name, "--");
  EXPECT_TRUE(rows[1].members.empty());
  ASSERT_EQ(rows[2].members.size(), 2u);
  EXPECT_EQ(rows[2].members[0].symbolId, "600036.SH");
  EXPECT_EQ(rows[2].members[0].rank, "1");
  EXPECT_EQ(CTransIndustryRank::AmountText(rows[2].value), "1,234.56");
  // The last industry counts a member past the list's end: it reads none.
  EXPECT_EQ(rows[3].name, "--");
  EXPECT_TRUE(rows[3].members.empty());
  EXPECT_EQ(CTransIndustryRank::AmountText(FIELD_NO_VALUE), "--");
}

TEST(IndustryRows, WithoutMemberEntriesNoIndustryHasARecord) {
  CStockKey key("02B.SH", 99, 3);
  Fill(key, TICK_RANK_ROWS, {{"SHI01", 100, 2}, {"SHI06", 50, 1}});
  int expanded = 1;
  int count = 0;
  const auto rows = CTransIndustryRank::ReadIndustries(&key, kNames, "SHI07", &expanded, &count);
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(expanded, 1) << "a key that is gone leaves the open row where it was";
  EXPECT_TRUE(CTransIndustryRank::ReadIndustries(nullptr, kNames, "", &expanded, &count).empty());
  EXPECT_EQ(count, 0);
}

}  // namespace
