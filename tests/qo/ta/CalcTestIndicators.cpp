/*
 * Gives the tests small indicator formulas and swaps them into the class registry for a while.
 * Calc and CalcTail count their calls and hand Formula a row range, either the whole one or the
 * newest rows. Formulas that carry a value forward read the row before their range, so earlier
 * rows must already be in place.
 */
#include "tests/qo/ta/CalcTestIndicators.h"

#include <memory>

#include "qo/formula/FormulaLib.h"
#include "qo/ta/IndicatorFactory.h"

bool CCalcTestIndicator::Calc(const CStockAttr*, const TABars& bars, int count, int, int kind) {
  ++m_nFullCalls;
  m_nLastKind = kind;
  m_nLastCount = count;
  return Formula(bars, 0, GetBarCount());
}

bool CCalcTestIndicator::CalcTail(const CStockAttr* pAttr, const TABars& bars, int count, int last,
                                  int changed, int kind) {
  const int n = GetBarCount();
  // Without an unchanged row there is nothing to continue from, so the full route runs and counts
  // as a full call.
  if (changed >= n) return Calc(pAttr, bars, count, last, kind);
  ++m_nTailCalls;
  m_nLastKind = kind;
  m_nLastCount = count;
  // One row more than changed is computed: with n = 121 and changed = 2, rows 118 to 120. As
  // changed is below n, the start is never negative.
  return Formula(bars, n - changed - 1, n);
}

bool CCalcTestIndicator::Formula(const TABars&, int, int) { return true; }

namespace {

class CSmaTestInd : public CCalcTestIndicator {
 public:
  using CCalcTestIndicator::CCalcTestIndicator;

 protected:
  bool Formula(const TABars& bars, int start, int end) override {
    if (bars.empty() || GetParams().empty() || GetParam(0) < 1) return false;
    std::vector<double> closes;
    for (int i = start; i < end; ++i) closes.push_back(TAGetPrice(bars[static_cast<size_t>(i)], 0));
    // closes begins at bar start, not at bar 0, so a tail must take the sum of earlier closes from
    // m_rows.
    TASmaIntoRows(closes, 0, m_rows, 0, GetParam(0), start, end);
    return true;
  }
};

class CEmaTestInd : public CCalcTestIndicator {
 public:
  using CCalcTestIndicator::CCalcTestIndicator;

 protected:
  bool Formula(const TABars& bars, int start, int end) override {
    if (bars.empty() || GetParams().empty() || GetParam(0) < 1) return false;
    const int n = GetParam(0);
    for (int i = start; i < end; ++i) {
      const double x = TAGetPrice(bars[static_cast<size_t>(i)], 0);
      const double old = i > 0 ? m_rows[static_cast<size_t>(i - 1)].GetValue(0) : TA_NO_VALUE;
      // The first value is the price itself. With n = 10, an old value of 100 and x = 111 the
      // result is (900 + 222) / 11 = 102.
      m_rows[static_cast<size_t>(i)].SetValue(
          TAIsMissing(old) ? x : ((n - 1) * old + 2 * x) / (n + 1), 0);
    }
    return true;
  }
};

class CTotalTestInd : public CCalcTestIndicator {
 public:
  using CCalcTestIndicator::CCalcTestIndicator;

 protected:
  bool Formula(const TABars& bars, int start, int end) override {
    if (bars.empty()) return false;
    for (int i = start; i < end; ++i) {
      const TABar& bar = bars[static_cast<size_t>(i)];
      // A skipped bar leaves its row as it was; if that row holds no value, the next total starts
      // from 0.0.
      if (!TAIsDatedBar(bar) || bar.extra.empty()) continue;
      const double old = i > 0 ? m_rows[static_cast<size_t>(i - 1)].GetValue(0) : TA_NO_VALUE;
      m_rows[static_cast<size_t>(i)].SetValue((TAIsMissing(old) ? 0.0 : old) + bar.GetExtra(0), 0);
      m_rows[static_cast<size_t>(i)].SetValue(bar.GetExtra(0), 1);
    }
    return true;
  }
};

class CFailTestInd : public CCalcTestIndicator {
 public:
  using CCalcTestIndicator::CCalcTestIndicator;

 protected:
  bool Formula(const TABars&, int, int) override { return false; }
};

template <class T>
std::unique_ptr<CTAIndicator> Make(const CTAParamSet& set, CTAObj* pOwner) {
  return std::make_unique<T>(set, pOwner);
}

struct Double {
  const char* name;
  TAIndicatorCreateFn fn;
};

// Null creators stand for ids the tests need without a class.
const Double kDoubles[] = {
    {"CTAInd3001", &Make<CSmaTestInd>},
    {"CTAInd1004", &Make<CEmaTestInd>},
    {"CTAInd2007", &Make<CTotalTestInd>},
    {"CTAInd1011", &Make<CFailTestInd>},
    {"CTAInd1002", &Make<CCalcTestIndicator>},
    {"CTAInd102", &Make<CCalcTestIndicator>},
    {"CTAInd3009", &Make<CCalcTestIndicator>},
    {"CTAInd2001", &Make<CCalcTestIndicator>},
    {"CTAInd3007", nullptr},
    {"CTAInd1010", nullptr},
};

}  // namespace

CCalcTestDoubles::CCalcTestDoubles() {
  for (const Double& d : kDoubles) {
    // The old creator is read before it is replaced; the other way round the double itself would
    // be saved.
    m_saved.emplace_back(d.name, FindTAIndicatorClass(d.name));
    RegisterTAIndicatorClass(d.name, d.fn);
  }
}

CCalcTestDoubles::~CCalcTestDoubles() {
  // Restores front to back, so a name may stand in kDoubles only once.
  for (const auto& [name, fn] : m_saved) RegisterTAIndicatorClass(name.c_str(), fn);
}
