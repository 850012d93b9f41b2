/*
 * Turns a fixed table of category ids and names into tab-separated text, one line per entry in
 * table order.
 */
#include "MVSim/SimCategories.h"

namespace mvsim {

namespace {

struct SimCategory {
  int id;
  const char* name;
};

constexpr SimCategory kCategories[] = {
    {1, "股票"}, {2, "期貨"}, {3, "選擇權"}, {4, "指數"}, {5, "海外"}, {6, "其他"},
};

}  // namespace

std::string SymbolCategoryInfoRows() {
  std::string rows;
  for (const SimCategory& c : kCategories) rows += std::to_string(c.id) + "\t" + c.name + "\n";
  return rows;
}

}  // namespace mvsim
