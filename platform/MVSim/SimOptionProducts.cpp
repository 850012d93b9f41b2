#include "MVSim/SimOptionProducts.h"

#include <utility>

namespace mvsim {

const std::vector<SimOptionLine>& ExtraOptionLines() {
  // The electronics index options, on the electronics future (near 1150).
  static const std::vector<SimOptionLine> lines = {
      {"TEO00.TF", "電子選擇權", 1150, "TEO", "電子選", "TEO", "FITE00.TF", 1100, 1200, 10, 14, 5,
       1500},
  };
  return lines;
}

size_t ExtraOptionSymbolCount() {
  size_t count = 0;
  for (const SimOptionLine& line : ExtraOptionLines())
    count += 1 + 2 * kExtraOptionMonths *
                     static_cast<size_t>((line.lastStrike - line.firstStrike) / line.strikeStep + 1);
  return count;
}

std::string OptionArbitrageInfoRows() {
  // Each product's futures: the first of a list is the board's related future.
  return "TXO00.TF\tFITX00.TF,FIMTX00.TF\n"
         "TEO00.TF\tFITE00.TF\n";
}

}  // namespace mvsim
