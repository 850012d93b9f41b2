// The strategy file as the strategy order view reads it: a file is taken whole or refused; what
// it gives saves to a file that loads the same number of legs, and from then on saving and
// loading again changes no leg.
// Libraries: qo_order qoTrade platform_win
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "qo/order/StrategyFile.h"

namespace {

std::string DescribeStrategy(const std::vector<COrder>& legs) {
  std::string out;
  for (const COrder& o : legs) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "|%d|%d|%d|%d|%.10g|%d|%d|%d|%d]", o.m_nDealType,
                  o.m_nTradeType, o.m_nSide, o.m_nVolume, o.m_dPrice, o.m_nPriceType, o.m_nCond,
                  o.m_nOrderFlags, o.m_nOrderType);
    out += "[" + o.m_strSymbol + "|" + o.m_strSymbolName + numbers;
  }
  return out;
}

std::vector<const COrder*> StrategyPointers(const std::vector<COrder>& legs) {
  std::vector<const COrder*> out;
  for (const COrder& o : legs) out.push_back(&o);
  return out;
}

}  // namespace

QO_FUZZ_TARGET(strategyfile) {
  const auto input = qo::fuzz::WriteInput("strategy.xml", data, size);
  std::vector<COrder> first;
  std::string error;
  if (!ReadStrategyFile(input.string(), first, &error)) {
    QO_FUZZ_CHECK_MSG(first.empty(), "a refused strategy gave legs");
    return;
  }
  const std::string saved = (input.parent_path() / "saved.xml").string();
  QO_FUZZ_CHECK(WriteStrategyFile(saved, StrategyPointers(first)));
  std::vector<COrder> second;
  QO_FUZZ_CHECK_MSG(ReadStrategyFile(saved, second, &error),
                    "the saved strategy is refused: " + error);
  QO_FUZZ_CHECK(second.size() == first.size());
  QO_FUZZ_CHECK(WriteStrategyFile(saved, StrategyPointers(second)));
  std::vector<COrder> third;
  QO_FUZZ_CHECK_MSG(ReadStrategyFile(saved, third, &error), "saved again, refused: " + error);
  QO_FUZZ_CHECK_MSG(DescribeStrategy(second) == DescribeStrategy(third),
                    DescribeStrategy(second) + "\nbecame\n" + DescribeStrategy(third));
}
