#pragma once
// The option series the market serves to the option board, from its master alone: the option
// products (information kind 17, one record per product: "exchange<TAB>group<TAB>product<TAB>
// name<TAB>product symbol<TAB>hidden flag"), each product's contracts (relation kind 4) and its
// underlying (relation kind 3), and the attributes of a contract (extended attribute group 3:
// "V1=year;V2=month;V3=strike;V4=C or P") and of a product (group 17: "V1=" the related future).
//
// The one product is the index options' TXO00.TF: its contracts are the options whose product
// code is TXO, its underlying the index TSE.TW, its related future the near month "FITX*1.TF".
#include <string>
#include <utility>
#include <vector>

#include "MVSim/SymbolMaster.h"

namespace mvsim {

// A contract month of the index options.
struct OptionMonth {
  int year = 0;
  int month = 0;  // 1..12
  bool operator==(const OptionMonth&) const = default;
};
// The last trading day of a month's contracts: its third Wednesday (a day number).
int OptionExpiryDay(OptionMonth month);
// The near month on a day: the day's month until its contracts expire (they trade on that day),
// the month after from the next day on; and the month after a month.
OptionMonth NearOptionMonth(int day);
OptionMonth NextOptionMonth(OptionMonth month);

inline constexpr int kRelationOptionUnderlying = 3;
inline constexpr int kRelationOptionContracts = 4;
inline constexpr int kExtAttrOptionContract = 3;
inline constexpr int kExtAttrOptionRelated = 17;

// The information records of kind 17, one line each.
std::string OptionSeriesInfoRows();
// Whether the symbol is an option product of the series table.
bool IsOptionProduct(const SimSymbol& symbol);
// The product's underlying (its spot); empty for a symbol that is no option product.
std::string OptionProductSpot(const SimSymbol& symbol);
// The related symbols of a product for relation kind 3 or 4, in master order; FALSE (and none)
// for a symbol that is no option product or another kind, so the caller answers as before.
bool OptionProductRelation(const CSymbolMaster& master, const SimSymbol& symbol, int kind,
                           std::vector<const SimSymbol*>& out);
// The extended attribute texts of a symbol (group, text): group 3 of an option contract whose
// id tells its month, group 17 of a product; none for others.
std::vector<std::pair<int, std::string>> OptionExtAttrs(const SimSymbol& symbol);

}  // namespace mvsim
