#pragma once
// Shared fixture of the oscillator class tests: a model with slot colours (slot s has colour
// s * 16 + 1), a string library of the test's own, a recording DC, and helpers to calculate an
// indicator in full and to check that a tail calculation ends where a full one does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/qo/document/TestStringLibrary.h"
#include "qo/document/ColorScheme.h"
#include "qo/ta/TAObj.h"
#include "support/UiTest.h"
#include "tests/qo/ta/IndicatorTestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace osctest {

using ::CSlotColors;
using ::Slot;

constexpr double M = TA_NO_VALUE;

// n dated bars with uneven closes and ranges.
inline std::vector<TABar> Bars(int n) {
  std::vector<TABar> bars;
  for (int i = 0; i < n; ++i) {
    const int32_t c = 1000 + ((i * 37) % 23) * 5 - i;
    bars.emplace_back(20260105 + i, 0, c - 3, c + 10 + i % 4, c - 8 - i % 3, c, 100.0);
  }
  return bars;
}

// Bars whose closes are given; high and low two steps around the close.
inline std::vector<TABar> BarsOfCloses(const std::vector<int32_t>& closes) {
  std::vector<TABar> bars;
  for (size_t i = 0; i < closes.size(); ++i)
    bars.emplace_back(20260105 + static_cast<int>(i), 0, closes[i], closes[i] + 2, closes[i] - 2,
                      closes[i], 100.0);
  return bars;
}

class OscillatorTest : public UiTest {
 protected:
  explicit OscillatorTest(std::map<UINT, std::string> strings) : m_strings(std::move(strings)) {}

  void SetUp() override {
    UiTest::SetUp();
    m_obj.SetColorTable(&m_colors);
    ASSERT_TRUE(m_strings.Loaded());
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 400, 300));
  }

  TAIndicatorRef Make(int id, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0) {
    return m_obj.CreateIndicator(id, 1, p1, p2, p3, p4, "", 0);
  }

  // Rows prepared for the bars and calculated in full; the calculation's answer.
  static bool Full(CTAIndicator& ind, const std::vector<TABar>& bars,
                   const CStockAttr* pAttr = nullptr) {
    const int n = static_cast<int>(bars.size());
    if (!ind.PrepareRows(bars, n)) return false;
    ind.SetBarCount(n);
    return ind.Calc(pAttr, bars, n, n - 1, 0);
  }

  // After a full run over the first bars, the newest bar moves and one more comes; the tail run
  // over those two rows must leave every row as a full run over the new bars does.
  void ExpectTailMatchesFull(int id, int p1, int p2 = 0, int p3 = 0,
                             const CStockAttr* pAttr = nullptr) {
    SCOPED_TRACE(id);
    std::vector<TABar> bars = Bars(60);
    TAIndicatorRef ind = Make(id, p1, p2, p3);
    ASSERT_NE(nullptr, ind);
    ASSERT_TRUE(Full(*ind, bars, pAttr));
    bars[59].close += 17;
    bars[59].high += 20;
    bars.emplace_back(20260105 + 60, 0, 990, 1030, 985, 1021, 100.0);
    ASSERT_TRUE(ind->PrepareTailRows(bars, 59, 61));
    ind->SetBarCount(61);
    ASSERT_TRUE(ind->CalcTail(pAttr, bars, 61, 60, 1, 0));

    TAIndicatorRef fresh = Make(id, p1, p2, p3);
    ASSERT_TRUE(Full(*fresh, bars, pAttr));
    for (int r = 0; r < 61; ++r) {
      const std::vector<double>& want = fresh->GetRow(r).GetValues();
      const std::vector<double>& got = ind->GetRow(r).GetValues();
      ASSERT_EQ(want.size(), got.size()) << "row " << r;
      // Rolling sums restarted at another row may differ in the last bits.
      for (size_t k = 0; k < want.size(); ++k) {
        if (want[k] == M)
          EXPECT_EQ(M, got[k]) << "row " << r << " value " << k;
        else
          EXPECT_NEAR(want[k], got[k], 1e-9 * std::max(1.0, std::fabs(want[k])))
              << "row " << r << " value " << k;
      }
    }
  }

  CTestStringLibrary m_strings;
  CSlotColors m_colors;
  CTAObj m_obj;
  win::CDrawRecorder m_rec;
  CDC m_dc;
};

}  // namespace osctest
