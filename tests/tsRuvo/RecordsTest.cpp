// Order-state records: their keys, typed time values, flags and what they own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tsRuvo/TradeSrvIOrderRecord.h"
#include "tsRuvo/TradeSrvMatchDetailBase.h"
#include "tsRuvo/TradeSrvMatchRecord.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvResultRecord.h"

namespace {

using Keys = std::vector<std::string>;

TEST(RecordsTest, OrderKeysUnderOrderNumberAndOid) {
  CTradeSrvOrderRecord order;
  order.Field(CTradeSrvOrderRecord::AID) = "123";
  order.Field(CTradeSrvOrderRecord::TT) = "0";
  order.Field(CTradeSrvOrderRecord::StockID) = "2330";
  order.Field(CTradeSrvOrderRecord::TDate) = "20240102";
  Keys keys{"stale"};
  EXPECT_EQ(order.GetKeys(keys), 0);
  EXPECT_TRUE(keys.empty());
  order.Field(CTradeSrvOrderRecord::OrderNo) = "A1";
  EXPECT_EQ(order.GetKeys(keys), 1);
  EXPECT_EQ(keys, (Keys{"123_0_2330_A1_20240102"}));
  order.Field(CTradeSrvOrderRecord::OID) = "O9";
  EXPECT_EQ(order.GetKeys(keys), 1);
  EXPECT_EQ(keys, (Keys{"123_0_2330_A1_20240102", "123_0_2330_O9_20240102"}));
}

TEST(RecordsTest, MatchKeyNeedsOrderNumberAndOmid) {
  CTradeSrvMatchRecord match;
  match.Field(CTradeSrvMatchRecord::AID) = "123";
  match.Field(CTradeSrvMatchRecord::TT) = "0";
  match.Field(CTradeSrvMatchRecord::StockID) = "2330";
  match.Field(CTradeSrvMatchRecord::TDate) = "20240102";
  match.Field(CTradeSrvMatchRecord::OrderNo) = "A1";
  Keys keys{"stale"};
  EXPECT_EQ(match.GetKeys(keys), 0);
  EXPECT_TRUE(keys.empty());
  match.Field(CTradeSrvMatchRecord::OMID) = "M7";
  EXPECT_EQ(match.GetKeys(keys), 1);
  EXPECT_EQ(keys, (Keys{"123_0_2330_A1_M7_20240102"}));
}

TEST(RecordsTest, TypedTimesAndFlagsPerClass) {
  CTradeSrvOrderRecord order;
  EXPECT_EQ(order.GetCreateTime(), 0);
  order.Field(CTradeSrvOrderRecord::CreateDate) = "20261215";
  order.Field(CTradeSrvOrderRecord::CreateTime) = "093015";
  order.Field(CTradeSrvOrderRecord::UpdateDate) = "20261216";
  order.Field(CTradeSrvOrderRecord::UpdateTime) = "101500x";
  order.Field(CTradeSrvOrderRecord::CreateTimeMs) = "093015.250";
  order.Field(CTradeSrvOrderRecord::UpdateTimeMs) = "0x10";
  EXPECT_EQ(order.GetCreateDate(), 20261215);
  EXPECT_EQ(order.GetCreateTime(), 93015);
  EXPECT_EQ(order.GetUpdateDate(), 20261216);
  EXPECT_EQ(order.GetUpdateTime(), 101500);
  EXPECT_DOUBLE_EQ(order.GetCreateTimeValue(), 93015.25);
  EXPECT_DOUBLE_EQ(order.GetUpdateTimeValue(), 0.0);
  EXPECT_EQ(order.GetRecordFlag(), 1);

  CTradeSrvMatchRecord match;
  match.Field(CTradeSrvMatchRecord::MatchDate) = "20261215";
  match.Field(CTradeSrvMatchRecord::MatchTime) = "131500";
  match.Field(CTradeSrvMatchRecord::MatchTimeMs) = "131500.5";
  EXPECT_EQ(match.GetCreateDate(), 20261215);
  EXPECT_EQ(match.GetUpdateDate(), 20261215);
  EXPECT_EQ(match.GetUpdateTime(), 131500);
  EXPECT_DOUBLE_EQ(match.GetCreateTimeValue(), 131500.5);
  EXPECT_DOUBLE_EQ(match.GetUpdateTimeValue(), 131500.0);
  EXPECT_EQ(match.GetRecordFlag(), 1);

  CTradeSrvIOrderRecord iorder;
  iorder.Field(21) = "20261215";
  iorder.Field(22) = "093000";
  iorder.Field(CTradeSrvIOrderRecord::UpdateTime) = "120000";
  Keys keys{"stale"};
  EXPECT_EQ(iorder.GetCreateDate(), 20261215);
  EXPECT_DOUBLE_EQ(iorder.GetCreateTimeValue(), 93000.0);
  EXPECT_EQ(iorder.GetUpdateDate(), 0);
  EXPECT_DOUBLE_EQ(iorder.GetUpdateTimeValue(), 0.0);
  EXPECT_EQ(iorder.GetRecordFlag(), 0);
  EXPECT_EQ(iorder.GetKeys(keys), 0);
  EXPECT_EQ(iorder.GetFieldCount(), 49);
  EXPECT_EQ(order.GetFieldCount(), 46);
  EXPECT_EQ(match.GetFieldCount(), 25);
}

TEST(RecordsTest, FieldNumbersOutsideTheRecordReachNoField) {
  CTradeSrvMatchRecord match;
  match.Field(26) = "lost";
  match.Field(0) = "lost";
  EXPECT_EQ(match.Field(26), "");
  EXPECT_EQ(match.Field(CTradeSrvMatchRecord::MatchTimeMs), "");
}

class CCountedDetail : public CTradeSrvMatchDetailBase {
 public:
  explicit CCountedDetail(int* freed) : m_freed(freed) {}
  ~CCountedDetail() override { ++*m_freed; }
  int* m_freed;
};

TEST(RecordsTest, ResultRecordOwnsRecordsAndTheirDetails) {
  int freed = 0;
  {
    CTradeSrvResultRecord result;
    auto* order = new CTradeSrvOrderRecord;
    EXPECT_EQ(order->GetDetails(), nullptr);
    order->AddDetail(new CCountedDetail(&freed));
    order->AddDetail(new CCountedDetail(&freed));
    ASSERT_NE(order->GetDetails(), nullptr);
    EXPECT_EQ(order->GetDetails()->size(), 2u);
    order->Field(CTradeSrvOrderRecord::AID) = "1";
    order->Field(CTradeSrvOrderRecord::OrderNo) = "A1";
    result.AddRecord(order);
    result.AddKeys(order);
    auto* again = new CTradeSrvOrderRecord;  // same key: replaces the earlier record in the map
    again->Field(CTradeSrvOrderRecord::AID) = "1";
    again->Field(CTradeSrvOrderRecord::OrderNo) = "A1";
    result.AddRecord(again);
    result.AddKeys(again);
    ASSERT_EQ(result.m_keys.size(), 1u);
    EXPECT_EQ(result.m_keys.begin()->second, again);

    auto* iorder = new CTradeSrvIOrderRecord;
    iorder->AddSubRecord({"a", "b", "c", "d", "e", "f"});
    EXPECT_EQ((*iorder->GetSubRecords())[0]->at(5), "f");
    result.AddRecord(iorder);
  }
  EXPECT_EQ(freed, 2);
}

TEST(RecordsTest, LatestUpdateStampOnlyMovesForward) {
  CTradeSrvResultRecord result;
  result.RaiseLastUpdate(20261215, 93000.5);
  result.RaiseLastUpdate(20261214, 235959.0);
  result.RaiseLastUpdate(20261215, 93000.25);
  EXPECT_EQ(result.m_nLastDate, 20261215);
  EXPECT_DOUBLE_EQ(result.m_dLastTime, 93000.5);
  result.RaiseLastUpdate(20261215, 93000.75);
  EXPECT_DOUBLE_EQ(result.m_dLastTime, 93000.75);
}

}  // namespace
