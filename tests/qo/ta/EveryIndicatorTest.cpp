// Every indicator id with a class, in one table: made by id from its parameters, computed in full
// on the shared bar fixtures (uneven bars, and the same bars with skipped bars among them), and
// its tail run over a moved newest bar and one new bar ending where a fresh full run does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "qo/ta/IndicatorDefaults.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"

namespace {

using osctest::M;

// One indicator as the table computes it: its id and parameters p1 to p4 (none given: the
// defaults of the parameter table), its line flags as bits 0 to 3, and the leading values of a
// row that a tail run must reproduce (0: every value; fewer where the tail form writes its
// state lines differently by design).
struct Row {
  int id;
  std::vector<int> params;
  int flags = 0;
  int compared = 0;
  // The line ends at the first skipped bar by design, so the gapped bars show nothing after it.
  bool endsAtSkippedBar = false;
  // The results are kept beside the rows (price bins), which stay missing by design.
  bool keepsNoRows = false;
};

// The table: the ids of the classes built before it, then one block per family added since,
// each new block at the end.
const std::vector<Row>& Table() {
  static const std::vector<Row> rows = {
      // Stochastic, MACD, strength and range oscillators.
      {1001, {}},
      {1002, {9, 3, 3}},
      {1003, {9, 3, 3}},
      {1004, {12, 26, 9}},
      {1005, {}},
      {1006, {}},
      {1007, {}},
      {1008, {}},
      {1009, {}},
      {1010, {}},
      {1011, {}},
      {1012, {}},
      {1013, {}},
      {1014, {}},
      {1015, {}},
      {1016, {}},
      {1017, {1}},
      {1019, {}},
      {1021, {}},
      {1022, {}},
      {1023, {}},
      {1024, {}},
      {1025, {}},
      {1026, {}},
      {1027, {}},
      {1029, {}},
      {1030, {9, 3, 3}},
      {1032, {}},
      // Volume: the averages and the running totals.
      {2001, {5, 20, 0, 0}},
      // The tail writes the line alone and leaves the offset and zero lines missing.
      {2002, {}, 0, 1},
      {2004, {}},
      {2008, {}},
      {2009, {}},
      {2012, {}},
      {2013, {}},
      {2014, {}},
      {2015, {}},
      // Main-chart overlays.
      {3001, {}},
      {3002, {}},
      {3003, {}},
      {3004, {}},
      {3005, {}},
      {3006, {}},
      {3007, {}},
      {3008, {}},
      {3009, {}},
      {3010, {}},
      {3011, {}},
      {3012, {}},
      // Williams A/D, bandwidth, ultimate oscillator, weighted price, close projection,
      // breakout states and line break.
      {1018, {5}},
      {1028, {}},
      {1033, {}, 4},
      {1035, {}},
      {1036, {}, 2},
      {1034, {}, 2},
      {1020, {}},
      {1031, {}, 0, 0, true},
      // Volume oscillators and ratios.
      {2003, {}},
      {2005, {}},
      {2006, {10}},
      {2007, {}},
      {2010, {}},
      {2011, {}},
      {2016, {}},
      {2017, {}},
      // Price-volume distribution and zigzag: they read the model's main series.
      {3013, {}, 0, 0, false, true},
      {3014, {}},
      // The data series of the data service: values, flow, derivative and option value lines.
      {1, {}},
      {2, {}},
      {3, {}},
      {4, {}},
      {5, {}},
      {6, {}},
      {7, {}},
      {8, {}},
      {9, {}},
      {10, {}},
      {11, {}},
      {12, {}},
      {13, {}},
      {14, {}},
      {15, {}},
      {16, {}},
      {17, {}},
      {18, {}},
      {19, {}},
      {20, {}},
      {21, {}},
      {22, {}},
      {23, {}},
      {24, {}},
      {25, {}},
      {26, {}},
      {27, {}},
      {28, {}},
      {29, {}},
      {30, {}},
      {31, {}},
      {32, {}},
      {33, {}},
      {34, {}},
      {35, {}},
      {36, {}},
      {37, {}},
      {38, {}},
      {39, {}},
      {40, {}},
      {41, {}},
      {42, {}},
      {43, {}},
      {44, {}},
      {45, {}},
      {46, {}},
      {47, {}},
      {48, {}},
      {49, {}},
      {50, {}},
      {51, {}},
      {52, {}},
      {53, {}},
      {101, {}},
      {102, {}},
      {103, {}},
      {105, {}},
      {106, {}},
      {107, {}},
      {201, {}},
      {202, {}},
      {203, {}},
      {204, {}},
      {205, {}},
      {206, {}},
      {207, {}},
      {208, {}},
      {209, {}},
      {210, {}},
      {211, {}},
      {212, {}},
      {213, {}},
      {214, {}},
      {215, {}},
      {216, {}},
      {217, {}},
      {218, {}},
      {3501, {}},
      {3502, {}},
      {3503, {}},
      {3504, {}},
      {3505, {}},
      {3506, {}},
      {3507, {}},
      {3508, {}},
      {3509, {}},
      {3510, {}},
      {3511, {}},
      {3512, {}},
      {3513, {}},
  };
  return rows;
}

constexpr int kBars = 80;

// Uneven closes, ranges and volumes, and four value cells a bar for the data-series indicators
// (the second zero on every fifth bar). Dates count on from 5 January 2026.
TABar FixtureBar(int i) {
  const int32_t c = 1000 + ((i * 37) % 23) * 5 - i + (i % 11 == 0 ? 40 : 0);
  TABar bar(20260105 + i, 0, c - 3 + i % 5, c + 10 + i % 4, c - 8 - i % 3, c,
            100.0 + (i * 53) % 41 * 7);
  bar.SetExtras(
      {50.0 + (i * 17) % 13, i % 5 == 0 ? 0.0 : 30.0 + (i * 7) % 9, 12.5 + i % 3, -4.0 + i % 7});
  return bar;
}

TABars Uneven(int n) {
  TABars bars;
  for (int i = 0; i < n; ++i) bars.push_back(FixtureBar(i));
  return bars;
}

// The same bars with a few skipped among them: no date and no prices, as a hole in the data
// leaves them, one of them just before the rows a tail run renews.
TABars Gapped(int n) {
  TABars bars = Uneven(n);
  for (int i : {7, 30, 31, n - 2}) bars[static_cast<size_t>(i)] = TABar(0, 0, 0, 0, 0, 0, 0.0);
  return bars;
}

struct Fixture {
  const char* name;
  TABars (*make)(int);
};
const Fixture kFixtures[] = {{"uneven", &Uneven}, {"gapped", &Gapped}};

class EveryIndicatorTest : public UiTest {
 protected:
  // The model's main series over the bars and the one a tail adds (the overlays that bin or
  // turn over the visible bars read its range).
  void SetUp() override {
    UiTest::SetUp();
    std::vector<QOHistData> recs(kBars + 1);
    for (int i = 0; i <= kBars; ++i) recs[static_cast<size_t>(i)].nDate = 20260105 + i;
    ASSERT_TRUE(m_obj.AddSeries(nullptr, 0, "", recs.data(), kBars + 1, TA_KIND_HIST, kBars + 1,
                                kBars + 1, 0, 0, 0));
  }

  TAIndicatorRef Make(const Row& row) {
    int p[4] = {0, 0, 0, 0};
    if (row.params.empty()) {
      std::string text;
      int extra = 0;
      std::vector<int> flags;
      GetDefaultIndicatorParams(row.id, p[0], p[1], p[2], p[3], text, extra, flags);
    } else {
      for (size_t i = 0; i < row.params.size() && i < 4; ++i) p[i] = row.params[i];
    }
    return m_obj.CreateIndicator(row.id, 1, p[0], p[1], p[2], p[3], "", row.flags);
  }

  CTAObj m_obj;
};

bool HasClass(int id) {
  const std::string name = GetTAIndicatorClassName(id);
  return !name.empty() && FindTAIndicatorClass(name) != nullptr;
}

// Each id whose class this build has stands in the table, once.
TEST_F(EveryIndicatorTest, TheTableHoldsEveryIdWithAClass) {
  std::set<int> listed;
  for (const Row& row : Table()) {
    EXPECT_TRUE(listed.insert(row.id).second) << "listed twice: " << row.id;
    EXPECT_TRUE(HasClass(row.id)) << "no class for the listed id " << row.id;
  }
  for (int id = 1; id <= 3513; ++id) {
    if (IsTAIndicatorId(id) && HasClass(id)) {
      EXPECT_TRUE(listed.count(id)) << "id " << id << " has a class but no row in Table()";
    }
  }
}

TEST_F(EveryIndicatorTest, FullRunsComputeAndTailsEndAsFullRuns) {
  for (const Fixture& fx : kFixtures) {
    for (const Row& row : Table()) {
      SCOPED_TRACE(::testing::Message() << fx.name << " bars, id " << row.id);
      TABars bars = fx.make(kBars);
      TAIndicatorRef ind = Make(row);
      ASSERT_NE(nullptr, ind);
      ASSERT_TRUE(Full(*ind, bars));
      ASSERT_EQ(kBars, ind->GetRowCount());
      // Something is computed: a row past the warm-up holds a value.
      bool any = false;
      for (int r = kBars / 2; r < kBars && !any; ++r)
        for (double v : ind->GetRow(r).GetValues()) any = any || v != M;
      const bool gapped = fx.make == &Gapped;
      EXPECT_EQ(!(gapped && row.endsAtSkippedBar) && !row.keepsNoRows, any)
          << "values in the newer half of the rows";

      // The newest bar moves and one more comes.
      TABarRef last = bars[kBars - 1];
      last.close += 17;
      last.high += 20;
      last.volume += 250.0;
      last.SetExtra(last.GetExtra(0) + 6.0, 0);
      TABar next = FixtureBar(kBars);
      next.close -= 30;
      next.low -= 35;
      bars.push_back(next);
      ASSERT_TRUE(ind->PrepareTailRows(bars, kBars - 1, kBars + 1));
      ind->SetBarCount(kBars + 1);
      ASSERT_TRUE(ind->CalcTail(nullptr, bars, kBars + 1, kBars, 1, 0));

      TAIndicatorRef fresh = Make(row);
      ASSERT_TRUE(Full(*fresh, bars));
      ASSERT_EQ(fresh->GetRowCount(), ind->GetRowCount());
      for (int r = 0; r < kBars + 1; ++r) {
        const TAValues& want = fresh->GetRow(r).GetValues();
        const TAValues& got = ind->GetRow(r).GetValues();
        const size_t count = row.compared > 0 ? static_cast<size_t>(row.compared) : want.size();
        if (row.compared == 0) {
          ASSERT_EQ(want.size(), got.size()) << "row " << r;
        }
        ASSERT_LE(count, std::min(want.size(), got.size())) << "row " << r;
        // Running sums restarted at another row may differ in the last bits.
        for (size_t k = 0; k < count; ++k) {
          if (want[k] == M || got[k] == M)
            EXPECT_EQ(want[k], got[k]) << "row " << r << " value " << k;
          else
            EXPECT_NEAR(want[k], got[k], 1e-9 * std::max(1.0, std::fabs(want[k])))
                << "row " << r << " value " << k;
        }
      }
    }
  }
}

}  // namespace
