// The order basket file as the basket reads it: a file is taken whole or refused; what it gives
// saves to a file that loads the same number of orders, and from then on saving and loading
// again changes no order.
// Libraries: qo_order qoTrade platform_win
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "qo/order/OrderBasketFile.h"

namespace {

std::string DescribeBasket(const std::vector<COrder>& orders) {
  std::string out;
  for (const COrder& o : orders) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "|%d|%d|%d|%d|%.10g|%d|%d|%d|%d]", o.m_nDealType,
                  o.m_nTradeType, o.m_nSide, o.m_nVolume, o.m_dPrice, o.m_nOrderType,
                  o.m_nPriceType, o.m_nAccType, static_cast<int>(o.m_strAccountID.size()));
    out += "[" + o.m_strSymbol + "|" + o.m_strAccountID + numbers;
  }
  return out;
}

std::vector<const COrder*> BasketPointers(const std::vector<COrder>& orders) {
  std::vector<const COrder*> out;
  for (const COrder& o : orders) out.push_back(&o);
  return out;
}

}  // namespace

QO_FUZZ_TARGET(orderbasket) {
  const auto input = qo::fuzz::WriteInput("basket.xml", data, size);
  std::vector<COrder> first;
  std::string error;
  if (!LoadBasketFile(input.string(), first, &error)) {
    QO_FUZZ_CHECK_MSG(first.empty(), "a refused basket gave orders");
    return;
  }
  const std::string saved = (input.parent_path() / "saved.xml").string();
  QO_FUZZ_CHECK(SaveBasketFile(saved, BasketPointers(first)));
  std::vector<COrder> second;
  QO_FUZZ_CHECK_MSG(LoadBasketFile(saved, second, &error), "the saved basket is refused: " + error);
  QO_FUZZ_CHECK(second.size() == first.size());
  QO_FUZZ_CHECK(SaveBasketFile(saved, BasketPointers(second)));
  std::vector<COrder> third;
  QO_FUZZ_CHECK_MSG(LoadBasketFile(saved, third, &error), "saved again, refused: " + error);
  QO_FUZZ_CHECK_MSG(DescribeBasket(second) == DescribeBasket(third),
                    DescribeBasket(second) + "\nbecame\n" + DescribeBasket(third));
}
