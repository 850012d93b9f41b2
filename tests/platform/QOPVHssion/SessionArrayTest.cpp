// The price-volume rows: trades and history rows merged by price, refusals, the volume order,
// shrinking into ranges and appending arrays.
#include "QOPVHssion/SessionArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// One expected row, in the order the lists below spell it: {500, 530, 490, 15} is price 500 in a
// range from 490 up to 530 with volume 15.
struct PvRow {
  long price, top, bottom;
  double volume;
};

// Flag 1 lists the rows by price; flag 0 lists them by volume, but only while a sort made by
// fnSortByVolumeEx still holds.
std::vector<PvRow> Rows(const CSessionArray& a, int nOrderFlag) {
  std::vector<PvRow> out;
  for (int i = 0; i < a.fnGetSize(); ++i) {
    const CSession s = a.fnGetSession(i, nOrderFlag);
    out.push_back({s.GetPrice(), s.GetTop(), s.GetBottom(), s.GetVolume()});
  }
  return out;
}

void ExpectRows(const CSessionArray& a, int nOrderFlag, const std::vector<PvRow>& want) {
  const std::vector<PvRow> got = Rows(a, nOrderFlag);
  // The sizes must agree before the loop, which indexes got by want's length. A failure here
  // leaves this helper only; the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].price, want[i].price) << i;
    EXPECT_EQ(got[i].top, want[i].top) << i;
    EXPECT_EQ(got[i].bottom, want[i].bottom) << i;
    EXPECT_DOUBLE_EQ(got[i].volume, want[i].volume) << i;
  }
}

TEST(SessionArrayTest, TradesSumByPriceInAscendingOrder) {
  CSessionArray a;
  // The prices arrive unsorted and 505 comes twice, so its row ends at 3 + 4 = 7. The trade of
  // volume 0 is accepted too and leaves 500 at 2.
  for (auto [price, volume] : std::vector<std::pair<long, double>>{
           {505, 3}, {500, 2}, {510, 1}, {505, 4}, {500, 0}})
    EXPECT_EQ(a.fnReplaceTickVerT(price, volume, 0.0, 0.0), 1);
  ExpectRows(a, 1, {{500, 500, 500, 2}, {505, 505, 505, 7}, {510, 510, 510, 1}});
  EXPECT_DOUBLE_EQ(a.fnGetMaxVolume(), 7);
  // Outside the rows: an empty row.
  EXPECT_EQ(a.fnGetSession(3, 1).GetPrice(), 0);
  EXPECT_EQ(a.fnGetSession(-1, 1).GetVolume(), 0.0);
  // Clearing must also reset the largest volume, or the 7 from the old rows would still be
  // reported.
  a.fnRemoveAll();
  EXPECT_EQ(a.fnGetSize(), 0);
  EXPECT_DOUBLE_EQ(a.fnGetMaxVolume(), 0.0);
}

TEST(SessionArrayTest, RefusedTradesAndRows) {
  struct Case {
    const char* name;
    long price;
    double volume;
    // The expected return of the plain and the VerT calls: 1 when the row is taken, 0 when it is
    // refused.
    int plain, verT;
  } cases[] = {
      {"a price", 100, 1, 1, 1},
      {"zero price: only the plain form", 0, 1, 1, 0},
      {"negative price: only the plain form", -20, 1, 1, 0},
      {"the missing mark", -2147483648L, 1, 0, 0},
      {"negative volume", 100, -1, 0, 0},
      {"volume not a number", 100, std::nan(""), 0, 0},
  };
  for (const Case& c : cases) {
    // New arrays for each case, so that no result depends on rows an earlier case left.
    CSessionArray plain, verT;
    EXPECT_EQ(plain.fnReplaceTick(c.price, c.volume, 0.0, 0.0), c.plain) << c.name;
    EXPECT_EQ(verT.fnReplaceTickVerT(c.price, c.volume, 0.0, 0.0), c.verT) << c.name;
    EXPECT_EQ(plain.fnAddRange(CSession(c.price, c.price, c.price, c.volume, 0, 0)), c.plain)
        << c.name;
    EXPECT_EQ(verT.fnAddRangeVerT(CSession(c.price, c.price, c.price, c.volume, 0, 0)), c.verT)
        << c.name;
  }
  // A history range end not above 0 is refused by the VerT form.
  CSessionArray verT;
  EXPECT_EQ(verT.fnAddRangeVerT(CSession(100, 110, 0, 5, 0, 0)), 0);
  // A full array takes no new price but still adds to its rows.
  CSessionArray full;
  // Prices run from 1 up to the limit, so price 7 sits at index 6, the row read back below with
  // volume 1 + 1 = 2.
  for (int i = 1; i <= CSessionArray::kMaxRows; ++i) ASSERT_EQ(full.fnReplaceTickVerT(i, 1, 0, 0), 1);
  EXPECT_EQ(full.fnReplaceTickVerT(CSessionArray::kMaxRows + 1, 1, 0, 0), 0);
  EXPECT_EQ(full.fnReplaceTickVerT(7, 1, 0, 0), 1);
  EXPECT_DOUBLE_EQ(full.fnGetSession(6, 1).GetVolume(), 2);
}

TEST(SessionArrayTest, RangesMergeAndAppendCombinesEqualPrices) {
  CSessionArray history;
  EXPECT_EQ(history.fnAddRangeVerT(CSession(500, 520, 490, 10, 0, 0)), 1);
  EXPECT_EQ(history.fnAddRangeVerT(CSession(500, 530, 495, 5, 0, 0)), 1);
  // A range that leaves its own price out is widened to hold it.
  EXPECT_EQ(history.fnAddRangeVerT(CSession(600, 590, 580, 1, 0, 0)), 1);
  // The two ranges at 500 keep the higher top (530) and the lower bottom (490), and their volumes
  // add to 15. At 600 only the top moves, from 590 to 600.
  ExpectRows(history, 1, {{500, 530, 490, 15}, {600, 600, 580, 1}});
  CSessionArray today;
  today.fnReplaceTickVerT(500, 2, 0, 0);
  today.fnReplaceTickVerT(450, 4, 0, 0);
  CSessionArray shown;
  shown.fnAppendArray(history);
  shown.fnAppendArray(today);
  // The 500 row gains today's 2 (15 + 2 = 17) and keeps its wider range, while 450 is new and goes
  // in front.
  ExpectRows(shown, 1, {{450, 450, 450, 4}, {500, 530, 490, 17}, {600, 600, 580, 1}});
  // Appending an array to itself must cope with its source being its target: each price meets its
  // own row, so 17 becomes 34.
  shown.fnAppendArray(shown);
  EXPECT_DOUBLE_EQ(shown.fnGetSession(1, 1).GetVolume(), 34);
}

TEST(SessionArrayTest, VolumeOrderUntilRowsChange) {
  CSessionArray a;
  for (auto [price, volume] :
       std::vector<std::pair<long, double>>{{100, 5}, {101, 9}, {102, 5}, {103, 1}})
    a.fnReplaceTickVerT(price, volume, 0, 0);
  // Before a sort, flag 0 reads the price order.
  EXPECT_EQ(a.fnGetSession(0, 0).GetPrice(), 100);
  a.fnSortByVolumeEx();
  std::vector<long> order;
  for (int i = 0; i < a.fnGetSize(); ++i) order.push_back(a.fnGetSession(i, 0).GetPrice());
  // Largest volume first; 100 and 102 tie at 5, and the higher price goes first.
  EXPECT_EQ(order, (std::vector<long>{101, 102, 100, 103}));
  EXPECT_EQ(a.fnGetSession(0, 1).GetPrice(), 100);
  // A change of rows drops the volume order. Flag 0 then reads by price again, so 100 is first,
  // not 101 from the old sort nor 103, which now has the most volume.
  a.fnReplaceTickVerT(103, 20, 0, 0);
  EXPECT_EQ(a.fnGetSession(0, 0).GetPrice(), 100);
}

TEST(SessionArrayTest, ShrinkMergesNeighbouringPricesIntoRanges) {
  struct Case {
    const char* name;
    int rows;
    // Each range takes the price of its busiest row, the higher one on a tie: 100..102 hold 1, 3
    // and 3, which gives price 102 and volume 7. Rows that do not divide evenly go to the lowest
    // ranges, so 7 into 3 makes 3 + 2 + 2. An empty list means that the array must stay as it was.
    std::vector<PvRow> want;
  } cases[] = {
      // Seven prices 100..106 with volumes 1 3 3 2 8 1 1.
      {"runs of three and two", 3, {{102, 102, 100, 7}, {104, 104, 103, 10}, {106, 106, 105, 2}}},
      {"runs of two", 4,
       {{101, 101, 100, 4}, {102, 103, 102, 5}, {104, 105, 104, 9}, {106, 106, 106, 1}}},
      {"one row", 1, {{104, 106, 100, 19}}},
      {"fits already", 7, {}},
      {"no rows asked", 0, {}},
  };
  const double volumes[] = {1, 3, 3, 2, 8, 1, 1};
  for (const Case& c : cases) {
    CSessionArray a;
    for (int i = 0; i < 7; ++i) a.fnReplaceTickVerT(100 + i, volumes[i], 0, 0);
    a.fnShrink(c.rows);
    if (c.want.empty()) {
      EXPECT_EQ(a.fnGetSize(), 7) << c.name;
      continue;
    }
    SCOPED_TRACE(c.name);
    ExpectRows(a, 1, c.want);
  }
}

}  // namespace
