// The newest record of a TA data series refreshed from the key's instant values of its type,
// and the minute data requests of the TA data types.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qo/ta/TADataSeries.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "qoStock/TAStockKey.h"

namespace {

constexpr int kInstantDay = 20261216;
constexpr int kInstantKind1 = 2;  // TAData1 records
constexpr int kInstantKind2 = 3;  // TAData2 records

// A plain key with a valid quote and one tick today.
void InstantTrading(CStockKey& key) {
  key.SetQuoteValid(true);
  key.SetTickList(1, {FIELD_REF_PRICE}, {100});
}

TAData4 InstantRec(int date, double a, double b = 0) {
  TAData4 r{};
  r.nDate = date;
  r.dValue[0] = a;
  r.dValue[1] = b;
  return r;
}

// A series of `kind` with three records dated up to `last`, values 1, 2, 3.
CTADataSeries InstantSeries(int type, int kind, int last) {
  const int size = CTADataSeries::RecordSize(kind);
  std::vector<unsigned char> recs(static_cast<size_t>(3 * size), 0);
  for (int i = 0; i < 3; ++i) {
    const int32_t date = last - 2 + i;
    const double v = i + 1;
    std::memcpy(recs.data() + i * size, &date, sizeof date);
    std::memcpy(recs.data() + i * size + 8, &v, sizeof v);
  }
  return CTADataSeries(type, "", 3, 3, 0, 0, 0, recs.data(), 3, kind);
}

double InstantValueAt(CTADataSeries& s, int index, int c = 0) {
  double v;
  std::memcpy(&v, static_cast<unsigned char*>(s.GetRecord(index)) + 8 + 8 * c, sizeof v);
  return v;
}

}  // namespace

// Each data type is read through its own getter: one value for the single-value records, two
// for the pairs; the type's instant record of another type is never taken.
TEST(TADataSeriesInstantTest, EachTypeTakesItsOwnInstantValue) {
  struct Case {
    int type;
    int kind;
    double first, second;
  } cases[] = {
      {11, kInstantKind2, 110, 111}, {12, kInstantKind2, 120, 121}, {14, kInstantKind2, 140, 141},
      {15, kInstantKind2, 150, 151}, {16, kInstantKind1, 160, 0},   {22, kInstantKind1, 220, 0},
      {23, kInstantKind1, 230, 0},   {30, kInstantKind1, 300, 0},   {34, kInstantKind1, 340, 0},
      {40, kInstantKind1, 400, 0},   {59, kInstantKind1, 590, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CStockKey key;
    InstantTrading(key);
    key.SetInstantTA(c.type, InstantRec(kInstantDay, c.first, c.second));
    key.SetInstantTA(c.type + 100, InstantRec(kInstantDay, -1, -1));
    CTADataSeries s = InstantSeries(c.type, c.kind, kInstantDay);
    CTAStockKey ta(&key);
    EXPECT_TRUE(s.UpdateInstant(&ta));
    EXPECT_EQ(InstantValueAt(s, 2), c.first);
    if (c.kind == kInstantKind2) EXPECT_EQ(InstantValueAt(s, 2, 1), c.second);
    EXPECT_EQ(InstantValueAt(s, 1), 2);  // only the newest record
  }
}

TEST(TADataSeriesInstantTest, OpeningTotalsComeFromTheKeysOwnRead) {
  CStockKey key;
  InstantTrading(key);
  key.SetInstantOpenBidAsk(TAData2{kInstantDay, 0, {7, 8}}, FALSE);
  CTADataSeries s = InstantSeries(13, kInstantKind2, kInstantDay);
  CTAStockKey ta(&key);
  EXPECT_TRUE(s.UpdateInstant(&ta));
  EXPECT_EQ(InstantValueAt(s, 2), 7);
  EXPECT_EQ(InstantValueAt(s, 2, 1), 8);
}

// What the newest record holds after the refresh, and what the refresh answers.
TEST(TADataSeriesInstantTest, WhatTheNewestRecordHoldsAfterTheRefresh) {
  struct Case {
    const char* what;
    bool quoteValid;
    bool tickInstantDay;
    int instantDate;  // 0: no instant value
    int type;
    BOOL result;
    int wantDate;
    double wantValue;
  } cases[] = {
      {"quote not valid", false, true, kInstantDay, 22, FALSE, kInstantDay, 3},
      {"no tick today", true, false, kInstantDay, 22, TRUE, kInstantDay, 3},
      {"type without an instant value", true, true, kInstantDay, 1, TRUE, kInstantDay, 3},
      {"the day's instant value", true, true, kInstantDay, 22, TRUE, kInstantDay, 99},
      // The newest record is the copy of an earlier stored day: the day in progress replaces it.
      {"instant value of a later day", true, true, kInstantDay + 1, 22, TRUE, kInstantDay + 1, 99},
      // No value of the type for the day: the stored record stays.
      {"no instant value", true, true, 0, 22, TRUE, kInstantDay, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CStockKey key;
    key.SetQuoteValid(c.quoteValid);
    if (c.tickInstantDay) key.SetTickList(1, {FIELD_REF_PRICE}, {100});
    if (c.instantDate) {
      key.SetInstantTA(c.type, InstantRec(c.instantDate, 99));
    }
    CTADataSeries s = InstantSeries(c.type, kInstantKind1, kInstantDay);
    CTAStockKey ta(&key);
    EXPECT_EQ(s.UpdateInstant(&ta), c.result);
    int32_t date;
    std::memcpy(&date, s.GetRecord(2), sizeof date);
    EXPECT_EQ(date, c.wantDate);
    EXPECT_EQ(InstantValueAt(s, 2), c.wantValue);
    EXPECT_EQ(InstantValueAt(s, 1), 2);  // older records untouched
  }
  // A pair series without its day's value keeps its whole record; with it, takes both values
  // and the day.
  {
    CStockKey key;
    InstantTrading(key);
    CTADataSeries pair = InstantSeries(11, kInstantKind2, kInstantDay - 1);
    CTAStockKey ta(&key);
    const auto* rec = static_cast<const unsigned char*>(pair.GetRecord(2));
    const std::vector<unsigned char> before(rec, rec + 24);
    EXPECT_TRUE(pair.UpdateInstant(&ta));
    EXPECT_EQ(std::vector<unsigned char>(rec, rec + 24), before);
    key.SetInstantTA(11, InstantRec(kInstantDay, 70, 71));
    EXPECT_TRUE(pair.UpdateInstant(&ta));
    TAData2 got;
    std::memcpy(&got, rec, sizeof got);
    EXPECT_EQ(got.nDate, kInstantDay);
    EXPECT_EQ(got.dValue[0], 70);
    EXPECT_EQ(got.dValue[1], 71);
  }
  CTADataSeries s = InstantSeries(22, kInstantKind1, kInstantDay);
  CTAStockKey none(nullptr);
  EXPECT_FALSE(s.UpdateInstant(&none));
  EXPECT_FALSE(s.UpdateInstant(nullptr));
  // A pair record is never written into a one-value series (nor the other way round).
  CStockKey key;
  InstantTrading(key);
  key.SetInstantTA(14, InstantRec(kInstantDay, 50, 51));
  CTADataSeries narrow = InstantSeries(14, kInstantKind1, kInstantDay);
  CTAStockKey ta(&key);
  EXPECT_TRUE(narrow.UpdateInstant(&ta));
  EXPECT_EQ(InstantValueAt(narrow, 2), 3);
  // A series without records has nothing to refresh.
  CTADataSeries empty(22, "", 0, 0, 0, 0, 0, nullptr, 0, kInstantKind1);
  EXPECT_TRUE(empty.UpdateInstant(&ta));
}

TEST(TADataSeriesInstantTest, BufferAndRecords) {
  CTADataSeries s = InstantSeries(22, kInstantKind1, kInstantDay);
  EXPECT_EQ(s.GetBuffer(), s.GetRecords());
  EXPECT_EQ(s.GetRecordSize(), 16);
  EXPECT_EQ(s.GetRecord(1), static_cast<unsigned char*>(s.GetBuffer()) + 16);
  EXPECT_EQ(s.GetRecord(-1), nullptr);
  EXPECT_EQ(s.GetRecord(s.GetAllocatedCount()), nullptr);
  // The seven layouts; any other kind holds no records.
  const int sizes[][2] = {{0, 48}, {1, 32}, {2, 16}, {3, 24}, {4, 32},
                          {5, 40}, {6, 4},  {7, 0},  {-1, 0}};
  for (const auto& [kind, size] : sizes) EXPECT_EQ(CTADataSeries::RecordSize(kind), size) << kind;
  CTADataSeries none(22, "", 3, 3, 0, 0, 0, nullptr, 0, 7);
  EXPECT_EQ(none.GetBuffer(), nullptr);
  EXPECT_EQ(none.GetRecord(0), nullptr);
}

TEST(TADataSeriesInstantTest, MinuteDataRequests) {
  CStockKey key;
  key.SetQuoteValid(true);
  CTAStockKey ta(&key);
  for (int type : {11, 14, 15, 16, 17, 18, 19, 23}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(CTADataSeries::HasMinTickData(type));
    CTADataSeries s = InstantSeries(type, kInstantKind2, kInstantDay);
    EXPECT_TRUE(s.RequestMinTickData(&ta, 2));
  }
  for (int type : {1, 12, 13, 22, 59}) {
    SCOPED_TRACE(type);
    EXPECT_FALSE(CTADataSeries::HasMinTickData(type));
    CTADataSeries s = InstantSeries(type, kInstantKind2, kInstantDay);
    EXPECT_FALSE(s.RequestMinTickData(&ta, 2));
    // An intraday chart's refresh of such a series has nothing to do.
    EXPECT_TRUE(s.UpdateForFrequency(&key, 2));
  }
  CTADataSeries s = InstantSeries(14, kInstantKind2, kInstantDay);
  key.SetQuoteValid(false);
  EXPECT_FALSE(s.RequestMinTickData(&ta, 2));
  EXPECT_FALSE(s.RequestMinTickData(nullptr, 2));
}
