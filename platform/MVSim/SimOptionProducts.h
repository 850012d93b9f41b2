#pragma once
// The option products the market serves beside the index options: their contract lines (the
// master appends their contracts after all other symbols, so no serial moves) and the futures
// each product may be arbitraged against (information kind 21, one record per product:
// "product<TAB>future,future,...").
#include <string>
#include <vector>

namespace mvsim {

// One product's contracts: ids "<code><strike><month letter><year digit>.TF" (letters A-L calls,
// M-X puts) over the months and strikes given.
struct SimOptionLine {
  const char* productId;  // the product's own symbol, "TEO00.TF"
  const char* productName;
  double productBase;
  const char* code;       // the contracts' product code, "TEO"
  const char* name;       // the contracts' name before the month, "電子選"
  const char* english;    // "TEO"
  const char* underlying;
  int firstStrike;
  int lastStrike;
  int strikeStep;
  double timeValue;  // of the near month; a farther month holds more
  double timeValueStep;
  double dailyVolume;
};

// The lines after the index options, in master order.
const std::vector<SimOptionLine>& ExtraOptionLines();
// The months every extra line lists: the index options' near and next month.
inline constexpr size_t kExtraOptionMonths = 2;

// How many symbols the extra lines add (their products and contracts).
size_t ExtraOptionSymbolCount();

// The records of information kind 21, one line each.
std::string OptionArbitrageInfoRows();

}  // namespace mvsim
