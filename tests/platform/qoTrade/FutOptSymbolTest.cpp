// The option tables' nearest-strike lists: the contracts at the strike nearest a price, the call
// first, from the nearest series that has any.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoTrade/FutOptSymbol.h"

namespace {

std::vector<std::string> Symbols(const std::vector<CSymbolInfoFutOpt*>& list) {
  std::vector<std::string> out;
  for (const CSymbolInfoFutOpt* e : list) out.push_back(e->m_strSymbol);
  return out;
}

}  // namespace

TEST(FutOptSymbol, TheNearestStrikeListHoldsTheCallAndPutOfTheStrikeNearestThePrice) {
  CFutOptSymbolArray options;
  // December (L calls, X puts) and a later January series (A calls) of 2026/2027.
  for (const char* id : {"TXO22600X6.TF", "TXO22600L6.TF", "TXO22800L6.TF", "TXO22800X6.TF",
                         "TXO23000L6.TF", "TXO21000A7.TF"})
    ASSERT_NE(options.AddOption(id, id), nullptr) << id;
  ASSERT_EQ(options.GetCount(), 1);
  const CStrikeMonth* product = options.GetAt(0);
  ASSERT_GE(product->GetSeriesCount(), 2);

  const struct {
    double price;
    std::vector<std::string> symbols;
  } cases[] = {
      {22790, {"TXO22800L6.TF", "TXO22800X6.TF"}},
      {22700, {"TXO22600L6.TF", "TXO22600X6.TF"}},  // as near to both: the lower strike
      {30000, {"TXO23000L6.TF"}},                   // a strike without its put
      {0, {"TXO22600L6.TF", "TXO22600X6.TF"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    EXPECT_EQ(Symbols(product->GetNearestStrikeList(c.price)), c.symbols);
  }
  // Each series answers for itself; an empty one answers nothing.
  EXPECT_EQ(Symbols(product->GetSeries(1)->GetNearestStrikeList(22790)),
            std::vector<std::string>{"TXO21000A7.TF"});
  EXPECT_TRUE(COptSymbolList().GetNearestStrikeList(22790).empty());
  EXPECT_TRUE(CStrikeMonth().GetNearestStrikeList(22790).empty());
}
