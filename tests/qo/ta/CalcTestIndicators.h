#pragma once
// Small indicators for the factory and calculation tests. While a CCalcTestDoubles lives they
// stand under the class names of a few real ids (the real classes come back after it):
//   CTAInd3001  simple average of the close over p0 bars (running sum in the rows), with a tail
//   CTAInd1004  exponential average of the close over p0 bars, continued from the row before
//   CTAInd2007  running total of the TA value of each bar, continued from the row before
//   CTAInd1011  always fails
//   CTAInd1002, CTAInd102, CTAInd3009, CTAInd2001  keep their parameter set only (no formula)
//   CTAInd3007, CTAInd1010  no class

#include <string>
#include <utility>
#include <vector>

#include "qo/formula/ParamSet.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TAIndicator.h"

class CCalcTestIndicator : public CTAIndicator {
 public:
  CCalcTestIndicator(const CTAParamSet& set, CTAObj* pOwner) : CTAIndicator(set, pOwner) {}

  bool Calc(const CStockAttr* pAttr, const TABars& bars, int count, int last, int kind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int count, int last, int changed,
                int kind) override;

  int m_nFullCalls = 0;
  int m_nTailCalls = 0;
  int m_nLastKind = -1;
  int m_nLastCount = -1;

 protected:
  // Rows [start, end) of the class's formula; false when it cannot run.
  virtual bool Formula(const TABars& bars, int start, int end);
};

class CCalcTestDoubles {
 public:
  CCalcTestDoubles();
  ~CCalcTestDoubles();
  CCalcTestDoubles(const CCalcTestDoubles&) = delete;
  CCalcTestDoubles& operator=(const CCalcTestDoubles&) = delete;

 private:
  std::vector<std::pair<std::string, TAIndicatorCreateFn>> m_saved;
};
